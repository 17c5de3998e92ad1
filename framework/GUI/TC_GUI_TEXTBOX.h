#pragma once
// The plain text field of the level editor: an image with a line of text over it,
// a blinking caret, and as many characters as fit at one cell width each. A click
// inside gives focus and puts the caret under the pointer (every character counts
// as one cell wide); a click elsewhere takes the focus away. Typing reports
// nothing: the scene reads the text when it needs it.
#include <memory>
#include <string>

#include "framework/GUI/TC_GUI_OBJECT.h"
#include "framework/PRIMITIVES/TC_FONT.h"
#include "framework/PRIMITIVES/TC_HIT_ZONE.h"
#include "framework/PRIMITIVES/TC_SPRITE.h"

namespace TVK {

class TC_GUI_TEXTBOX : public TC_GUI_OBJECT {
public:
    // Without a font the box logs an error and stays inert. The background's
    // texture is the scene's: the box never releases it.
    TC_GUI_TEXTBOX(int32_t id, TC_FONT* font, TC_TEXTURE* background);
    ~TC_GUI_TEXTBOX() override;

    TS_GUI_EVENT* fUpdate() override;
    void fDraw() override;
    // 0 keeps a side as it is.
    void fSetSize(float width, float height) override;
    float fGetWidth() override;
    float fGetHeight() override;

    // UTF-8 in and out (the editor's fields are narrow strings); the caret stays.
    void fSetText(const std::string& value);
    // Valid until the next fGetText of any text box.
    const char* fGetText() const;

    std::u16string text;
    TC_FONT* font = nullptr;
    std::unique_ptr<TC_SPRITE> background;
    TC_HIT_ZONE hitArea;
    int32_t boxWidth = 0, boxHeight = 0;
    int32_t cellWidth = 0;
    int32_t letterSpacing = 0;
    int32_t maxLength = 0;
    int32_t marginDivisor = 20;
    uint8_t caretVisible = 1;
    int32_t caret = 0;
    float blinkTimer = 0;

private:
    void fComputeMaxLength();
    bool inert = false;
};

}  // namespace TVK
