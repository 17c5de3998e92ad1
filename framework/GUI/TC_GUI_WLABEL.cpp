/*
 * Draws a wide-text string in a borrowed font at the label's transform and measures it with that
 * font; without a font it draws nothing and measures zero.
 */
#include "framework/GUI/TC_GUI_WLABEL.h"

namespace TVK {

TC_GUI_WLABEL::TC_GUI_WLABEL(int32_t id, TC_FONT* fontValue, const std::u16string& value)
    : TC_GUI_OBJECT(id), text(value), font(fontValue) {}

TC_GUI_WLABEL::~TC_GUI_WLABEL() {
    if (ownsFont) delete font;
}

void TC_GUI_WLABEL::fDraw() {
    if (font) font->fPrintUnder(&transform, alignment, text.c_str());
}

float TC_GUI_WLABEL::fGetWidth() { return font ? static_cast<float>(font->fTextWidthW(text.c_str())) : 0.0f; }

float TC_GUI_WLABEL::fGetHeight() { return font ? static_cast<float>(font->fLineHeight()) : 0.0f; }

}  // namespace TVK
