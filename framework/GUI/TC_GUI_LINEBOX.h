#pragma once
// A one-line text field with inner margins and a blinking caret: the player-name
// field. It takes typed characters while focused (a click inside gives focus, a
// click elsewhere takes it, unless it is always focused), up to a maximum length,
// never a forbidden character, and never more than fits its width.
#include <climits>
#include <memory>
#include <string>

#include "framework/GUI/TC_GUI_OBJECT.h"
#include "framework/PRIMITIVES/TC_FONT.h"
#include "framework/PRIMITIVES/TC_HIT_ZONE.h"
#include "framework/PRIMITIVES/TC_SPRITE.h"

namespace TVK {

class TC_GUI_LINEBOX : public TC_GUI_OBJECT {
public:
    // The background's texture is borrowed from the resource loader and handed back
    // when the box goes; the font is shared unless ownsFont is set.
    TC_GUI_LINEBOX(int32_t id, TC_TEXTURE* background, TC_FONT* font);
    ~TC_GUI_LINEBOX() override;

    TS_GUI_EVENT* fUpdate() override;
    void fDraw() override;
    float fGetWidth() override;
    float fGetHeight() override;

    // 0: no limit.
    void fSetMaxLength(int32_t length) { maxLength = length == 0 ? INT_MAX : length; }
    void fSetForbidden(const std::u16string& characters) { forbidden = characters; }
    void fSetAlwaysFocused(bool value) { alwaysFocused = value ? 1 : 0; }
    const std::u16string& fGetText() const { return text; }
    bool fIsEmpty() const { return text.empty(); }
    void fClear();
    void fSetMargins(float left, float top, float right, float bottom);
    // 7 (or 1, 3) left, 8 (or 2, 4) right, 0 (or 5, 6) centred; others change nothing.
    void fSetAlignment(int32_t code);
    void fSetCaret(int32_t index);
    void fSetBlinkPeriod(float seconds);
    // Whether c would be taken at the caret now (the insertion rule without the key).
    bool fAccepts(char16_t c) const;

    std::u16string text;
    std::u16string forbidden;
    TS_TRANSFORM3 textAreaTransform;
    TC_HIT_ZONE textArea;
    TC_FONT* font = nullptr;
    std::unique_ptr<TC_SPRITE> background;
    TS_TRANSFORM3 textOrigin;
    int32_t alignment = 7;
    int32_t caret = 0;
    int32_t maxLength = INT_MAX;
    uint8_t caretVisible = 1;
    uint8_t alwaysFocused = 0;
    float blinkPeriod = 0.5f;
    float blinkCountdown = 0.5f;
    uint8_t ownsFont = 0;

private:
    float boxWidth = 0, boxHeight = 0;
};

}  // namespace TVK
