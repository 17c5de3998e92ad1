// The character a key press types, as the message pump hands it to the input
// state: what the layout produced, under the rule that Shift makes letters of any
// script upper-case and leaves digits and symbols as the key types them alone.
#include <gtest/gtest.h>

#include <string>

#include "framework/CORE/TC_CALLBACK.h"
#include "framework/SERVICE/TC_INPUT.h"
#include "framework/SERVICE/TC_LETTER_CASE.h"
#include "tests/support/test_support.h"

using namespace TVK;

namespace {

// Pressed on its own before the case's key, so the input state treats Shift as held for that key.
constexpr int SHIFT = 16;

// One key press: when shift is set the case presses SHIFT first, and unshifted and typed go to
// fKeyDown as the layout's and the window system's text.
struct TYPED_CASE {
    const char* what;
    bool shift;
    int code;
    const char16_t* unshifted;  // what the key types alone on the layout
    const char16_t* typed;      // what the window system says it typed
    char16_t expected;
};

// Read together, the cases give the rule. Without Shift the window system's text wins, as with
// Caps Lock, dead keys and AltGr. With Shift a letter comes out upper-case even where the typed
// text stayed lower, as with final sigma. A non-letter comes out as unshifted, so '1' and not '!'.
// Empty typed text falls back to unshifted.
const TYPED_CASE cases[] = {
    {"Latin letter", false, 'Z', u"z", u"z", u'z'},
    {"Latin capital with Shift", true, 'Z', u"z", u"Z", u'Z'},
    {"Shift leaves a digit a digit", true, '1', u"1", u"!", u'1'},
    {"Shift leaves a symbol as the key types it", true, 189, u"-", u"_", u'-'},
    {"Caps Lock without Shift keeps its capital", false, 'A', u"a", u"A", u'A'},
    {"Latin-1 letter", false, 186, u"\u00F6", u"\u00F6", u'\u00F6'},
    {"Latin-1 capital with Shift", true, 186, u"\u00F6", u"\u00D6", u'\u00D6'},
    {"Latin Extended-A with Shift", true, 186, u"\u0142", u"\u0141", u'\u0141'},
    {"Cyrillic letter", false, 186, u"\u0436", u"\u0436", u'\u0436'},
    {"Cyrillic capital with Shift", true, 186, u"\u0436", u"\u0416", u'\u0416'},
    {"Greek final sigma with Shift", true, 'W', u"\u03C2", u"\u03C2", u'\u03A3'},
    {"a dead key's letter", false, 'O', u"o", u"\u00F6", u'\u00F6'},
    {"AltGr symbol", false, 'Q', u"q", u"@", u'@'},
    {"no text from the window system: the key's own, Shift rule applied", true, 186, u"\u0436", u"", u'\u0416'},
};

TEST(TypedText, EveryScriptFollowsTheShiftRule) {
    test_support::HEADLESS_PLATFORM headless;
    test_support::LOG_CAPTURE log;
    // Any key-down callback is taken out for the test so presses reach only TC_INPUT, and it is
    // put back at the end.
    TC_CALLBACK* saved = callbackKeyDown;
    callbackKeyDown = nullptr;
    for (const TYPED_CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh input state for each case, so a Shift held in one case does not carry into the
        // next.
        TC_INPUT input;
        if (c.shift) input.fKeyDown(SHIFT);
        input.fKeyDown(c.code, c.unshifted, c.typed);
        EXPECT_EQ(input.typed[0], c.expected);
        // Exactly one character was typed: the second slot stays the terminating zero.
        EXPECT_EQ(input.typed[1], 0);
    }
    callbackKeyDown = saved;
}

TEST(TypedText, TextWithoutAKeyIsTypedAndEditingKeysTypeNothing) {
    test_support::HEADLESS_PLATFORM headless;
    test_support::LOG_CAPTURE log;
    TC_CALLBACK* saved = callbackKeyDown;
    callbackKeyDown = nullptr;
    TC_INPUT input;
    input.fTypeText(u"\u00E9");
    EXPECT_EQ(input.typed[0], u'\u00E9');
    // Text that arrives without a key press records no last key.
    EXPECT_EQ(input.lastKey, 0);
    // fAge stands for the next update: typed text lasts one update only.
    input.fAge();
    EXPECT_EQ(input.typed[0], 0) << "cleared at the next update";
    input.fKeyDown(SHIFT);
    // A held Shift still upper-cases text that comes without a key, so alpha becomes capital
    // alpha.
    input.fTypeText(u"\u03B1");
    EXPECT_EQ(input.typed[0], u'\u0391');
    input.fAge();
    // Given layout text "x", these key codes type nothing at all.
    for (int code : {8, 13, 37, 46}) {
        input.fKeyDown(code, u"x", u"x");
        EXPECT_EQ(input.typed[0], 0) << code;
    }
    callbackKeyDown = saved;
}

TEST(LetterCase, PairsOfEveryScriptMapBothWays) {
    // Each row is a lower-case letter and its capital: fUpperCase must map the first to the
    // second, and fLowerCase must map it back.
    const char16_t pairs[][2] = {{u'a', u'A'},           {0xE9, 0xC9},   {0xFF, 0x178},  {0x101, 0x100},
                                 {0x13A, 0x139},         {0x17E, 0x17D}, {0x3B1, 0x391}, {0x3AC, 0x386},
                                 {0x3CE, 0x38F},         {0x430, 0x410}, {0x44F, 0x42F}, {0x451, 0x401}};
    for (const auto& pair : pairs) {
        EXPECT_EQ(fUpperCase(pair[0]), pair[1]) << int(pair[0]);
        EXPECT_EQ(fLowerCase(pair[1]), pair[0]) << int(pair[1]);
    }
    // None of these is a cased letter, and fUpperCase returns each unchanged.
    for (char16_t c : {u'1', u'.', u'@', char16_t(0xDF), char16_t(0xD7), char16_t(0x4E2D)}) {
        EXPECT_FALSE(fIsCasedLetter(c)) << int(c);
        EXPECT_EQ(fUpperCase(c), c);
    }
}

}  // namespace
