// The menus from the keyboard, in the game started in-process from the built
// installation: Tab and the arrows move a visible focus over the buttons of the
// front screen or window, Enter and Space press it, Escape backs out; the mouse
// hides the focus again, and without keys nothing of it shows.
#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/GUI/TC_GUI_MANAGER.h"
#include "framework/CORE/TC_KEYS.h"
#include "game/menus/WINDOW_CHANGE_PLAYER.h"
#include "game/menus/WINDOW_HELP.h"
#include "game/menus/WINDOW_MODE_SELECTION.h"
#include "game/menus/WINDOW_OPTIONS.h"
#include "game/menus/WINDOW_TROPHIES.h"
#include "focus_ring_probe.h"
#include "running_game_fixture.h"

using namespace TVK;

namespace {

class MenuKeysTest : public RunningGameTest {
protected:
    void fStartMenu() {
        fWriteSave("players.xml", "<players numberOfPlayers=\"1\" currentPlayer=\"0\"><player id=\"0\" name=\"Ann\" "
                                  "isFullscreen=\"false\"/></players>");
        fStartGame();
        ASSERT_NE(fMenu(), nullptr);
        fSeconds(1.0f);
        fSettle();
    }
    int32_t fFocusId(TC_GUI_MANAGER* group) {
        return group->fShowsKeyFocus() ? group->fKeyFocus()->fGetId() : -1;
    }
    void fShiftTab() {
        tcINPUT->fKeyDown(KEY::SHIFT);
        fKey(KEY::TAB);
        tcINPUT->fKeyUp(KEY::SHIFT);
        fTick();
    }
};

TEST_F(MenuKeysTest, TabAndArrowsMoveAVisibleFocusThatTheMouseHides) {
    fStartMenu();
    SCENE_CARD_GAME_MAINMENU* menu = fMenu();
    TC_GUI_MANAGER* group = menu->menuGroup.get();
    EXPECT_FALSE(group->fShowsKeyFocus());
    EXPECT_FALSE(fFocusRingSeen().drawn) << "no ring before a key is used";

    fKey(KEY::TAB);
    EXPECT_EQ(fFocusId(group), ID_PLAY) << "the first key shows the focus on the first button";
    FOCUS_RING_SEEN ring = fFocusRingSeen();
    ASSERT_TRUE(ring.drawn);
    EXPECT_NEAR(ring.centreX, 515, 2);
    EXPECT_NEAR(ring.centreY, 418, 2);

    struct STEP {
        int key;
        int32_t focus;
    };
    // Play stands above the row of five; Tab goes in the menu's order, the arrows by place.
    for (STEP step : {STEP{KEY::TAB, ID_HELP}, STEP{KEY::TAB, ID_TROPHIES}, STEP{KEY::RIGHT, ID_PLAYER},
                      STEP{KEY::UP, ID_PLAY}, STEP{KEY::DOWN, ID_PLAYER}, STEP{KEY::RIGHT, ID_OPTIONS},
                      STEP{KEY::RIGHT, ID_EXIT}, STEP{KEY::RIGHT, ID_EXIT}, STEP{KEY::TAB, ID_PLAY}}) {
        fKey(step.key);
        EXPECT_EQ(fFocusId(group), step.focus) << "after key " << step.key;
    }
    fShiftTab();
    EXPECT_EQ(fFocusId(group), ID_EXIT) << "Shift+Tab goes back round";
    ring = fFocusRingSeen();
    EXPECT_NEAR(ring.centreX, 895, 2);

    fMove(600, 300);
    fTick();
    EXPECT_FALSE(group->fShowsKeyFocus()) << "moving the mouse hides the focus";
    EXPECT_FALSE(fFocusRingSeen().drawn);
    fKey(KEY::ENTER);
    fSettle();
    EXPECT_EQ(menu->dialogState, DIALOG_NONE) << "Enter with the focus hidden presses nothing";
    fKey(KEY::DOWN);
    EXPECT_EQ(fFocusId(group), ID_EXIT) << "the next key brings it back where it was, unmoved";
}

// Enter or Space on a menu button opens its window as a click does; the window
// shows its own focus at once, and Escape closes it.
TEST_F(MenuKeysTest, EnterOrSpaceOpensTheFocusedWindowAndEscapeClosesIt) {
    fStartMenu();
    SCENE_CARD_GAME_MAINMENU* menu = fMenu();
    struct CASE {
        int32_t button;
        MAINMENU_WINDOW* window;
        int key;
    };
    for (CASE c : {CASE{ID_HELP, menu->helpWindow.get(), KEY::ENTER}, CASE{ID_TROPHIES, menu->trophiesWindow.get(), KEY::SPACE},
                   CASE{ID_PLAYER, menu->changePlayerWindow.get(), KEY::ENTER},
                   CASE{ID_OPTIONS, menu->optionsWindow.get(), KEY::SPACE},
                   CASE{ID_PLAY, menu->modeSelectionWindow.get(), KEY::ENTER}}) {
        SCOPED_TRACE(c.button);
        for (int i = 0; i < 8 && fFocusId(menu->menuGroup.get()) != c.button; ++i) fKey(KEY::TAB);
        ASSERT_EQ(fFocusId(menu->menuGroup.get()), c.button);
        fKey(c.key);
        fSettle();
        ASSERT_EQ(menu->fActiveWindow(), c.window);
        EXPECT_TRUE(c.window->fGroup()->fShowsKeyFocus()) << "the window's focus shows while keys are in use";
        EXPECT_TRUE(fFocusRingSeen().drawn);
        fKey(KEY::ESCAPE);
        fSettle();
        EXPECT_EQ(menu->fActiveWindow(), nullptr) << "Escape closed the window";
        EXPECT_EQ(menu->menuState, MENU_IDLE);
    }
    // The help window's pages turn by keys too: its next-page button.
    for (int i = 0; i < 8 && fFocusId(menu->menuGroup.get()) != ID_HELP; ++i) fKey(KEY::TAB);
    fKey(KEY::ENTER);
    fSettle();
    WINDOW_HELP* help = menu->helpWindow.get();
    ASSERT_EQ(menu->fActiveWindow(), help);
    EXPECT_EQ(help->page, 0);
    for (int i = 0; i < 4 && fFocusId(help->fGroup()) != WINDOW_HELP::ID_NEXT; ++i) fKey(KEY::TAB);
    fKey(KEY::SPACE);
    EXPECT_EQ(help->page, 1);
}

// Escape in the menu asks whether to quit; Escape there answers cancel, and Enter
// presses whichever answer the focus is on, not always OK.
TEST_F(MenuKeysTest, EscapeInTheMenuOpensTheQuitDialogWhichKeysAnswer) {
    fStartMenu();
    SCENE_CARD_GAME_MAINMENU* menu = fMenu();
    fKey(KEY::ESCAPE);
    fSettle();
    ASSERT_EQ(menu->dialogState, DIALOG_OPEN);
    EXPECT_EQ(menu->dialogKind, DIALOG_QUIT);
    fKey(KEY::ESCAPE);
    fSettle();
    EXPECT_EQ(menu->dialogState, DIALOG_NONE) << "Escape is cancel";
    EXPECT_TRUE(tcGAME->running);

    fKey(KEY::ESCAPE);
    fSettle();
    ASSERT_EQ(menu->dialogState, DIALOG_OPEN);
    fKey(KEY::RIGHT);  // shows the focus on OK
    EXPECT_EQ(fFocusId(menu->dialogGroup.get()), ID_DIALOG_OK);
    fKey(KEY::RIGHT);
    EXPECT_EQ(fFocusId(menu->dialogGroup.get()), ID_DIALOG_CANCEL);
    fKey(KEY::ENTER);
    fSettle();
    EXPECT_EQ(menu->dialogState, DIALOG_NONE);
    EXPECT_TRUE(tcGAME->running) << "Enter pressed cancel, where the focus was";
}

}  // namespace
