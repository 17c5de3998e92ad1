#pragma once
// The key numbers the whole game speaks: the platform turns its own key events
// into them, and the input, the widgets and the scenes compare against them.
// Letters and digits are their upper-case character codes ('A'-'Z', '0'-'9').
// Mouse buttons share the numbering, so a click arrives like a key.

namespace TVK::KEY {

constexpr int LEFT_BUTTON = 1;
constexpr int RIGHT_BUTTON = 2;
constexpr int MIDDLE_BUTTON = 4;
constexpr int BACKSPACE = 8;
constexpr int TAB = 9;
constexpr int ENTER = 13;
constexpr int SHIFT = 16;
constexpr int CTRL = 17;
constexpr int ALT = 18;
constexpr int PAUSE = 19;
// Shift also marks this entry, so character translation sees capitals.
constexpr int CAPS_LOCK = 20;
constexpr int ESCAPE = 27;
constexpr int SPACE = 32;
constexpr int PAGE_UP = 33;
constexpr int PAGE_DOWN = 34;
constexpr int END = 35;
constexpr int HOME = 36;
constexpr int LEFT = 37;
constexpr int UP = 38;
constexpr int RIGHT = 39;
constexpr int DOWN = 40;
constexpr int INSERT = 45;
constexpr int DEL = 46;
constexpr int NUMPAD_0 = 96;  // NUMPAD_0 + n for the keypad digit n
constexpr int NUMPAD_MULTIPLY = 106;
constexpr int NUMPAD_PLUS = 107;
constexpr int NUMPAD_MINUS = 109;
constexpr int NUMPAD_PERIOD = 110;
constexpr int NUMPAD_DIVIDE = 111;
constexpr int F1 = 112;  // F1 + n - 1 for Fn, up to F12
constexpr int F10 = 121;
constexpr int F11 = 122;
constexpr int F12 = 123;
constexpr int SEMICOLON = 186;
constexpr int EQUALS = 187;
constexpr int COMMA = 188;
constexpr int MINUS = 189;
constexpr int PERIOD = 190;
constexpr int SLASH = 191;
constexpr int BACKQUOTE = 192;
constexpr int LEFT_BRACKET = 219;
constexpr int BACKSLASH = 220;
constexpr int RIGHT_BRACKET = 221;
constexpr int QUOTE = 222;

}  // namespace TVK::KEY
