#pragma once
// Keyboard and mouse state, kept per update: each key has a small counter that
// says whether it went down in this update, is held, or came up in this update.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/CORE/TS_MATH.h"

namespace TVK {

struct TS_MOUSE {
    int32_t reserved = 0;
    TS_POINT position;
    TS_POINT previousPosition;
    int32_t unusedA = 0;
    int32_t unusedB = 0;
    int32_t unusedC = -1;
};

struct TK_BUTTON {};  // kept for the field layout; the engine never fills the list

class TC_INPUT {
public:
    TC_INPUT();
    ~TC_INPUT();

    // Fed by the message pump. text: what the key types on the current layout
    // without Shift; typedText: what it actually typed (Shift, AltGr and dead keys
    // applied), empty when the platform cannot tell. The Shift rule is applied
    // here: letters of every script upper-case, digits and symbols as without Shift.
    void fKeyDown(int code, const std::u16string& text = {}, const std::u16string& typedText = {});
    // Text typed without a key press of its own (an input method): the typed
    // characters of this update, under the same rule.
    void fTypeText(const std::u16string& typedText);
    void fKeyUp(int code);
    void fMouseMoved(int x, int y);
    // Once per update, after the game's update.
    void fAge();

    int8_t fState(int code) const { return inRange(code) ? keys[code] : 0; }
    bool fPressedNow(int code) const { return fState(code) == 1; }
    bool fReleasedNow(int code) const { return fState(code) == -1; }
    // Editing keys (Backspace, Enter, Shift, Ctrl, End..Down, Insert, Delete); logs each true answer.
    static bool fIsSystemKey(int code);
    // Tab and the four arrows: the keys that move a keyboard focus.
    static bool fIsFocusKey(int code);

    int8_t keys[256] = {};
    char16_t typed[6] = {};
    int32_t lastKey = 0;
    TS_MOUSE mouse;
    std::vector<TK_BUTTON> buttons;
    // The player moves a keyboard focus: set by Tab and the arrows, cleared when
    // the mouse really moves. Screens draw their focus ring only while it is set,
    // so a player who never touches those keys sees the game as before.
    bool keyFocusShown = false;

    // The input the GUI toolkit reads (the same object as tcINPUT).
    static TC_INPUT* fCurrent();

private:
    static bool inRange(int code) { return code >= 0 && code < 256; }
    // Keys released in the same update that pressed them; the release is shown
    // one update late so that the press is seen first.
    bool releaseLater[256] = {};
    void fSetTyped(const std::u16string& unshifted, const std::u16string& typedText);
    static TC_INPUT* current;
};

}  // namespace TVK
