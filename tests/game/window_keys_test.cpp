// The keys a Linux player reaches for, in the game started in-process from the built
// installation: a click, Enter, Space or Escape ends the intro once a player exists;
// F11 and Alt+Enter (the platform's full-screen request) switch the display anywhere,
// as the options box does, and are saved; Escape closes the main menu's windows.
#include <pugixml.hpp>

#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/PLATFORM/TC_PLATFORM.h"
#include "framework/CORE/TC_KEYS.h"
#include "framework/SERVICE/TC_WINDOW.h"
#include "game/menus/WINDOW_OPTIONS.h"
#include "game/shell/INTRO_SPLASH.h"
#include "running_game_fixture.h"

using namespace TVK;

namespace {
const std::string ONE_PLAYER_IN_A_WINDOW =
    "<players numberOfPlayers=\"1\" currentPlayer=\"0\"><player id=\"0\" name=\"Ann\" isFullscreen=\"false\"/></players>";

class WindowKeysTest : public RunningGameTest {
protected:
    // The desktop's full-screen shortcut as the platform reports it.
    void fToggleFullscreen() {
        TS_PLATFORM_EVENT toggle;
        toggle.kind = TS_PLATFORM_EVENT::TOGGLE_FULLSCREEN;
        headless.platform.fInject(toggle);
        // Passes of the loop until one has updated and so taken the window's events.
        const int32_t updates = tcGAME->updateCount;
        for (int i = 0; i < 10 && tcGAME->updateCount == updates; ++i) {
            headless.platform.fAdvance(17);
            fUpdateStep(tcGAME);
            fDrawStep(tcGAME);
        }
    }
    void fIntroUntilPhase(int32_t phase) {
        for (int i = 0; i < 5000 && introRunning && introScene && introScene->phase != phase; ++i) {
            headless.platform.fAdvance(17);
            fUpdateStep(tcGAME);
            fDrawStep(tcGAME);
        }
    }
    // Updates while the intro runs, up to a number of seconds of the virtual clock.
    void fIntroSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && introRunning; ++i) {
            headless.platform.fAdvance(17);
            fUpdateStep(tcGAME);
            fDrawStep(tcGAME);
        }
    }
    pugi::xml_node fSavedPlayer() {
        document.load_file((saves() / "players.xml").c_str());
        return document.child("players").child("player");
    }
    pugi::xml_document document;
};

}  // namespace

TEST_F(WindowKeysTest, OnceAPlayerExistsAClickEnterSpaceOrEscapeEndsTheIntroAndTheMenuSlidesIn) {
    struct CASE {
        int code;
        int32_t phase;  // the intro's phase when the key is pressed
    };
    for (CASE c : {CASE{KEY::LEFT_BUTTON, INTRO_LOGOS}, CASE{KEY::ENTER, INTRO_OFFICE}, CASE{KEY::SPACE, INTRO_LANDSCAPE},
                   CASE{KEY::ESCAPE, INTRO_MENU_BACKGROUND}, CASE{KEY::LEFT_BUTTON, INTRO_SLIDE_OUT}}) {
        SCOPED_TRACE(std::to_string(c.code) + " in phase " + std::to_string(c.phase));
        fWriteSave("players.xml", ONE_PLAYER_IN_A_WINDOW);
        fStartGame(false);
        fIntroSeconds(0.5f);
        fIntroUntilPhase(c.phase);
        ASSERT_TRUE(introRunning);
        ASSERT_EQ(introScene->phase, c.phase);
        tcINPUT->fMouseMoved(515, 418);  // where the play button will be
        tcINPUT->fKeyDown(c.code);
        EXPECT_FALSE(introRunning) << "ended by the press itself";
        ASSERT_NE(fMenu(), nullptr) << "the main menu is made if the intro had not made it yet";
        const std::string& text = log.fText();
        const size_t skipped = text.rfind("\nIntro skipped");
        EXPECT_NE(skipped, std::string::npos);
        EXPECT_NE(text.find("\nIntro ended", skipped), std::string::npos) << "ended as the whole intro ends";
        fTick();
        EXPECT_EQ(introScene, nullptr) << "the intro is gone";
        EXPECT_EQ(fMenu()->menuState, MENU_ENTERING) << "the menu slides in as after the whole intro";
        tcINPUT->fKeyUp(c.code);
        fSeconds(1.0f);
        ASSERT_NE(fMenu(), nullptr);
        EXPECT_EQ(fMenu()->menuState, MENU_IDLE);
        EXPECT_EQ(fMenu()->fActiveWindow(), nullptr) << "the press that ended the intro pressed nothing in the menu";
        EXPECT_EQ(fMenu()->dialogState, DIALOG_NONE);
        fClose();
    }
}

