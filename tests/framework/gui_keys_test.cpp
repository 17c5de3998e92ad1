// The widget tree from the keyboard: which buttons a focus can reach, how Tab, the
// arrows, Enter, Space and Escape act on them, and the keys a text box keeps.
#include <gtest/gtest.h>

#include <vector>

#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/GUI/TC_GUI_LINEBOX.h"
#include "framework/GUI/TC_GUI_MANAGER.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/SERVICE/TC_INPUT.h"
#include "framework/CORE/TC_KEYS.h"
#include "tests/support/test_support.h"

using namespace TVK;

namespace {

class GuiKeysTest : public ::testing::Test {
protected:
    void SetUp() override { render.fInit(nullptr, 0.1f, 1000.0f); }

    // A 100 x 60 button centred on (x, y).
    TC_GUI_BUTTON5* fButton(TC_GUI_MANAGER& manager, int32_t id, float x, float y) {
        auto* button = new TC_GUI_BUTTON5(id, render.fCreateTexture(500, 60));
        button->fSetPosition(x, y);
        manager.fAdd(button);
        return button;
    }
    // One key as the engine delivers it: down, an update of the manager, up and
    // another update. What the first update reported (id -1 for nothing).
    TS_GUI_EVENT fKey(TC_GUI_MANAGER& manager, int code) {
        input.fKeyDown(code);
        TS_GUI_EVENT* event = manager.fUpdate();
        TS_GUI_EVENT reported = event ? *event : TS_GUI_EVENT{-1, GUI_EVENT::NONE};
        input.fAge();
        input.fKeyUp(code);
        manager.fUpdate();
        input.fAge();
        return reported;
    }
    int32_t fFocus(const TC_GUI_MANAGER& manager) {
        return manager.fShowsKeyFocus() ? manager.fKeyFocus()->fGetId() : -1;
    }

    test_support::HEADLESS_PLATFORM headless;
    TC_RENDER render;
    TC_INPUT input;
};

TEST_F(GuiKeysTest, TheFocusReachesOnlyButtonsAPlayerCanPress) {
    TC_GUI_MANAGER manager;
    fButton(manager, 1, 100, 100);
    fButton(manager, 2, 300, 100)->fDisable();
    fButton(manager, 3, 500, 100)->visible = 0;
    fButton(manager, 4, -150, 100);  // parked out of sight
    fButton(manager, 5, 700, 100);
    auto* silenced = new TC_GUI_OBJECT(6);
    silenced->enabled = 0;
    manager.fAdd(silenced);
    auto* child = new TC_GUI_BUTTON5(7, render.fCreateTexture(500, 60));
    silenced->fAddChild(child);

    std::vector<int32_t> ids;
    for (TC_GUI_BUTTON5* button : manager.fFocusOrder()) ids.push_back(button->fGetId());
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 5}));
}

TEST_F(GuiKeysTest, TabArrowsEnterSpaceAndEscapeActOnTheButtons) {
    TC_GUI_MANAGER manager;
    fButton(manager, 1, 200, 100);
    fButton(manager, 2, 400, 100);
    fButton(manager, 3, 200, 300);
    fButton(manager, 9, 800, 600);
    manager.fSetBackId(9);

    EXPECT_EQ(fKey(manager, KEY::ENTER).id, -1) << "no focus, nothing pressed";
    EXPECT_EQ(fFocus(manager), -1);
    EXPECT_EQ(fKey(manager, KEY::DOWN).id, -1);
    EXPECT_EQ(fFocus(manager), 1) << "the first key shows the focus, unmoved";
    struct STEP {
        int key;
        int32_t focus;
    };
    // Straight ahead counts more than off to the side: down from 2 is 3, not 9.
    for (STEP step : {STEP{KEY::RIGHT, 2}, STEP{KEY::DOWN, 3}, STEP{KEY::UP, 1}, STEP{KEY::LEFT, 1},
                      STEP{KEY::TAB, 2}, STEP{KEY::TAB, 3}, STEP{KEY::TAB, 9}, STEP{KEY::TAB, 1}}) {
        fKey(manager, step.key);
        EXPECT_EQ(fFocus(manager), step.focus) << "key " << step.key;
    }
    for (int key : {KEY::ENTER, KEY::SPACE}) {
        const TS_GUI_EVENT event = fKey(manager, key);
        EXPECT_EQ(event.id, 1);
        EXPECT_EQ(event.code, GUI_EVENT::CLICK);
    }
    const TS_GUI_EVENT back = fKey(manager, KEY::ESCAPE);
    EXPECT_EQ(back.id, 9) << "Escape presses the back button wherever the focus is";
    EXPECT_EQ(back.code, GUI_EVENT::CLICK);
    EXPECT_EQ(fFocus(manager), 1);

    input.fMouseMoved(5, 5);
    EXPECT_FALSE(manager.fShowsKeyFocus()) << "the mouse hides the focus";
    EXPECT_EQ(fKey(manager, KEY::ENTER).id, -1);
}

