#include <pugixml.hpp>

#include "game/shell/PLAYER_OPTIONS.h"
#include "game/shell/RUN_DISPLAY_MODE.h"
#include "store_fixture.h"

namespace {
class RunDisplayModeTest : public StoreTest {
protected:
    void TearDown() override {
        setFullscreenForThisRun(std::nullopt);
        StoreTest::TearDown();
    }
    // isFullscreen of each player in the file, in slot order ("1" full screen, "0" windowed).
    std::string savedModes() const {
        pugi::xml_document document;
        EXPECT_TRUE(document.load_file(playersFile().c_str()));
        std::string modes;
        for (pugi::xml_node player : document.child("players").children("player"))
            modes += player.attribute("isFullscreen").as_bool() ? "1" : "0";
        return modes;
    }
    static std::string memoryModes() {
        std::string modes;
        for (int32_t i = 0; i < numberOfPlayers; ++i) modes += players[i].isFullscreen ? "1" : "0";
        return modes;
    }
};

const char* const TWO_PLAYERS =
    "<players numberOfPlayers=\"2\" currentPlayer=\"0\">"
    "<player id=\"0\" name=\"Ann\" isFullscreen=\"true\"/><player id=\"1\" name=\"Bo\" isFullscreen=\"false\"/></players>";
}  // namespace

// --windowed or --fullscreen: every player in memory plays in that mode, whatever
// is read again from the file during the run, while every writer keeps each
// player's own choice in the file.
TEST_F(RunDisplayModeTest, TheRunsModeIsShownAndTheFileKeepsEachPlayersOwn) {
    for (bool runMode : {false, true}) {
        SCOPED_TRACE(runMode);
        writePlayersFile(TWO_PLAYERS);
        setFullscreenForThisRun(runMode);
        loadPlayers();
        EXPECT_EQ(memoryModes(), runMode ? "11" : "00");
        saveOptions(0);
        saveOptions(1);
        EXPECT_EQ(savedModes(), "10");
        // Switching players hands the shown mode on, and rewrites the whole file.
        players[1].isFullscreen = players[0].isFullscreen;
        currentPlayer = 1;
        savePlayers();
        EXPECT_EQ(savedModes(), "10");
        loadPlayers();
        EXPECT_EQ(memoryModes(), runMode ? "11" : "00") << "read again during the run";
    }
}

// Without a mode on the command line nothing changes: the file's modes are shown and saved.
TEST_F(RunDisplayModeTest, WithoutTheOptionTheFileDecides) {
    writePlayersFile(TWO_PLAYERS);
    setFullscreenForThisRun(std::nullopt);
    loadPlayers();
    EXPECT_EQ(memoryModes(), "10");
    players[0].isFullscreen = false;
    savePlayers();
    EXPECT_EQ(savedModes(), "00");
}

// The very first start is full screen; --windowed makes only this run windowed, and
// the first player named keeps full screen for the next start.
TEST_F(RunDisplayModeTest, AFirstStartKeepsItsDefaultForLater) {
    setFullscreenForThisRun(false);
    loadPlayers();
    applyFirstRunDefaults();
    EXPECT_FALSE(players[0].isFullscreen);
    numberOfPlayers = 1;
    players[0].name = u"Ann";
    savePlayers();
    EXPECT_EQ(savedModes(), "1");
}

// The player choosing a mode in the game makes it his own: it is saved, the other
// players get their own modes back, and later reads no longer apply the run's mode.
TEST_F(RunDisplayModeTest, ThePlayersOwnChoiceEndsIt) {
    writePlayersFile(TWO_PLAYERS);
    setFullscreenForThisRun(true);
    loadPlayers();
    currentPlayer = 1;
    setPlayerFullscreen(true);
    EXPECT_EQ(fullscreenForThisRun(), std::nullopt);
    EXPECT_EQ(memoryModes(), "11");
    savePlayers();
    EXPECT_EQ(savedModes(), "11");

    writePlayersFile(TWO_PLAYERS);
    loadPlayers();
    currentPlayer = 0;
    setFullscreenForThisRun(false);
    loadPlayers();
    setPlayerFullscreen(false);
    EXPECT_EQ(memoryModes(), "00") << "Ann chose a window; Bo's own mode is a window too";
    savePlayers();
    EXPECT_EQ(savedModes(), "00");
}
