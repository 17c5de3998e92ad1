/*
 * Runs the one-line text field. The background follows the widget's transform, the text area's
 * transform hangs from it and the text origin from that, so margins and alignment only move those
 * two child records. fUpdate settles focus from the mouse, blinks the caret, applies caret keys
 * and deletions, then inserts the typed characters that fAccepts allows; fDraw places the glyphs
 * one by one with the caret among them.
 */
#include "framework/GUI/TC_GUI_LINEBOX.h"

#include <algorithm>
#include <cmath>

#include "framework/PRIMITIVES/TC_DRAW_TRACE.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/CORE/TC_CALLBACK.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_INPUT.h"
#include "framework/CORE/TC_KEYS.h"

namespace TVK {

namespace {
constexpr char16_t CARET = u'|';
}  // namespace

TC_GUI_LINEBOX::TC_GUI_LINEBOX(int32_t id, TC_TEXTURE* texture, TC_FONT* textFont) : TC_GUI_OBJECT(id), font(textFont) {
    boxWidth = texture ? static_cast<float>(texture->width) : 0.0f;
    boxHeight = texture ? static_cast<float>(texture->height) : 0.0f;
    background = std::make_unique<TC_SPRITE>(texture, &transform);
    TVK::fSetSize(background.get(), boxWidth, boxHeight);
    fSetAnchor(background.get(), 0);

    // The text area hangs from the widget; the text is drawn from its origin.
    textAreaTransform = transform;
    textAreaTransform.parent = &transform;
    textArea = TC_HIT_ZONE(TC_HIT_ZONE::RECTANGLE, &textAreaTransform, boxWidth, boxHeight);
    textOrigin = TS_TRANSFORM3{};
    textOrigin.parent = &textAreaTransform;

    fSetBlinkPeriod(0.5f);
    fSetMargins(4, 4, 4, 4);
    maxLength = INT_MAX;
    fSetAlignment(7);
    alwaysFocused = 0;
    caret = 0;
}

TC_GUI_LINEBOX::~TC_GUI_LINEBOX() {
    if (background && background->texture) fCall(callbackTextureReleased, background->texture);
    background.reset();
    if (ownsFont) delete font;
}

float TC_GUI_LINEBOX::fGetWidth() { return boxWidth; }
float TC_GUI_LINEBOX::fGetHeight() { return boxHeight; }

void TC_GUI_LINEBOX::fClear() {
    text.clear();
    caret = 0;
}

void TC_GUI_LINEBOX::fSetMargins(float left, float top, float right, float bottom) {
    // Example: a 200 x 40 box with margins 10, 4, 4, 4 gives a 186 x 32 area with pivot (93, 16),
    // shifted 3 pixels right so that it sits between the margins. The alignment is then recomputed
    // for the new width.
    textArea.width = boxWidth - left - right;
    textArea.height = boxHeight - top - bottom;
    // The area is tested about its own centre, so a click lands where the area shows.
    textAreaTransform.pivot = {textArea.width / 2, textArea.height / 2, 0};
    textAreaTransform.position = {(left - right) / 2, (top - bottom) / 2, 0};
    fSetAlignment(alignment);
}

void TC_GUI_LINEBOX::fSetAlignment(int32_t code) {
    // Half the font's fixed advance keeps the first character off the left edge.
    const float inset = 10;
    switch (code) {
        case 0: case 5: case 6:
            textOrigin.position.x = 0;
            alignment = 0;
            break;
        case 1: case 3: case 7:
            // With a 192-wide area the origin sits at -96 + 10 = -86 from the area's centre. The
            // stored code is reduced to 0, 7 or 8, which fDraw relies on.
            textOrigin.position.x = -textArea.width * 0.5f + inset;
            alignment = 7;
            break;
        case 2: case 4: case 8:
            textOrigin.position.x = textArea.width * 0.5f + inset;
            alignment = 8;
            break;
        default: return;
    }
    textOrigin.position.y = 0;
}

void TC_GUI_LINEBOX::fSetCaret(int32_t index) {
    caret = std::clamp(index, 0, static_cast<int32_t>(text.size()));
}

void TC_GUI_LINEBOX::fSetBlinkPeriod(float seconds) {
    blinkPeriod = seconds;
    blinkCountdown = seconds;
    caretVisible = 1;
}

bool TC_GUI_LINEBOX::fAccepts(char16_t c) const {
    if (c == 0 || c == KEY::TAB || static_cast<int32_t>(text.size()) >= maxLength) return false;
    if (forbidden.find(c) != std::u16string::npos) return false;
    if (!font) return false;
    // A character the font has no picture for would show as nothing: refused.
    if (!font->fHasGlyph(c)) return false;
    // Room is required for the text so far plus twice the new glyph's advance: text 150 wide with
    // a glyph of 8 and a spacing of 1 needs 168, so a 192-wide area takes it.
    const float needed = static_cast<float>(font->fTextWidthW(text.c_str())) +
                         static_cast<float>(font->fGlyphWidth(c) + font->letterSpacing) * 2;
    return textArea.width > needed;
}

TS_GUI_EVENT* TC_GUI_LINEBOX::fUpdate() {
    event.code = GUI_EVENT::NONE;
    TC_INPUT* input = TC_INPUT::fCurrent();
    if (!input) return nullptr;

    // Focus is decided only on the frame the button goes down; a press inside also reports PRESS.
    if (input->fPressedNow(KEY::LEFT_BUTTON)) {
        if (fHitTest(&textArea, static_cast<float>(input->mouse.position.x), static_cast<float>(input->mouse.position.y))) {
            focused = 1;
            event.code = GUI_EVENT::PRESS;
        } else {
            focused = 0;
        }
    }
    if (alwaysFocused) {
        focused = 1;
        event.code = GUI_EVENT::PERMANENT_FOCUS;
    } else if (!focused) {
        caretVisible = 0;
        return event.code != GUI_EVENT::NONE ? &event : nullptr;
    }

    // The countdown runs down by frameDelta and, once it reaches zero or below, flips the caret
    // and starts again, so each phase lasts about one period.
    if (blinkCountdown > 0) {
        blinkCountdown -= frameDelta;
    } else {
        blinkCountdown = blinkPeriod;
        caretVisible = caretVisible ? 0 : 1;
    }

    if (input->lastKey != 0) {
        // The caret stays solid while the player types.
        blinkCountdown = blinkPeriod;
        caretVisible = 1;
    }
    const int32_t length = static_cast<int32_t>(text.size());
    if (input->fPressedNow(KEY::LEFT) && caret > 0) --caret;
    if (input->fPressedNow(KEY::RIGHT) && caret < length) ++caret;
    // Backspace removes the character before the caret and Delete the one after it; Delete reads
    // the length again because Backspace may have shortened the text in the same update.
    if (input->fPressedNow(KEY::BACKSPACE) && caret > 0) {
        text.erase(static_cast<size_t>(caret - 1), 1);
        --caret;
    }
    if (input->fPressedNow(KEY::DEL) && caret < static_cast<int32_t>(text.size())) text.erase(static_cast<size_t>(caret), 1);

    // Every character typed in this update, in order (a slow frame can hold more
    // than one key press).
    if (input->typed[0] != 0 && !TC_INPUT::fIsSystemKey(input->lastKey)) {
        for (int i = 0; i < 6 && input->typed[i] != 0; ++i) {
            const char16_t typed = input->typed[i];
            if (!fAccepts(typed)) continue;
            caret = std::min(caret, static_cast<int32_t>(text.size()));
            text.insert(text.begin() + caret, typed);
            ++caret;
            event.code = GUI_EVENT::CHARACTER;
        }
        if (event.code == GUI_EVENT::CHARACTER) return &event;
    }
    return event.code != GUI_EVENT::NONE ? &event : nullptr;
}

void TC_GUI_LINEBOX::fDraw() {
    fDrawWorld(background.get());
    if (!font) return;
    // Each character is placed by hand, so the caret can go between any two. The
    // glyphs hang from the text origin, so they follow the box wherever it moves.
    const int savedAlignment = font->alignment;
    font->alignment = alignment;
    const float scaleX = font->glyphSprite->transform->scale.x;
    const float width = static_cast<float>(font->fTextWidthW(text.c_str()));
    float h = 0;
    // Centred text starts half its width left of the origin and right-aligned text its whole
    // width; a width of 61, centred, gives h = -30.
    if (alignment == 0) h = -std::floor(width / 2);
    else if (alignment == 8) h = -width;
    float pen = 0;
    TC_DRAW_TRACE* trace = tcDRAW_TRACE;
    if (trace) trace->fOnTextBegin(*font, text.c_str());
    for (size_t i = 0; i <= text.size(); ++i) {
        // The caret is drawn before glyph i, so caret 0 sits before the first character and a
        // caret equal to the length sits after the last one, 2 pixels left of the pen.
        if (static_cast<int32_t>(i) == caret && caretVisible) font->fDrawGlyphUnder(&textOrigin, CARET, h + pen - 2, 0);
        if (i == text.size()) break;
        font->fDrawGlyphUnder(&textOrigin, text[i], h + pen, 0);
        if (font->fGlyphWidth(text[i]) > 0) pen += static_cast<float>(font->fGlyphWidth(text[i]) + font->letterSpacing) * scaleX;
    }
    if (trace) trace->fOnTextEnd();
    font->alignment = savedAlignment;
}

}  // namespace TVK
