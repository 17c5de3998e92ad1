// The slider widget in a widget group, as a screen updates it once per frame: the
// knob dragged and stopped at the track's ends, presses on the track, a release
// wherever the pointer is, and the keys that step it while the focus rests on it.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/GUI/TC_GUI_MANAGER.h"
#include "framework/GUI/TC_GUI_SLIDER.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/SERVICE/TC_INPUT.h"
#include "framework/CORE/TC_KEYS.h"
#include "tests/support/test_support.h"

using namespace TVK;

namespace {

// The track runs from 100 to 500 at height 200 (400 pixels: a value of 0.1 is 40).
constexpr float START = 100, END = 500, Y = 200;

class GuiSliderTest : public ::testing::Test {
protected:
    void SetUp() override { render.fInit(nullptr, 0.1f, 1000.0f); }

    // A slider with a 36 x 40 knob at the value, counting what it reports.
    TC_GUI_SLIDER* fSlider(TC_GUI_MANAGER& manager, int32_t id, float y, float value, const TS_SLIDER_FEEL& feel = {}) {
        auto* slider = new TC_GUI_SLIDER(id, render.fCreateTexture(180, 40), START, END, y, feel);
        slider->fSetValue(value);
        slider->onChange = [this](TC_GUI_SLIDER& changed) { changes.push_back({changed.fGetId(), changed.fValue()}); };
        slider->onTouch = [this](TC_GUI_SLIDER&) { ++touches; };
        manager.fAdd(slider);
        return slider;
    }
    TC_GUI_BUTTON5* fButton(TC_GUI_MANAGER& manager, int32_t id, float x, float y) {
        auto* button = new TC_GUI_BUTTON5(id, render.fCreateTexture(500, 60));
        button->fSetPosition(x, y);
        manager.fAdd(button);
        return button;
    }
    // One frame of the screen: the group's update, then the input ages.
    TS_GUI_EVENT fFrame(TC_GUI_MANAGER& manager) {
        TS_GUI_EVENT* event = manager.fUpdate();
        TS_GUI_EVENT seen = event ? *event : TS_GUI_EVENT{-1, GUI_EVENT::NONE};
        input.fAge();
        return seen;
    }
    void fMove(TC_GUI_MANAGER& manager, float x, float y) {
        input.fMouseMoved(static_cast<int>(x), static_cast<int>(y));
        fFrame(manager);
    }
    void fPress(TC_GUI_MANAGER& manager, float x, float y) {
        fMove(manager, x, y);
        input.fKeyDown(KEY::LEFT_BUTTON);
        fFrame(manager);
    }
    void fRelease(TC_GUI_MANAGER& manager) {
        input.fKeyUp(KEY::LEFT_BUTTON);
        fFrame(manager);
    }
    // A key as the engine delivers it: down, a frame, up, a frame.
    TS_GUI_EVENT fKey(TC_GUI_MANAGER& manager, int code) {
        input.fKeyDown(code);
        TS_GUI_EVENT seen = fFrame(manager);
        input.fKeyUp(code);
        fFrame(manager);
        return seen;
    }
    int32_t fFocus(const TC_GUI_MANAGER& manager) {
        return manager.fShowsKeyFocus() ? manager.fKeyFocus()->fGetId() : -1;
    }

    test_support::HEADLESS_PLATFORM headless;
    TC_RENDER render;
    TC_INPUT input;
    std::vector<std::pair<int32_t, float>> changes;  // (slider id, value) per change reported
    int touches = 0;
};

}  // namespace

