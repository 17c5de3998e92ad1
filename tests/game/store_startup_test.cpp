// The store as the start-up and the close handler use it: the real entry runs on
// the headless platform with its own documents folder.
#include <gtest/gtest.h>

#include <filesystem>

#include <pugixml.hpp>

#include "framework/SERVICE/TC_CALLBACK.h"
#include "framework/SERVICE/TC_FILE_SYSTEM.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "game/shell/ENTRY.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/PROGRESS.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/USER_FOLDER.h"
#include "test_support.h"

using namespace TVK;
namespace fs = std::filesystem;
using test_support::fReadFile;
using test_support::fWriteFile;

namespace {
struct START_UP {
    test_support::HEADLESS_PLATFORM headless;
    test_support::LOG_CAPTURE log;
    test_support::TEMP_FOLDER temp;

    START_UP() {
        fs::create_directories(temp.fPath() / "install/Resources");
        // The file system makes the Resources folder below the current folder current
        // when it is first used; started from the installation folder, as the game is.
        fs::current_path(temp.fPath() / "install");
        fGetFileSystem();
        headless.platform.documentsFolder = std::optional<std::string>(temp.fString() + "/Documents");
    }
    fs::path saves() const { return temp.fPath() / "Documents/Quillmoor/Pinvale/Saves"; }
    fs::path statistics() const { return temp.fPath() / "Documents/Quillmoor/Pinvale/Statistics/statistics.xml"; }
    // Starts the game and lets it close on its first pass.
    void run() {
        fs::current_path(temp.fPath() / "install/Resources");
        TS_PLATFORM_EVENT close;
        close.kind = TS_PLATFORM_EVENT::CLOSE;
        headless.platform.fInject(close);
        ASSERT_EQ(fCall(callbackGameEntry), 0);
    }
};
}  // namespace

TEST(StoreStartUp, FirstRunStartsFullScreenWithPlayerZerosDefaults) {
    START_UP game;
    game.run();
    EXPECT_EQ(numberOfPlayers, 0);
    EXPECT_EQ(currentPlayer, 0);
    EXPECT_TRUE(tcGAME->fullscreen);
    EXPECT_TRUE(players[0].isFullscreen);
    EXPECT_EQ(players[0].jokers, 3);
    EXPECT_EQ(launchNumber, 0);
    EXPECT_FALSE(cheatMode);
    EXPECT_FALSE(debugMode);
    EXPECT_TRUE(game.headless.platform.shellOpened.empty());
    EXPECT_EQ(fReadFile(game.statistics()), "<?xml version=\"1.0\"?>\n<statistics sessionNumber=\"1\" />\n");
    // The start ends in the main menu, which asks for the first player's name at
    // once; naming and saving are the menu's (its own tests and the end-to-end run).
    EXPECT_EQ(currentSceneKind, SCENE_KIND_MAINMENU);
    EXPECT_TRUE(game.log.fContains("currentDistance_button_exit: 500"));

    game.run();
    EXPECT_EQ(launchNumber, 1);
    EXPECT_EQ(fReadFile(game.statistics()), "<?xml version=\"1.0\"?>\n<statistics sessionNumber=\"2\" />\n");
}

TEST(StoreStartUp, PlayersOptionsProgressAndMarkersAreReadAndOptionsSavedOnClose) {
    START_UP game;
    fWriteFile(game.saves() / "players.xml",
               "<players numberOfPlayers=\"2\" currentPlayer=\"1\">"
               "<player id=\"0\" name=\"Ann\" isFullscreen=\"true\" money=\"10\"/>"
               "<player id=\"1\" name=\"Bob\" isFullscreen=\"false\" soundVolume=\"0.25\" money=\"640\" jokers=\"4\"/>"
               "</players>");
    fWriteFile(game.saves() / "player1.xml", "<info><level id=\"3\" result=\"4\" score=\"90\"/></info>");
    fWriteFile(game.saves() / "player1_p.xml", "<info><level id=\"9\" result=\"3\" score=\"200\" specialCards3=\"6\"/></info>");
    fWriteFile(game.temp.fPath() / "install/cheat.txt", "");
    fWriteFile(game.temp.fPath() / "install/play.url", "[InternetShortcut]\n");
    game.run();
    EXPECT_EQ(numberOfPlayers, 2);
    EXPECT_EQ(currentPlayer, 1);
    EXPECT_FALSE(tcGAME->fullscreen) << "the current player's display mode";
    EXPECT_TRUE(cheatMode);
    EXPECT_FALSE(debugMode);
    EXPECT_EQ(getLevelField(1, 3, FIELD_SCORE, 0), 90);
    EXPECT_GT(getLevelField(1, 0, FIELD_RESULT, 0), 0) << "the current player's first junior level opens";
    EXPECT_EQ(getLevelField(1, 9, FIELD_BALL3, 1), 6);
    EXPECT_EQ(getLevelField(1, 0, FIELD_RESULT, 1), 0);
    ASSERT_EQ(game.headless.platform.shellOpened.size(), 1u);
    EXPECT_EQ(fs::path(game.headless.platform.shellOpened[0]), fs::weakly_canonical(game.temp.fPath() / "install/play.url"));

    // The close handler saved Bob's options: every option is in the file now.
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file((game.saves() / "players.xml").c_str()));
    pugi::xml_node bob = document.child("players").find_child_by_attribute("player", "id", "1");
    EXPECT_STREQ(bob.attribute("soundVolume").value(), "0.25");
    EXPECT_STREQ(bob.attribute("isMuteAll").value(), "false");
    EXPECT_STREQ(bob.attribute("isShowedHint29").value(), "false");
    EXPECT_STREQ(bob.attribute("name").value(), "Bob");
    EXPECT_FALSE(document.child("players").find_child_by_attribute("player", "id", "0").attribute("isMuteAll"))
        << "only the current player's options";

    // An option changed during play reaches the file through the close handler.
    players[1].musicVolume = 0.75f;
    players[1].isFullscreen = true;
    onClose(nullptr);
    game.run();
    EXPECT_TRUE(tcGAME->fullscreen);
    EXPECT_FLOAT_EQ(players[1].musicVolume, 0.75f);
    EXPECT_EQ(players[1].name, u"Bob");
    EXPECT_EQ(players[1].jokers, 4);
}