TEST_F(WindowKeysTest, TheVeryFirstStartAndOtherKeysKeepTheWholeIntro) {
    for (bool firstStart : {true, false}) {
        SCOPED_TRACE(firstStart);
        if (!firstStart) fWriteSave("players.xml", ONE_PLAYER_IN_A_WINDOW);
        fStartGame(false);
        fIntroSeconds(1.0f);
        // The first start skips on none of the keys; a second start not on a letter,
        // the right button or an arrow.
        const std::vector<int> keys =
            firstStart ? std::vector<int>{KEY::LEFT_BUTTON, KEY::ENTER, KEY::SPACE, KEY::ESCAPE} : std::vector<int>{65, 2, 37};
        for (int code : keys) {
            tcINPUT->fKeyDown(code);
            fIntroSeconds(0.1f);
            tcINPUT->fKeyUp(code);
            fIntroSeconds(0.1f);
        }
        EXPECT_TRUE(introRunning);
        EXPECT_FALSE(log.fContains("Intro skipped"));
        fIntroSeconds(30.0f);
        EXPECT_FALSE(introRunning) << "it ends as it always did";
        fClose();
    }
}

TEST_F(WindowKeysTest, TheFullScreenShortcutSwitchesTheDisplayAnywhereAndIsSavedAtOnce) {
    fWriteSave("players.xml", ONE_PLAYER_IN_A_WINDOW);
    fStartGame(false);
    // During the intro too.
    fToggleFullscreen();
    EXPECT_TRUE(tcGAME->fullscreen);
    EXPECT_TRUE(headless.platform.windowFullscreen);
    EXPECT_TRUE(players[0].isFullscreen);
    EXPECT_TRUE(fSavedPlayer().attribute("isFullscreen").as_bool()) << "saved as the options are";
    fToggleFullscreen();
    EXPECT_FALSE(tcGAME->fullscreen);
    EXPECT_FALSE(fSavedPlayer().attribute("isFullscreen").as_bool());
    EXPECT_STREQ(fSavedPlayer().attribute("windowSize").value(), "1024x768")
        << "the window's size is kept with the options";

    fIntroSeconds(30.0f);
    ASSERT_NE(fMenu(), nullptr);
    fSettle();
    fClick(703, 677);  // options
    fSettle();
    WINDOW_OPTIONS* options = fMenu()->optionsWindow.get();
    ASSERT_EQ(fMenu()->fActiveWindow(), options);
    auto placed = [](TC_GUI_BUTTON5* button) { return fGetPosition(*button->fGetTransform()).x > 0; };
    EXPECT_TRUE(placed(options->fullscreenBoxes[0])) << "unticked while windowed";
    EXPECT_FALSE(placed(options->fullscreenBoxes[1]));
    fToggleFullscreen();
    EXPECT_TRUE(tcGAME->fullscreen);
    EXPECT_TRUE(placed(options->fullscreenBoxes[1])) << "the box follows the switch";
    EXPECT_FALSE(placed(options->fullscreenBoxes[0]));
    EXPECT_TRUE(fSavedPlayer().attribute("isFullscreen").as_bool());
}

TEST_F(WindowKeysTest, EscapeClosesTheMainMenusOpenWindowAsItsCloseButtonDoes) {
    fWriteSave("players.xml", ONE_PLAYER_IN_A_WINDOW);
    fStartGame();
    fSettle();
    struct CASE {
        const char* window;
        int x, y;  // the menu button that opens it
    };
    for (CASE c : {CASE{"options", 703, 677}, CASE{"help", 136, 677}, CASE{"trophies", 325, 676},
                   CASE{"player", 514, 674}}) {
        SCOPED_TRACE(c.window);
        fClick(c.x, c.y);
        fSettle();
        MAINMENU_WINDOW* window = fMenu()->fActiveWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->fIsOpen());
        fKey(KEY::ESCAPE);
        EXPECT_FALSE(window->fIsOpen()) << "sliding out";
        fSettle();
        EXPECT_EQ(fMenu()->fActiveWindow(), nullptr);
        EXPECT_EQ(fMenu()->menuState, MENU_IDLE) << "the menu is back";
    }
    // The credits close back to the options, as their close button does.
    fClick(703, 677);
    fSettle();
    fClick(177, 621);
    fSettle();
    ASSERT_EQ(fMenu()->fActiveWindow(), fMenu()->fWindow(16));
    fKey(KEY::ESCAPE);
    fSettle();
    EXPECT_EQ(fMenu()->fActiveWindow(), fMenu()->optionsWindow.get());
}