TEST_F(GuiSliderTest, AHeldKnobFollowsThePointerAlongTheTrackAndSetsTheValueWhenLetGo) {
    struct CASE {
        const char* what;
        float pressX, pressY;
        std::vector<std::pair<float, float>> path;
        float knobX;
    };
    // The knob starts at 300 (value 0.5).
    const CASE cases[] = {
        {"grabbed at its centre", 300, 200, {{400, 200}}, 400},
        {"grabbed 10 right of its centre: the distance is kept", 310, 200, {{410, 200}}, 400},
        {"grabbed at the grab box's corner", 325, 225, {{360, 225}}, 335},
        {"the height is ignored while held", 300, 200, {{250, 700}}, 250},
        {"beyond the right end it stops there", 290, 200, {{480, 200}, {3000, 200}}, END},
        {"beyond the left end it stops there", 310, 200, {{120, 200}, {-50, 200}}, START},
        {"let go outside the window, up and left", 300, 200, {{200, 150}, {-400, -300}}, START},
        {"an offset that would take it past the end", 280, 210, {{499, 210}}, END},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        TC_GUI_MANAGER manager;
        TC_GUI_SLIDER* slider = fSlider(manager, 7, Y, 0.5f);
        changes.clear();
        touches = 0;
        fPress(manager, c.pressX, c.pressY);
        EXPECT_TRUE(slider->fHeld());
        EXPECT_EQ(touches, 1) << "the click sound as the knob is taken";
        EXPECT_FLOAT_EQ(slider->fKnobX(), 300) << "a grab alone does not move the knob";
        for (auto [x, y] : c.path) fMove(manager, x, y);
        EXPECT_FLOAT_EQ(slider->fKnobX(), c.knobX);
        EXPECT_EQ(slider->state, TC_GUI_BUTTON5::PRESSED) << "a held knob shows pressed wherever the pointer is";
        EXPECT_TRUE(changes.empty()) << "nothing is set while the knob is held";
        fRelease(manager);
        EXPECT_FALSE(slider->fHeld());
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_FLOAT_EQ(changes[0].second, (c.knobX - START) / (END - START));
    }
}

