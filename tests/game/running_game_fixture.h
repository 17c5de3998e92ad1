#pragma once
// The whole game started in-process on the headless platform from the built
// installation (its real images, fonts and texts), with its own documents folder.
// Tests drive it as the engine does: the mouse and keys go into the input state,
// which fires the game's handlers, and each tick is one update and one draw.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/CORE/TC_CALLBACK.h"
#include "framework/SERVICE/TC_FILE_SYSTEM.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_INPUT.h"
#include "framework/SOUND/TC_MIXER.h"
#include "game/shell/BASE_SCENE.h"
#include "game/menus/SCENE_CARD_GAME_MAINMENU.h"
#include "game/shell/ENTRY.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/PROGRESS.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/TEXTS.h"
#include "game/shell/USER_FOLDER.h"
#include "test_support.h"

class RunningGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* install = std::getenv("PINVALE_INSTALL_DIR");
        ASSERT_NE(install, nullptr);
        installDir = install;
        ASSERT_TRUE(std::filesystem::is_directory(installDir / "Resources")) << installDir;
        headless.platform.documentsFolder = std::optional<std::string>(temp.fString() + "/Documents");
        std::filesystem::create_directories(temp.fPath() / "Documents");
        // No sound device: the game runs silent, as it must without a sound card.
        const char* drivers = std::getenv("ALSOFT_DRIVERS");
        savedDrivers = drivers ? std::optional<std::string>(drivers) : std::nullopt;
        setenv("ALSOFT_DRIVERS", "nonexistent", 1);
    }
    void TearDown() override {
        // What the start-up made goes as it does when the game's loop returns.
        if (started) shutDownGame();
        started = false;
        delete currentScene;
        currentScene = nullptr;
        players.fill(PLAYER{});
        numberOfPlayers = 0;
        currentPlayer = 0;
        levelsInfo = LEVELS_TABLE{};
        sandboxMode = cheatMode = debugMode = false;
        // A test that leaves a level paused must not hand the pause to the next one.
        pauseRequested = false;
        gameMode = 0;
        if (files) TVK::tcFILE_SYSTEM = savedFiles;
        if (savedDrivers) setenv("ALSOFT_DRIVERS", savedDrivers->c_str(), 1);
        else unsetenv("ALSOFT_DRIVERS");
    }

    std::filesystem::path saves() const { return temp.fPath() / "Documents/Quillmoor/Pinvale/Saves"; }
    void fWriteSave(const std::string& name, const std::string& content) const {
        test_support::fWriteFile(saves() / name, content);
    }

    // The entry's start-up without its endless loop; the music thread is not needed.
    // Without throughIntro the intro is left running after the start-up.
    void fStartGame(bool throughIntro = true) {
        // Started from the installation folder, as the game is: the file access
        // made here finds Resources below it and makes it the current folder.
        // (The process-wide file access, made once with the game object, must not
        // be made inside the installation: it would create a Resources folder there.)
        std::filesystem::current_path(temp.fPath());
        TVK::tcGAME = TVK::TC_GAME::fGetGame();
        std::filesystem::current_path(installDir);
        if (!files) savedFiles = TVK::tcFILE_SYSTEM;
        files = std::make_unique<TVK::TC_FILE_SYSTEM>();
        TVK::tcFILE_SYSTEM = files.get();
        registerHandlers();
        loadTexts();
        TVK::fStart(TVK::tcGAME, "Pinvale");
        started = true;
        TVK::tcGAME->running = true;
        if (!throughIntro) return;
        // The intro plays first, as it does for a player; the main menu it made
        // takes over once it has ended.
        for (int i = 0; i < 5000 && introRunning; ++i) {
            headless.platform.fAdvance(17);
            TVK::fUpdateStep(TVK::tcGAME);
            TVK::fDrawStep(TVK::tcGAME);
        }
        ASSERT_FALSE(introRunning) << "the intro ends";
    }
    // One pass of the main loop, 1/60 s of the virtual clock later.
    void fTick(int count = 1) {
        for (int i = 0; i < count && currentScene; ++i) {
            headless.platform.fAdvance(17);
            TVK::fUpdateStep(TVK::tcGAME);
            TVK::fDrawStep(TVK::tcGAME);
        }
    }
    void fSeconds(float seconds) { fTick(static_cast<int>(seconds * 60 + 0.5f)); }
    // The player closes the game: the close handler saves, the loop returns and the
    // game frees what it made, as at the end of a real run.
    void fClose() {
        onClose(nullptr);
        shutDownGame();
        started = false;
    }

    void fMove(int x, int y) { TVK::tcINPUT->fMouseMoved(x, y); }
    // As a hand does it: over the spot, down, held for a few updates, up.
    void fClick(int x, int y) {
        fMove(x, y);
        fTick();
        TVK::tcINPUT->fKeyDown(1);
        fTick(3);
        TVK::tcINPUT->fKeyUp(1);
        fTick();
        fMove(1, 1);
        fTick();
    }
    // A key typing text (what the key types without Shift on the player's layout).
    void fKey(int code, const std::u16string& text = u"") {
        TVK::tcINPUT->fKeyDown(code, text);
        fTick();
        TVK::tcINPUT->fKeyUp(code);
        fTick();
    }
    void fType(const std::u16string& text) {
        for (char16_t c : text) {
            int code = c >= u'a' && c <= u'z' ? c - u'a' + 'A' : c >= u'0' && c <= u'9' ? int(c) : 186;
            if (c == u' ') code = 32;
            fKey(code, std::u16string(1, c));
        }
    }
    // Left button down at (x, y), the mouse moved on to each point, released.
    void fDrag(int x, int y, std::initializer_list<std::pair<int, int>> path) {
        fMove(x, y);
        fTick();
        TVK::tcINPUT->fKeyDown(1);
        fTick();
        for (auto [px, py] : path) {
            fMove(px, py);
            fTick();
        }
        TVK::tcINPUT->fKeyUp(1);
        fTick();
    }

    // The main menu when it is the current scene.
    SCENE_CARD_GAME_MAINMENU* fMenu() {
        return currentSceneKind == SCENE_KIND_MAINMENU ? static_cast<SCENE_CARD_GAME_MAINMENU*>(currentScene) : nullptr;
    }
    // Until the menu, its window and any dialog have stopped moving (a window's
    // button is only where the test clicks once its slide has ended).
    void fSettle() {
        for (int i = 0; i < 300 && fMenu(); ++i) {
            SCENE_CARD_GAME_MAINMENU* menu = fMenu();
            bool moving = menu->menuState == MENU_ENTERING || menu->dialogState == DIALOG_OPENING ||
                          menu->dialogState == DIALOG_CLOSING ||
                          (menu->fActiveWindow() && menu->fActiveWindow()->slide.fIsMoving()) ||
                          (menu->menuState == MENU_AWAY && !menu->fActiveWindow());
            if (!moving) return;
            fTick();
        }
    }

    test_support::HEADLESS_PLATFORM headless;
    test_support::LOG_CAPTURE log;
    test_support::TEMP_FOLDER temp;
    std::filesystem::path installDir;
    std::optional<std::string> savedDrivers;
    std::unique_ptr<TVK::TC_FILE_SYSTEM> files;
    TVK::TC_FILE_SYSTEM* savedFiles = nullptr;
    // Whether the engine was started and is still to be shut down.
    bool started = false;
};
