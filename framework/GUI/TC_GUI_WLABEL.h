#pragma once
// A line or lines of wide text in a bitmap font. The label's position is the text's
// anchor point (by its alignment code); scaling or turning the label turns the text.
#include <string>

#include "framework/GUI/TC_GUI_OBJECT.h"
#include "framework/PRIMITIVES/TC_FONT.h"

namespace TVK {

class TC_GUI_WLABEL : public TC_GUI_OBJECT {
public:
    // The font is shared and never deleted by the label unless ownsFont is set.
    TC_GUI_WLABEL(int32_t id, TC_FONT* font, const std::u16string& text);
    ~TC_GUI_WLABEL() override;

    TS_GUI_EVENT* fUpdate() override { return nullptr; }
    void fDraw() override;
    float fGetWidth() override;
    float fGetHeight() override;

    void fSetText(const std::u16string& value) { text = value; }
    const std::u16string& fGetText() const { return text; }
    void fSetFont(TC_FONT* value) { font = value; }
    TC_FONT* fGetFont() const { return font; }
    void fSetAlignment(int32_t code) { alignment = code; }

    std::u16string text;
    TC_FONT* font = nullptr;
    int32_t alignment = 0;
    uint8_t ownsFont = 0;
};

}  // namespace TVK