// A locked item stays disabled for the mouse and still explains itself to keys:
// the focus reaches it and Enter or Space report a press, never a click; a mouse
// click on it reports nothing. Once enabled it clicks as any button does.
TEST_F(GuiKeysTest, ADisabledButtonPressableWhenDisabledIsReachedAndPressedNotClicked) {
    TC_GUI_MANAGER manager;
    fButton(manager, 1, 200, 100);
    TC_GUI_BUTTON5* locked = fButton(manager, 2, 400, 100);
    locked->fDisable();
    locked->pressableWhenDisabled = true;
    fButton(manager, 3, 600, 100)->fDisable();

    std::vector<int32_t> ids;
    for (TC_GUI_BUTTON5* button : manager.fFocusOrder()) ids.push_back(button->fGetId());
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2})) << "a plain disabled button stays out of reach";

    fKey(manager, KEY::TAB);
    fKey(manager, KEY::RIGHT);
    ASSERT_EQ(fFocus(manager), 2);
    for (int key : {KEY::ENTER, KEY::SPACE}) {
        const TS_GUI_EVENT event = fKey(manager, key);
        EXPECT_EQ(event.id, 2);
        EXPECT_EQ(event.code, GUI_EVENT::PRESS) << "key " << key;
    }
    EXPECT_EQ(locked->state, TC_GUI_BUTTON5::DISABLED) << "the press leaves it locked";

    input.fMouseMoved(400, 100);
    input.fKeyDown(KEY::LEFT_BUTTON);
    EXPECT_EQ(manager.fUpdate(), nullptr) << "the mouse's press on it reports nothing";
    input.fAge();
    input.fKeyUp(KEY::LEFT_BUTTON);
    EXPECT_EQ(manager.fUpdate(), nullptr);
    input.fAge();

    locked->fEnable();
    fKey(manager, KEY::TAB);  // brings the focus back where it was
    ASSERT_EQ(fFocus(manager), 2);
    EXPECT_EQ(fKey(manager, KEY::ENTER).code, GUI_EVENT::CLICK) << "unlocked, it clicks";
}

// A screen updated as two groups moves one focus over both; a click asked for by
// the screen itself comes in the next update, once.
TEST_F(GuiKeysTest, JoinedGroupsShareOneFocusAndAPressComesOnce) {
    TC_GUI_MANAGER upper, lower;
    fButton(upper, 1, 200, 100);
    TC_GUI_BUTTON5* below = fButton(lower, 2, 200, 500);
    upper.fJoinKeys(&lower);
    fKey(upper, KEY::TAB);
    fKey(upper, KEY::DOWN);
    EXPECT_EQ(fFocus(upper), 2);
    EXPECT_EQ(fKey(lower, KEY::TAB).id, -1) << "the joined group takes no keys itself";
    input.fKeyDown(KEY::ENTER);
    TS_GUI_EVENT* event = upper.fUpdate();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->id, 2) << "the other group's button, pressed";
    input.fAge();
    input.fKeyUp(KEY::ENTER);
    input.fAge();

    lower.fPress(below);
    event = lower.fUpdate();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->code, GUI_EVENT::CLICK);
    EXPECT_EQ(lower.fUpdate(), nullptr) << "once";
}

// While a box has the keyboard, Space and the left and right arrows are its own;
// Tab and Enter still move and press.
TEST_F(GuiKeysTest, ABoxWithTheKeyboardKeepsSpaceAndTheSidewaysArrows) {
    TC_GUI_MANAGER manager;
    auto* box = new TC_GUI_LINEBOX(5, render.fCreateTexture(100, 30), nullptr);
    box->fSetPosition(300, 100);
    box->focused = 1;
    manager.fAdd(box);
    fButton(manager, 1, 200, 300);
    fButton(manager, 2, 400, 300);
    fKey(manager, KEY::TAB);
    ASSERT_EQ(fFocus(manager), 1);
    fKey(manager, KEY::RIGHT);
    EXPECT_EQ(fFocus(manager), 1) << "the caret's key";
    EXPECT_NE(fKey(manager, KEY::SPACE).code, GUI_EVENT::CLICK) << "Space types";
    fKey(manager, KEY::TAB);
    EXPECT_EQ(fFocus(manager), 2);
    const TS_GUI_EVENT event = fKey(manager, KEY::ENTER);
    EXPECT_EQ(event.id, 2);
    EXPECT_EQ(event.code, GUI_EVENT::CLICK);
}

}  // namespace
