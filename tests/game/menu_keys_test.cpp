// The menus from the keyboard, in the game started in-process from the built
// installation: Tab and the arrows move a visible focus over the buttons of the
// front screen or window, Enter and Space press it, Escape backs out; the mouse
// hides the focus again, and without keys nothing of it shows.
#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/GUI/TC_GUI_MANAGER.h"
#include "framework/GUI/TC_GUI_WLABEL.h"
#include "framework/CORE/TC_KEYS.h"
#include "game/menus/WINDOW_CHANGE_PLAYER.h"
#include "game/menus/WINDOW_HELP.h"
#include "game/menus/WINDOW_MODE_SELECTION.h"
#include "game/menus/WINDOW_OPTIONS.h"
#include "game/menus/WINDOW_TROPHIES.h"
#include "game/shell/SHARED_FONTS.h"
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
    // Tab in the group until the focus rests on the button (false when it never does).
    bool fTabTo(TC_GUI_MANAGER* group, int32_t id) {
        for (int i = 0; i < 16 && fFocusId(group) != id; ++i) fKey(KEY::TAB);
        return fFocusId(group) == id;
    }
    // From the menu, by keys: the focus to the menu button, Enter, and the window at rest.
    MAINMENU_WINDOW* fOpenByKeys(int32_t menuButton) {
        SCENE_CARD_GAME_MAINMENU* menu = fMenu();
        if (!fTabTo(menu->menuGroup.get(), menuButton)) return nullptr;
        fKey(KEY::ENTER);
        fSettle();
        return menu->fActiveWindow();
    }
    size_t fLogCount(const std::string& piece) const {
        size_t count = 0;
        for (size_t at = log.fText().find(piece); at != std::string::npos; at = log.fText().find(piece, at + 1)) ++count;
        return count;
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

// The players' names are reached by the same focus as the window's buttons, in
// reading order; Enter or Space on another player's name makes him current as a
// click on it does, and on the current player's name change nothing.
TEST_F(MenuKeysTest, APlayersNameIsChosenByKeysAsByAClick) {
    fWriteSave("players.xml", "<players numberOfPlayers=\"3\" currentPlayer=\"0\">"
                              "<player id=\"0\" name=\"Ann\" isFullscreen=\"false\"/>"
                              "<player id=\"1\" name=\"Bob\" isFullscreen=\"true\"/>"
                              "<player id=\"2\" name=\"Cid\" isFullscreen=\"false\"/></players>");
    fStartGame();
    fSettle();
    SCENE_CARD_GAME_MAINMENU* menu = fMenu();
    using WINDOW = WINDOW_CHANGE_PLAYER;
    auto* window = static_cast<WINDOW*>(fOpenByKeys(ID_PLAYER));
    ASSERT_EQ(window, menu->changePlayerWindow.get());
    TC_GUI_MANAGER* group = window->fGroup();

    std::vector<int32_t> order;
    for (TC_GUI_BUTTON5* button : group->fFocusOrder()) order.push_back(button->fGetId());
    EXPECT_EQ(order, (std::vector<int32_t>{WINDOW::ID_NAME_ROW_FIRST, WINDOW::ID_DELETE_FIRST,
                                           WINDOW::ID_NAME_ROW_FIRST + 1, WINDOW::ID_DELETE_FIRST + 1,
                                           WINDOW::ID_NAME_ROW_FIRST + 2, WINDOW::ID_DELETE_FIRST + 2, WINDOW::ID_ADD,
                                           WINDOW::ID_CLOSE}))
        << "the rows of the players who exist, then add and close";
    EXPECT_EQ(fFocusId(group), WINDOW::ID_NAME_ROW_FIRST) << "the window opens with the focus on the first name";
    // The ring frames the written name, across the width a click on it takes
    // (x - 20 to x + 270 of the label's place).
    FOCUS_RING_SEEN ring = fFocusRingSeen();
    ASSERT_TRUE(ring.drawn);
    EXPECT_NEAR(ring.centreX, 328 + 125, 2);
    EXPECT_NEAR(ring.centreY, 184, 2);

    fKey(KEY::DOWN);
    ASSERT_EQ(fFocusId(group), WINDOW::ID_NAME_ROW_FIRST + 1) << "down from a name is the next name";
    EXPECT_NEAR(fFocusRingSeen().centreY, 264, 2);
    EXPECT_EQ(currentPlayer, 0) << "moving the focus chooses nobody";
    fKey(KEY::ENTER);
    EXPECT_EQ(currentPlayer, 1);
    EXPECT_EQ(menu->playerNameLabel->fGetText(), u"Bob");
    EXPECT_EQ(window->names[1]->fGetFont(), sharedFont(33, 1)) << "his name is highlighted";
    EXPECT_EQ(window->names[0]->fGetFont(), sharedFont(33, 0));
    EXPECT_FALSE(players[1].isFullscreen) << "the display mode stays, as with a click";
    EXPECT_EQ(fLogCount("\ncurrentPlayer: 1"), 1u);
    EXPECT_EQ(fFocusId(group), WINDOW::ID_NAME_ROW_FIRST + 1) << "the focus stays on the chosen name";
    EXPECT_EQ(menu->fActiveWindow(), window) << "the window stays open, as after a click";

    const size_t saves = fLogCount("currentPlayer (savePlayers()): ");
    fKey(KEY::SPACE);
    EXPECT_EQ(currentPlayer, 1) << "the current player's own name changes nothing";
    EXPECT_EQ(fLogCount("currentPlayer (savePlayers()): "), saves) << "nor saves";

    fKey(KEY::UP);
    fKey(KEY::SPACE);
    EXPECT_EQ(currentPlayer, 0) << "Space chooses as Enter does";

    // The mouse's click on a name still switches, once, at the press.
    fClick(340, 184 + 160);
    EXPECT_EQ(currentPlayer, 2);
    EXPECT_EQ(fLogCount("\ncurrentPlayer: 2"), 1u);
    fKey(KEY::ESCAPE);
    fSettle();
    EXPECT_EQ(menu->fActiveWindow(), nullptr);
    EXPECT_EQ(menu->playerNameLabel->fGetText(), u"Cid");
}

// A locked professional mode is pressed, not clicked: with the focus on its button
// Enter or Space open the information that explains the lock, as the mouse's press
// on it does; an open one leads to its packs.
TEST_F(MenuKeysTest, TheLockedProfessionalModeExplainsItsLockToKeys) {
    struct CASE {
        const char* what;
        bool open;
        int key;
    };
    for (CASE c : {CASE{"locked, Enter", false, KEY::ENTER}, CASE{"locked, Space", false, KEY::SPACE},
                   CASE{"open", true, KEY::ENTER}}) {
        SCOPED_TRACE(c.what);
        fWriteSave("players.xml", "<players numberOfPlayers=\"1\" currentPlayer=\"0\"><player id=\"0\" name=\"Ann\" "
                                  "isFullscreen=\"false\"/></players>");
        fWriteSave("player0.xml", std::string("<info><level id=\"0\" result=\"1\"/>") +
                                      (c.open ? "<level id=\"10\" result=\"1\"/>" : "") + "</info>");
        fStartGame();
        fSettle();
        SCENE_CARD_GAME_MAINMENU* menu = fMenu();
        MAINMENU_WINDOW* window = fOpenByKeys(ID_PLAY);
        ASSERT_EQ(window, menu->modeSelectionWindow.get());
        WINDOW_MODE_SELECTION* modes = menu->modeSelectionWindow.get();
        EXPECT_EQ(modes->professionalButton->state == TC_GUI_BUTTON5::DISABLED, !c.open);
        ASSERT_TRUE(fTabTo(window->fGroup(), WINDOW_MODE_SELECTION::ID_PROFESSIONAL)) << "the focus reaches it";
        FOCUS_RING_SEEN ring = fFocusRingSeen();
        ASSERT_TRUE(ring.drawn);
        EXPECT_NEAR(ring.centreX, 662, 2);
        EXPECT_NEAR(ring.centreY, 600, 2);

        const size_t explained = fLogCount("Professional mode is locked");
        fKey(c.key);
        fSettle();
        if (c.open) {
            for (int i = 0; i < 120 && currentSceneKind != SCENE_KIND_LEVELPACKS; ++i) fTick();
            EXPECT_EQ(currentSceneKind, SCENE_KIND_LEVELPACKS);
            EXPECT_EQ(gameMode, 1);
        } else {
            EXPECT_EQ(menu->dialogState, DIALOG_OPEN);
            EXPECT_EQ(menu->dialogKind, DIALOG_INFORMATION);
            EXPECT_EQ(fLogCount("Professional mode is locked"), explained + 1);
            EXPECT_EQ(menu->fActiveWindow(), window) << "the window stays, under the information";
            EXPECT_EQ(modes->professionalButton->state, TC_GUI_BUTTON5::DISABLED) << "still locked";
            EXPECT_EQ(gameMode, 0);
            fKey(KEY::ENTER);  // the information's own focus, on its OK
            fSettle();
            EXPECT_EQ(menu->dialogState, DIALOG_NONE);
            EXPECT_EQ(fFocusId(window->fGroup()), WINDOW_MODE_SELECTION::ID_PROFESSIONAL)
                << "the focus is back where it was";
        }
        EXPECT_EQ(fLogCount("Professional mode is locked"), explained + (c.open ? 0 : 1)) << "explained once";
        fClose();
    }
}

}  // namespace
