/*
 * Holds one line of UTF-16 text edited in place. A left press inside gives focus and places the
 * caret by cell arithmetic, a left press outside drops it, and only while focused do arrows,
 * Backspace, Delete and typed characters change the caret and text. Drawing advances by the font's
 * glyph widths, so the caret's place on screen and its place under a click are worked out
 * differently.
 */
#include "framework/GUI/TC_GUI_TEXTBOX.h"
#include "framework/CORE/TC_KEYS.h"
#include "framework/CORE/TC_STRINGS.h"

#include <algorithm>
#include <cmath>

#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_INPUT.h"
#include "framework/CORE/TC_LOG.h"

namespace TVK {

namespace {
// Each UTF-16 unit is encoded on its own in one to three bytes; 0xE9, for instance, becomes 0xC3
// 0xA9.
std::string fToUtf8(const std::u16string& text) {
    std::string out;
    for (char16_t unit : text) {
        uint32_t c = unit;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Shared by every text box, as the narrow text handed out.
std::string sharedNarrowText;
}  // namespace

TC_GUI_TEXTBOX::TC_GUI_TEXTBOX(int32_t id, TC_FONT* textFont, TC_TEXTURE* texture) : TC_GUI_OBJECT(id), font(textFont) {
    // Returning here leaves the background unbuilt, which is why fSetSize, fUpdate and fDraw check
    // inert first.
    if (!font) {
        fLog("TC_GUI_TEXTBOX constructor ERROR");
        inert = true;
        return;
    }
    background = std::make_unique<TC_SPRITE>(texture, &transform);
    fSetAnchor(background.get(), 0);
    boxWidth = texture ? texture->width : 0;
    boxHeight = texture ? texture->height : 0;
    // One cell is taken as wide as the font's line height; the click placement of the caret and
    // the length limit both count in these cells.
    cellWidth = font->fLineHeight();
    fComputeMaxLength();
    hitArea = TC_HIT_ZONE(TC_HIT_ZONE::RECTANGLE, &transform, static_cast<float>(boxWidth), static_cast<float>(boxHeight));
}

TC_GUI_TEXTBOX::~TC_GUI_TEXTBOX() = default;

void TC_GUI_TEXTBOX::fComputeMaxLength() {
    const int32_t cell = cellWidth + letterSpacing;
    // A margin of boxWidth/marginDivisor is kept on each side: a 200-wide box with divisor 20
    // leaves 180, which with 18-wide cells holds 10 characters.
    maxLength = cell > 0 ? (boxWidth - 2 * (boxWidth / marginDivisor)) / cell : 0;
}

void TC_GUI_TEXTBOX::fSetSize(float width, float height) {
    if (inert) return;
    if (width != 0) boxWidth = static_cast<int32_t>(width);
    if (height != 0) boxHeight = static_cast<int32_t>(height);
    fComputeMaxLength();
    TVK::fSetSize(background.get(), static_cast<float>(boxWidth), static_cast<float>(boxHeight));
    fSetAnchor(background.get(), 0);
}

float TC_GUI_TEXTBOX::fGetWidth() { return static_cast<float>(boxWidth); }
float TC_GUI_TEXTBOX::fGetHeight() { return static_cast<float>(boxHeight); }

void TC_GUI_TEXTBOX::fSetText(const std::string& value) { text = fFromUtf8(value); }

const char* TC_GUI_TEXTBOX::fGetText() const {
    sharedNarrowText = fToUtf8(text);
    return sharedNarrowText.c_str();
}

TS_GUI_EVENT* TC_GUI_TEXTBOX::fUpdate() {
    event.code = GUI_EVENT::NONE;
    TC_INPUT* input = TC_INPUT::fCurrent();
    if (inert || !input) return nullptr;

    // The caret shows for the first half second, hides for the next, and the timer restarts once
    // it reaches a second.
    blinkTimer += frameDelta;
    if (blinkTimer < 0.5f) caretVisible = 1;
    else if (blinkTimer < 1.0f) caretVisible = 0;
    else blinkTimer = 0;

    const int32_t length = static_cast<int32_t>(text.size());
    const float mouseX = static_cast<float>(input->mouse.position.x);
    const float mouseY = static_cast<float>(input->mouse.position.y);
    if (fHitTest(&hitArea, mouseX, mouseY)) {
        if (input->fPressedNow(KEY::LEFT_BUTTON)) {
            focused = 1;
            event.code = GUI_EVENT::PRESS;
            const int32_t worldX = static_cast<int32_t>(fGetWorld(transform).position.x);
            const int32_t cell = letterSpacing + cellWidth;
            // Counted from half a width left of the box's position: with boxWidth 200, cell 10 and
            // the box at x 300, a press at x 250 gives (100 + 250 - 300) / 10 = 5, then clamped to
            // the text's length.
            const int32_t index = cell > 0 ? (boxWidth / 2 + input->mouse.position.x - worldX) / cell : 0;
            caret = std::clamp(index, 0, length);
            return &event;
        }
        if (input->fReleasedNow(KEY::LEFT_BUTTON)) {
            // A release is a click only after a press inside gave focus.
            if (!focused) return nullptr;
            event.code = GUI_EVENT::CLICK;
            return &event;
        }
    } else if (input->fPressedNow(KEY::LEFT_BUTTON)) {
        focused = 0;
        return nullptr;
    }
    if (!focused) return nullptr;

    if (input->fPressedNow(KEY::RIGHT) && caret < length && caret < maxLength) ++caret;
    if (input->fPressedNow(KEY::LEFT) && caret > 0) --caret;
    if (input->fPressedNow(KEY::BACKSPACE) && caret > 0) {
        --caret;
        text.erase(static_cast<size_t>(caret), 1);
    }
    if (input->fPressedNow(KEY::DEL) && caret < static_cast<int32_t>(text.size())) text.erase(static_cast<size_t>(caret), 1);

    // A full box or a system key as the last key stops typing, though the edits above still
    // applied this frame.
    if (static_cast<int32_t>(text.size()) >= maxLength || TC_INPUT::fIsSystemKey(input->lastKey)) return nullptr;
    const char16_t typed = input->typed[0];
    if (typed != 0 && !input->fPressedNow(KEY::LEFT_BUTTON) && !input->fPressedNow(KEY::RIGHT_BUTTON)) {
        // fSetText keeps the caret, so it may stand past a shorter text; it is pulled back before
        // the insert.
        caret = std::min(caret, static_cast<int32_t>(text.size()));
        text.insert(text.begin() + caret, typed);
        ++caret;
    }
    return nullptr;
}

void TC_GUI_TEXTBOX::fDraw() {
    if (inert) return;
    fDrawWorld(background.get());
    const TS_TRANSFORM3 world = fGetWorld(transform);
    // Text starts one margin in from the box's left edge, the same margin fComputeMaxLength
    // leaves.
    const float x0 = world.position.x - static_cast<float>(boxWidth / 2 - boxWidth / marginDivisor);
    const float y = world.position.y;
    const int savedAlignment = font->alignment;
    font->alignment = 1;
    const bool caretShown = focused && caretVisible;
    // Each character advances as the font advances it in any text (its own spacing,
    // at its scale): the glyph cells are wider than what they show, so stepping by
    // the cell alone would spread a number into single digits.
    const float scaleX = font->glyphSprite->transform->scale.x;
    float pen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        font->fDrawGlyphUnder(nullptr, text[i], std::trunc(x0 + pen), y);
        // The caret bar is printed 5 pixels left of the glyph at the caret's index, before the pen
        // moves past it.
        if (caretShown && static_cast<int32_t>(i) == caret) font->fPrint(static_cast<int>(x0 + pen - 5), static_cast<int>(y), "|");
        const int glyphWidth = font->fGlyphWidth(text[i]);
        if (glyphWidth > 0) pen += static_cast<float>(glyphWidth + font->letterSpacing) * scaleX;
        // The box's own letterSpacing is added per character unscaled, on top of the font's
        // spacing.
        pen += static_cast<float>(letterSpacing);
    }
    if (caretShown && caret == static_cast<int32_t>(text.size()))
        font->fPrint(static_cast<int>(x0 + pen - 5), static_cast<int>(y), "|");
    font->alignment = savedAlignment;
}

}  // namespace TVK