TEST_F(GuiSliderTest, APressOnTheTrackMovesTheKnobAndSetsAtOnceOrHoldsAsTheFeelSays) {
    struct CASE {
        const char* what;
        bool holds;
        float pressX, pressY;
        float knobX;  // after the press
        bool setAtPress;
    };
    const CASE cases[] = {
        {"on the track", false, 200, 200, 200, true},
        {"40 below the track", false, 150, 240, 150, true},
        {"41 below: out of reach", false, 150, 241, 300, false},
        {"past the track's end, off the knob", false, 530, 200, 300, false},
        {"at the track's very start", false, 100, 200, START, true},
        {"on the track, held on", true, 200, 230, 200, false},
        {"out of reach, held on", true, 150, 241, 300, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        TC_GUI_MANAGER manager;
        TS_SLIDER_FEEL feel;
        feel.trackPressHolds = c.holds;
        TC_GUI_SLIDER* slider = fSlider(manager, 7, Y, 0.5f, feel);
        changes.clear();
        touches = 0;
        fPress(manager, c.pressX, c.pressY);
        EXPECT_FLOAT_EQ(slider->fKnobX(), c.knobX);
        const bool moved = c.knobX != 300;
        EXPECT_EQ(touches, moved ? 1 : 0);
        EXPECT_EQ(changes.size(), c.setAtPress ? 1u : 0u);
        EXPECT_EQ(slider->fHeld(), moved && c.holds);
        // Held on, the knob goes on with the pointer and is set where it is let go.
        fMove(manager, c.pressX + 40, c.pressY);
        fRelease(manager);
        if (moved && c.holds) {
            EXPECT_FLOAT_EQ(slider->fKnobX(), c.knobX + 40);
            ASSERT_EQ(changes.size(), 1u);
            EXPECT_FLOAT_EQ(changes[0].second, (c.knobX + 40 - START) / (END - START));
        } else {
            EXPECT_FLOAT_EQ(slider->fKnobX(), c.knobX) << "the knob is not dragged on";
            EXPECT_EQ(changes.size(), c.setAtPress ? 1u : 0u) << "nothing more when let go";
        }
    }
}

// Two tracks 60 apart: a press 30 from each is in reach of both.
TEST_F(GuiSliderTest, OnePressSetsBothTracksInReachButTakesHoldOfOneKnobOnly) {
    for (bool holds : {false, true}) {
        SCOPED_TRACE(holds ? "a press holds" : "a press sets at once");
        TC_GUI_MANAGER manager;
        TS_SLIDER_FEEL feel;
        feel.trackPressHolds = holds;
        TC_GUI_SLIDER* upper = fSlider(manager, 1, 200, 0, feel);
        TC_GUI_SLIDER* lower = fSlider(manager, 2, 260, 0, feel);
        changes.clear();
        fPress(manager, 400, 230);
        EXPECT_FLOAT_EQ(upper->fKnobX(), 400);
        EXPECT_FLOAT_EQ(lower->fKnobX(), holds ? START : 400);
        EXPECT_EQ(lower->fHeld(), false);
        fRelease(manager);
        ASSERT_EQ(changes.size(), holds ? 1u : 2u);
        EXPECT_EQ(changes[0].first, 1);
    }
}

TEST_F(GuiSliderTest, ALetGoTheSliderDidNotSeeInItsFrameStillEndsTheHold) {
    TC_GUI_MANAGER manager;
    TC_GUI_SLIDER* slider = fSlider(manager, 7, Y, 0.25f);
    fPress(manager, 200, 200);
    ASSERT_TRUE(slider->fHeld());
    fMove(manager, 260, 200);
    // The button comes up while the screen skips the group (a frame in which
    // another widget had the word, a slow frame): the next update lets go.
    input.fKeyUp(KEY::LEFT_BUTTON);
    input.fAge();
    input.fAge();
    changes.clear();
    fFrame(manager);
    EXPECT_FALSE(slider->fHeld());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(changes[0].second, 0.4f);
    // A screen that puts the knob back (its window opened again) drops a hold
    // without a change.
    fPress(manager, 260, 200);
    ASSERT_TRUE(slider->fHeld());
    slider->fSetValue(0.9f);
    EXPECT_FALSE(slider->fHeld());
    EXPECT_FLOAT_EQ(slider->fKnobX(), 460);
    fRelease(manager);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(GuiSliderTest, ValuesOutsideTheRangePutTheKnobAtAnEnd) {
    TC_GUI_MANAGER manager;
    TC_GUI_SLIDER* slider = fSlider(manager, 7, Y, 0.5f);
    const std::pair<float, float> cases[] = {{7.0f, END}, {-3.0f, START}, {NAN, START}, {INFINITY, START}, {0.25f, 200}};
    for (auto [value, knobX] : cases) {
        slider->fSetValue(value);
        EXPECT_FLOAT_EQ(slider->fKnobX(), knobX) << value;
        EXPECT_FLOAT_EQ(fGetPosition(*slider->fGetTransform()).x, knobX) << "the knob is drawn where it stands";
    }
}

// A button above, the slider, a button below: the slider takes its place in the
// focus order, and the keys that step it are its own while the focus rests on it.
TEST_F(GuiSliderTest, KeysStepTheFocusedSliderAndMoveTheFocusOnAsElsewhere) {
    TC_GUI_MANAGER manager;
    fButton(manager, 1, 300, 100);
    TC_GUI_SLIDER* slider = fSlider(manager, 2, Y, 0.5f);
    fButton(manager, 3, 300, 300);
    fButton(manager, 4, 700, 200);

    fKey(manager, KEY::TAB);
    fKey(manager, KEY::TAB);
    ASSERT_EQ(fFocus(manager), 2);
    changes.clear();
    touches = 0;
    struct STEP {
        int key;
        float value;
    };
    const STEP steps[] = {{KEY::RIGHT, 0.55f},    {KEY::RIGHT, 0.6f},    {KEY::LEFT, 0.55f},     {KEY::PAGE_UP, 0.75f},
                          {KEY::PAGE_UP, 1.0f},   {KEY::PAGE_DOWN, 0.75f}, {KEY::HOME, 0.0f},    {KEY::LEFT, 0.0f},
                          {KEY::END, 1.0f},       {KEY::RIGHT, 1.0f},    {KEY::LEFT, 0.95f}};
    for (const STEP& step : steps) {
        const float before = slider->fValue();
        const size_t changesBefore = changes.size();
        fKey(manager, step.key);
        SCOPED_TRACE(step.key);
        EXPECT_NEAR(slider->fValue(), step.value, 1e-5f);
        EXPECT_EQ(fFocus(manager), 2) << "the focus stays on the slider, even at an end";
        // A step sets the value at once, as a let-go knob does; at an end nothing is set.
        const bool moved = std::fabs(step.value - before) > 1e-5f;
        EXPECT_EQ(changes.size(), changesBefore + (moved ? 1 : 0));
        if (moved && changes.size() > changesBefore) {
            EXPECT_NEAR(changes.back().second, step.value, 1e-5f);
        }
    }
    EXPECT_EQ(touches, static_cast<int>(changes.size())) << "a click sound for each step that moved";

    // A value between steps goes to the next whole step that way.
    for (auto [key, value] : {std::pair{KEY::RIGHT, 0.55f}, std::pair{KEY::LEFT, 0.5f}}) {
        slider->fSetValue(0.537f);
        fKey(manager, key);
        EXPECT_NEAR(slider->fValue(), value, 1e-5f) << key;
    }
    // Down and Up, and Tab, move the focus as they do over buttons.
    fKey(manager, KEY::DOWN);
    EXPECT_EQ(fFocus(manager), 3);
    fKey(manager, KEY::UP);
    EXPECT_EQ(fFocus(manager), 2);
    fKey(manager, KEY::TAB);
    EXPECT_EQ(fFocus(manager), 3);
    // Enter on the slider reports a click as on any button; the screen may ignore it.
    fKey(manager, KEY::UP);
    const TS_GUI_EVENT entered = fKey(manager, KEY::ENTER);
    EXPECT_EQ(entered.id, 2);
    EXPECT_EQ(entered.code, GUI_EVENT::CLICK);
}

TEST_F(GuiSliderTest, KeysDoNotStepASliderTheFocusRingIsNotShownOn) {
    TC_GUI_MANAGER manager;
    fButton(manager, 1, 300, 100);
    TC_GUI_SLIDER* slider = fSlider(manager, 2, Y, 0.5f);
    // Before a focus key the ring is not shown: Page Up, Home and End move nothing.
    for (int key : {KEY::PAGE_UP, KEY::HOME, KEY::END}) fKey(manager, key);
    EXPECT_FLOAT_EQ(slider->fValue(), 0.5f);
    // The focus on another widget: the arrows move the focus, not the slider.
    fKey(manager, KEY::TAB);
    ASSERT_EQ(fFocus(manager), 1);
    fKey(manager, KEY::DOWN);
    ASSERT_EQ(fFocus(manager), 2);
    EXPECT_FLOAT_EQ(slider->fValue(), 0.5f);
    // The mouse moved: the first key only brings the ring back.
    fMove(manager, 600, 600);
    ASSERT_EQ(fFocus(manager), -1);
    fKey(manager, KEY::RIGHT);
    EXPECT_EQ(fFocus(manager), 2);
    EXPECT_FLOAT_EQ(slider->fValue(), 0.5f);
    fKey(manager, KEY::RIGHT);
    EXPECT_NEAR(slider->fValue(), 0.55f, 1e-5f);
}

// Two sliders one above the other, their knobs at opposite ends, and a button
// near the upper knob's end below: Down and Up go from track to track.
TEST_F(GuiSliderTest, TheArrowsFindStackedSlidersWhereverTheirKnobsStand) {
    TC_GUI_MANAGER manager;
    fSlider(manager, 1, 200, 1.0f);
    fSlider(manager, 2, 260, 0.0f);
    fButton(manager, 3, 480, 330);
    fKey(manager, KEY::TAB);
    ASSERT_EQ(fFocus(manager), 1);
    for (auto [key, focus] : {std::pair{KEY::DOWN, 2}, std::pair{KEY::DOWN, 3}, std::pair{KEY::UP, 2},
                              std::pair{KEY::UP, 1}}) {
        fKey(manager, key);
        EXPECT_EQ(fFocus(manager), focus) << key;
    }
}
