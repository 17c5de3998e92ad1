// The store as the start-up and the close handler use it: the real entry runs on
// the headless platform with its own documents folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include <pugixml.hpp>

#include "framework/CORE/TC_CALLBACK.h"
#include "framework/SERVICE/TC_FILE_SYSTEM.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "game/shell/ENTRY.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/PROGRESS.h"
#include "game/shell/SAVE_FILE.h"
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
        fs::create_directories(temp.fPath() / "Documents");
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
    // The start ends in the intro, which makes the main menu later (that menu asks
    // for the first player's name at once); naming and saving are the menu's (its
    // own tests, which start the game through the intro, and the end-to-end run).
    EXPECT_EQ(currentSceneKind, SCENE_KIND_INTRO);
    EXPECT_TRUE(introRunning);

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

namespace {
// A player element in the game's own form with every option and bonus set.
std::string realPlayer(int id, const std::string& name, int jokers, const std::string& volume) {
    return "<player id=\"" + std::to_string(id) + "\" name=\"" + name + "\" money=\"" + std::to_string(100 + id) +
           "\" soundVolume=\"" + volume + "\" musicVolume=\"" + volume +
           "\" isFullscreen=\"false\" isMuteAll=\"false\" currentBack=\"3\" currentCardType=\"2\" "
           "additionalCardPlaces=\"1\" reshuffles=\"7\" jokers=\"" + std::to_string(jokers) +
           "\" isShowedFirstHint=\"4\" isShowedHint29=\"true\"><trophies wasStrike=\"true\"/>"
           "<statistics numberOfUsageOfBonusJoker=\"12\"/></player>";
}

// Every element named player, serialised, keyed by its position in the file.
std::vector<std::string> playerElements(const fs::path& file) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_file(file.c_str())) << file;
    std::vector<std::string> elements;
    for (pugi::xml_node node : document.child("players").children("player")) {
        std::ostringstream text;
        node.print(text, "", pugi::format_raw);
        elements.push_back(text.str());
    }
    return elements;
}
}  // namespace

