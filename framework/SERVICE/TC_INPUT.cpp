#include "framework/SERVICE/TC_INPUT.h"

#include "framework/CORE/TC_CALLBACK.h"
#include "framework/CORE/TC_KEYS.h"
#include "framework/SERVICE/TC_LETTER_CASE.h"
#include "framework/CORE/TC_LOG.h"

namespace TVK {

TC_INPUT* TC_INPUT::current = nullptr;

TC_INPUT* TC_INPUT::fCurrent() { return current; }

TC_INPUT::TC_INPUT() { current = this; }

TC_INPUT::~TC_INPUT() {
    if (current == this) current = nullptr;
}

bool TC_INPUT::fIsSystemKey(int code) {
    bool system = code == KEY::BACKSPACE || code == KEY::ENTER || code == KEY::SHIFT || code == KEY::CTRL ||
                  (code >= KEY::END && code <= KEY::DOWN) || code == KEY::INSERT || code == KEY::DEL;
    if (system) fLog("isSystemKey: " + std::to_string(code));
    return system;
}

bool TC_INPUT::fIsFocusKey(int code) { return code == KEY::TAB || (code >= KEY::LEFT && code <= KEY::DOWN); }

void TC_INPUT::fSetTyped(const std::u16string& unshifted, const std::u16string& typedText) {
    // Shift marks the Caps Lock entry too (see fKeyDown): letters then come out
    // upper-case, in whatever script they are; digits and symbols stay what the key
    // types without Shift.
    // Characters typed earlier in the same update are kept ahead of these (a slow
    // frame can take several key presses), as far as the buffer holds them.
    const bool capsOn = keys[KEY::CAPS_LOCK] == 1;
    const std::u16string& source = typedText.empty() ? unshifted : typedText;
    size_t at = 0;
    while (at < 5 && typed[at] != 0) ++at;
    for (size_t i = 0; i < source.size() && at < 5; ++i, ++at) {
        char16_t c = source[i];
        if (capsOn) {
            if (fIsCasedLetter(c)) c = fUpperCase(c);
            else if (source.size() == 1 && unshifted.size() == 1 && unshifted[0] >= 0x20 && !fIsCasedLetter(unshifted[0]))
                c = unshifted[0];
        }
        typed[at] = c;
    }
}

void TC_INPUT::fKeyDown(int code, const std::u16string& text, const std::u16string& typedText) {
    if (!inRange(code)) return;
    lastKey = code;
    if (code == KEY::SHIFT) {
        // Shift marks the Caps Lock entry too: the character translation then sees
        // Caps Lock on, so letters come out upper-case and digits stay digits.
        keys[KEY::SHIFT] = 1;
        keys[KEY::CAPS_LOCK] = 1;
    } else if (releaseLater[code]) {
        // Down again before any update saw the first tap: still one fresh press.
        releaseLater[code] = false;
        keys[code] = 1;
    } else if (keys[code] < 0) {
        // Down again after a release no update has aged yet (two quick taps of
        // one key in a slow frame): a fresh press, not a count up from -1 to 0,
        // which would read as a key that is not down at all.
        keys[code] = 1;
    } else if (keys[code] <= 120) {
        keys[code] += 1;  // auto-repeat keeps counting
    } else {
        keys[code] = 2;
    }
    if (!fIsSystemKey(code)) fSetTyped(text, typedText);
    if (fIsFocusKey(code)) keyFocusShown = true;
    fCall(callbackKeyDown, fCodeArgument(code));
}

void TC_INPUT::fTypeText(const std::u16string& typedText) { fSetTyped({}, typedText); }

void TC_INPUT::fKeyUp(int code) {
    if (!inRange(code)) return;
    if (code == KEY::SHIFT) {
        keys[KEY::SHIFT] = -1;
        keys[KEY::CAPS_LOCK] = -1;
    } else if (keys[code] == 1) {
        // Pressed and released between two updates (a quick click, a touchpad tap):
        // the next update still sees the press, and the one after it the release.
        releaseLater[code] = true;
    } else {
        keys[code] = -1;
    }
    fCall(callbackKeyUp, fCodeArgument(code));
}

void TC_INPUT::fMouseMoved(int x, int y) {
    // The desktop reports the pointer again at times without a move (a window
    // appearing under it): only a real move hands the game back to the mouse.
    if (x != mouse.position.x || y != mouse.position.y) keyFocusShown = false;
    mouse.position = {x, y};
    fCall(callbackMouseMove);
}

void TC_INPUT::fAge() {
    mouse.previousPosition = mouse.position;
    lastKey = 0;
    for (char16_t& unit : typed) unit = 0;
    for (int i = 0; i < 256; ++i) {
        if (releaseLater[i]) {
            releaseLater[i] = false;
            keys[i] = -1;
        } else if (keys[i] == -1) {
            keys[i] = 0;
        } else if (i != KEY::CAPS_LOCK && keys[i] != 0) {
            // Held keys count up to 125 and then wrap to 2, never reading 1 again.
            keys[i] = keys[i] >= 125 ? 2 : int8_t(keys[i] + 1);
        }
    }
}

}  // namespace TVK
