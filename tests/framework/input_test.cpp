#include <gtest/gtest.h>

#include <vector>

#include "framework/CORE/TC_CALLBACK.h"
#include "framework/SERVICE/TC_INPUT.h"
#include "framework/CORE/TC_KEYS.h"
#include "test_support.h"

using namespace TVK;

TEST(Input, KeyLifecycleAcrossUpdates) {
    test_support::LOG_CAPTURE log;
    TC_INPUT input;
    input.fKeyDown(65, u"a");
    EXPECT_TRUE(input.fPressedNow(65));
    input.fAge();
    EXPECT_FALSE(input.fPressedNow(65)) << "pressed-now lasts exactly one update";
    EXPECT_EQ(input.fState(65), 2);
    int8_t highest = 0;
    for (int i = 0; i < 400; ++i) {
        input.fAge();
        highest = std::max(highest, input.fState(65));
        ASSERT_NE(input.fState(65), 1) << "a held key never reads pressed again";
    }
    EXPECT_EQ(highest, 125);
    input.fKeyUp(65);
    EXPECT_TRUE(input.fReleasedNow(65));
    input.fAge();
    EXPECT_EQ(input.fState(65), 0);
}

// A press and its release that arrive between two updates (a quick click or a
// touchpad tap): the first update sees the press, the next one the release.
TEST(Input, PressAndReleaseBetweenTwoUpdatesAreSeenOneAfterTheOther) {
    test_support::LOG_CAPTURE log;
    TC_INPUT input;
    std::vector<int> states;
    input.fKeyDown(1);
    input.fKeyUp(1);
    for (int update = 0; update < 3; ++update) {
        states.push_back(input.fState(1));
        input.fAge();
    }
    EXPECT_EQ(states, (std::vector<int>{1, -1, 0}));

    // Two taps before one update still make one fresh press, then its release.
    states.clear();
    input.fKeyDown(1);
    input.fKeyUp(1);
    input.fKeyDown(1);
    input.fKeyUp(1);
    for (int update = 0; update < 3; ++update) {
        states.push_back(input.fState(1));
        input.fAge();
    }
    EXPECT_EQ(states, (std::vector<int>{1, -1, 0}));

    // A release after an update saw the press comes at once, as before.
    input.fKeyDown(1);
    input.fAge();
    input.fKeyUp(1);
    EXPECT_TRUE(input.fReleasedNow(1));
    // And down again before the next update: a fresh press, not a key left up.
    input.fKeyDown(1);
    EXPECT_TRUE(input.fPressedNow(1));
    input.fAge();
    EXPECT_EQ(input.fState(1), 2);
}

// Tab and the arrows hand the game to the keyboard focus; only a real move of the
// mouse hands it back (a report of the same place does not).
TEST(Input, FocusKeysShowTheKeyboardFocusUntilTheMouseMoves) {
    test_support::LOG_CAPTURE log;
    TC_INPUT input;
    input.fMouseMoved(100, 200);
    struct CASE {
        int code;
        bool shows;
    };
    for (CASE c : {CASE{KEY::TAB, true}, CASE{KEY::LEFT, true}, CASE{KEY::UP, true}, CASE{KEY::RIGHT, true},
                   CASE{KEY::DOWN, true}, CASE{KEY::ENTER, false}, CASE{KEY::SPACE, false}, CASE{KEY::ESCAPE, false},
                   CASE{'A', false}, CASE{KEY::LEFT_BUTTON, false}}) {
        input.keyFocusShown = false;
        input.fKeyDown(c.code);
        input.fKeyUp(c.code);
        input.fAge();
        EXPECT_EQ(input.keyFocusShown, c.shows) << c.code;
    }
    input.fKeyDown(KEY::TAB);
    input.fMouseMoved(100, 200);
    EXPECT_TRUE(input.keyFocusShown) << "the pointer reported where it was";
    input.fMouseMoved(101, 200);
    EXPECT_FALSE(input.keyFocusShown);
}

TEST(Input, AutoRepeatKeepsCounting) {
    test_support::LOG_CAPTURE log;
    TC_INPUT input;
    input.fKeyDown(65);
    input.fKeyDown(65);
    EXPECT_EQ(input.fState(65), 2);
    input.keys[65] = 121;
    input.fKeyDown(65);
    EXPECT_EQ(input.fState(65), 2) << "above 120 a repeat restarts the count at 2";
}

TEST(Input, TypedCharactersFollowTheShiftRule) {
    test_support::LOG_CAPTURE log;
    struct CASE {
        bool shift;
        int code;
        std::u16string layout;
        std::u16string typed;
    };
    const CASE cases[] = {
        {false, 65, u"a", u"a"},
        {true, 65, u"a", u"A"},
        {true, 49, u"1", u"1"},    // digits are unaffected by Shift
        {true, 189, u"-", u"-"},
        {false, 13, u"\r", u""},    // Enter is an editing key: types nothing
        {false, 8, u"\b", u""},
        {true, 46, u"", u""},
        {false, 37, u"", u""},
    };
    for (const auto& c : cases) {
        TC_INPUT input;
        if (c.shift) input.fKeyDown(16);
        input.fKeyDown(c.code, c.layout);
        EXPECT_EQ(std::u16string(input.typed), c.typed) << c.code << (c.shift ? " with shift" : "");
    }
}

TEST(Input, ShiftReleaseAndAging) {
    test_support::LOG_CAPTURE log;
    TC_INPUT input;
    input.fKeyDown(16);
    input.fAge();
    input.fAge();
    EXPECT_EQ(input.keys[20], 1) << "the caps entry stays put while Shift is held";
    EXPECT_EQ(input.keys[16], 3);
    input.fKeyUp(16);
    EXPECT_EQ(input.keys[20], -1);
    input.fAge();
    EXPECT_EQ(input.keys[20], 0);
    input.fKeyDown(65, u"a");
    EXPECT_EQ(input.typed[0], u'a');
    input.fAge();
    EXPECT_EQ(input.typed[0], 0);
    EXPECT_EQ(input.lastKey, 0);
}

TEST(Input, SystemKeysAreLogged) {
    test_support::LOG_CAPTURE log;
    for (int code : {8, 13, 16, 17, 35, 36, 37, 38, 39, 40, 45, 46}) EXPECT_TRUE(TC_INPUT::fIsSystemKey(code)) << code;
    for (int code : {1, 9, 20, 32, 34, 41, 65}) EXPECT_FALSE(TC_INPUT::fIsSystemKey(code)) << code;
    EXPECT_TRUE(log.fContains("\nisSystemKey: 46"));
    EXPECT_FALSE(log.fContains("isSystemKey: 65"));
}

TEST(Input, MouseButtonsDoNotMoveThePointerAndEventsFire) {
    test_support::LOG_CAPTURE log;
    static std::vector<int> downs;
    downs.clear();
    test_support::SLOT_HANDLER keyDown(callbackKeyDown, [](void* code) { downs.push_back(fArgumentCode(code)); });
    TC_INPUT input;
    input.fMouseMoved(100, 200);
    input.fAge();
    input.fMouseMoved(110, 205);
    EXPECT_EQ(input.mouse.previousPosition, TS_POINT(100, 200));
    input.fKeyDown(1);
    EXPECT_EQ(input.mouse.position, TS_POINT(110, 205));
    EXPECT_EQ(downs, std::vector<int>{1});
}