// Damaged players files: whatever the header says and however the elements are
// ordered, a start and a close leave every real player as he was, and the player
// the game runs with is the one the file holds.
TEST(StoreStartUp, DamagedPlayersFilesKeepEveryRealPlayerThroughAStartAndAClose) {
    struct CASE {
        const char* what;
        std::string file;
        int32_t expectedCount;
        int32_t expectedCurrent;
    };
    const std::string ann = realPlayer(0, "Ann", 9, "0.75");
    const std::string bob = realPlayer(1, "Bob", 8, "0.25");
    const CASE cases[] = {
        {"negative count", "<players numberOfPlayers=\"-1\" currentPlayer=\"1\">" + ann + bob + "</players>", 2, 1},
        {"count above five", "<players numberOfPlayers=\"9\" currentPlayer=\"1\">" + ann + bob + "</players>", 5, 1},
        {"count that is no number", "<players numberOfPlayers=\"two\" currentPlayer=\"1\">" + ann + bob + "</players>",
         2, 1},
        {"missing count", "<players currentPlayer=\"1\">" + ann + bob + "</players>", 2, 1},
        {"an id not below the count before the real players",
         "<players numberOfPlayers=\"2\" currentPlayer=\"1\">" + realPlayer(3, "Ghost", 0, "0") + ann + bob +
             "</players>",
         2, 1},
        {"an id that names no slot first",
         "<players numberOfPlayers=\"2\" currentPlayer=\"1\"><player id=\"x\" name=\"Ghost\"/>" + ann + bob +
             "</players>",
         2, 1},
        {"a duplicate id after the real player",
         "<players numberOfPlayers=\"2\" currentPlayer=\"1\">" + ann + bob + realPlayer(1, "Copy", 0, "0") +
             "</players>",
         2, 1},
        {"a duplicate id before the other player",
         "<players numberOfPlayers=\"2\" currentPlayer=\"0\">" + ann + realPlayer(0, "Copy", 0, "0") + bob +
             "</players>",
         2, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        START_UP game;
        fWriteFile(game.saves() / "players.xml", c.file);
        const std::vector<std::string> before = playerElements(game.saves() / "players.xml");
        game.run();
        EXPECT_EQ(numberOfPlayers, c.expectedCount);
        EXPECT_EQ(currentPlayer, c.expectedCurrent);
        EXPECT_EQ(players[0].name, u"Ann");
        EXPECT_EQ(players[0].jokers, 9);
        EXPECT_FLOAT_EQ(players[0].soundVolume, 0.75f);
        EXPECT_EQ(players[1].name, u"Bob");
        EXPECT_EQ(players[1].jokers, 8);
        EXPECT_FLOAT_EQ(players[1].musicVolume, 0.25f);
        // The close keeps the window's size with the current player's options and
        // changes nothing else.
        std::vector<std::string> after = playerElements(game.saves() / "players.xml");
        const std::regex windowSize(" windowSize=\"[0-9]+x[0-9]+\"");
        ASSERT_EQ(after.size(), before.size());
        int kept = 0;
        for (std::string& element : after) {
            kept += std::regex_search(element, windowSize) ? 1 : 0;
            element = std::regex_replace(element, windowSize, "");
        }
        EXPECT_EQ(kept, 1) << "the current player's element holds the window's size";
        EXPECT_EQ(after, before) << "the close wrote over a player";
    }
}

// A count of 0 with players listed is taken at its word, so the start is a first
// run; but the close writes none of the first-run values over the listed players.
TEST(StoreStartUp, ZeroCountWritesNothingOverTheListedPlayers) {
    START_UP game;
    const std::string file =
        "<players numberOfPlayers=\"0\" currentPlayer=\"0\">" + realPlayer(0, "Ann", 9, "0.75") + "</players>";
    fWriteFile(game.saves() / "players.xml", file);
    game.run();
    EXPECT_EQ(numberOfPlayers, 0);
    EXPECT_EQ(fReadFile(game.saves() / "players.xml"), file);
}

// Saves nested far deeper than the game's own form (each level would be written back
// with one more tab) or larger than any save the game writes count as unreadable:
// nothing in them is used, the statistics file is kept aside and written new, and
// no file grows.
TEST(StoreStartUp, DeepAndOversizedSavesAreUnreadableAndNoFileGrows) {
    std::string deep;
    for (int i = 0; i < 3000; ++i) deep += "<a>";
    for (int i = 0; i < 3000; ++i) deep += "</a>";
    const std::string big(SAVE_SIZE_LIMIT, ' ');
    const std::string ann = "<player id=\"0\" name=\"Ann\" jokers=\"9\" soundVolume=\"0.75\"/>";
    struct CASE {
        const char* what;
        std::string players, statistics;
    };
    const CASE cases[] = {
        {"nested 3000 deep", "<players numberOfPlayers=\"1\" currentPlayer=\"0\">" + ann + deep + "</players>",
         "<statistics sessionNumber=\"5\">" + deep + "</statistics>"},
        {"nested inside the player", "<players numberOfPlayers=\"1\" currentPlayer=\"0\"><player id=\"0\" name=\"Ann\">" +
                                         deep + "</player></players>",
         "<statistics sessionNumber=\"5\"><x>" + deep + "</x></statistics>"},
        {"larger than any save", "<players numberOfPlayers=\"1\" currentPlayer=\"0\">" + ann + big + "</players>",
         "<statistics sessionNumber=\"5\">" + big + "</statistics>"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        START_UP game;
        fWriteFile(game.saves() / "players.xml", c.players);
        fWriteFile(game.statistics(), c.statistics);
        game.run();
        EXPECT_EQ(numberOfPlayers, 0) << "nothing of an unreadable players file is used";
        EXPECT_EQ(launchNumber, 0);
        EXPECT_TRUE(game.log.fContains("cannot be read ("));
        EXPECT_EQ(fReadFile(game.saves() / "players.xml"), c.players) << "kept as it was";
        EXPECT_EQ(fReadFile(game.statistics().string() + ".unreadable"), c.statistics);
        EXPECT_EQ(fReadFile(game.statistics()), "<?xml version=\"1.0\"?>\n<statistics sessionNumber=\"1\" />\n");
        for (const fs::path& folder : {game.saves(), game.statistics().parent_path()})
            for (const auto& entry : fs::directory_iterator(folder))
                EXPECT_LE(entry.file_size(), SAVE_SIZE_LIMIT + 1024) << entry.path();
    }
}

// Saves and results reports interrupted by a crash leave their temporary files
// behind; the next start removes the game's own and nothing else.
TEST(StoreStartUp, StaleTemporariesOfInterruptedSavesAreRemovedAtStart) {
    START_UP game;
    const fs::path statisticsFolder = game.statistics().parent_path();
    const fs::path stale[] = {
        game.saves() / "players.xml.tmp-a1B2c3", game.saves() / "players.xml.tmp-ZZZZZZ",
        game.saves() / "player0.xml.tmp-x0x0x0", game.saves() / "player4_p.xml.tmp-Qw3rty",
        statisticsFolder / "statistics.xml.tmp-000000", game.saves() / "player2_history.xml.tmp-h1st0r",
        game.saves() / "player3_p_history.xml.tmp-Pp9xYz",
        statisticsFolder / "7" / "level_number_3_2_X0.txt.tmp-r3p0rt",
        statisticsFolder / "12" / "level_number_10_1_XX-1.txt.tmp-aB3dE5",
    };
    const fs::path foreign[] = {
        game.saves() / "players.xml.tmp-notes.txt", game.saves() / "mine.xml.tmp-abcdef",
        game.saves() / "players.xml.tmp-abc", game.saves() / "players.xml.unreadable",
        statisticsFolder / "players.xml.tmp-", game.saves() / "player1.xml",
        game.saves() / "player1_history.xml", game.saves() / "players_history.xml.tmp-abcdef",
        statisticsFolder / "7" / "level_number_3_2_X0.txt", statisticsFolder / "7" / "notes.txt.tmp-abcdef",
        statisticsFolder / "old" / "level_number_3_2_X0.txt.tmp-r3p0rt",
    };
    const auto write = [](const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        fWriteFile(file, text);
    };
    for (const fs::path& file : stale) write(file, "<players");
    for (const fs::path& file : foreign) write(file, "keep");
    game.run();
    for (const fs::path& file : stale) EXPECT_FALSE(fs::exists(file)) << file;
    for (const fs::path& file : foreign) EXPECT_TRUE(fs::exists(file)) << file;
    EXPECT_TRUE(game.log.fContains("players.xml.tmp-a1B2c3, left by a save that was interrupted"));
}
