/*
 * Tests three shell switches against real files in a temporary installation folder whose Resources
 * subfolder is made current, the way the game runs. cheat.txt and debug_test.txt beside Resources,
 * as a file or as a folder, set the cheat and debug flags through readMarkers. exitLink is checked
 * against which of play.url and fscommand/runvo.exe exist, using the headless platform's record of
 * shell opens. toggleSandbox is checked to keep saves off disk while on and to bring back the
 * saved state when switched off. The tests share the game's global state, so cases reset the files
 * and globals they rely on before acting.
 */
#include <filesystem>

#include "game/shell/SWITCHES.h"
#include "store_fixture.h"

namespace fs = std::filesystem;
using test_support::fReadFile;
using test_support::fWriteFile;

namespace {
// An installation folder with Resources current, as the game runs.
class SwitchesTest : public StoreTest {
protected:
    // The base fixture runs first so the temporary folder exists. The current directory then moves
    // into Resources, so the markers sit one level above the folder the code runs in.
    void SetUp() override {
        StoreTest::SetUp();
        fs::create_directories(install() / "Resources");
        fs::current_path(install() / "Resources");
    }
    // Recomputed on each call from the temporary folder; every marker and link path in these tests
    // is built from it.
    fs::path install() const { return temp.fPath() / "install"; }
    // Held as a member so it lives through each test; exitLink's shell opens are read back from
    // its platform as shellOpened.
    test_support::HEADLESS_PLATFORM headless;
};
}  // namespace

TEST_F(SwitchesTest, MarkerFilesSetTheFlags) {
    struct CASE {
        const char* what;
        const char* cheat;  // "file", "folder" or nullptr
        const char* debug;
    };
    // A marker counts whether it is a plain file or a folder of that name, as the expectations for
    // the file and folder cases show.
    const CASE cases[] = {
        {"neither", nullptr, nullptr},
        {"cheat file", "file", nullptr},
        {"debug file", nullptr, "file"},
        {"cheat folder", "folder", nullptr},
        {"both", "file", "folder"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case's markers are removed first; remove_all takes the file or the folder
        // form alike and does nothing when neither exists.
        fs::remove_all(install() / "cheat.txt");
        fs::remove_all(install() / "debug_test.txt");
        // A null kind leaves that marker absent; otherwise an empty file or a folder is made.
        for (auto [kind, name] : {std::pair{c.cheat, "cheat.txt"}, std::pair{c.debug, "debug_test.txt"}}) {
            if (!kind) continue;
            if (std::string(kind) == "file")
                fWriteFile(install() / name, "");
            else
                fs::create_directory(install() / name);
        }
        cheatMode = !c.cheat;  // stale values must be replaced either way
        debugMode = !c.debug;
        // Both flags start opposite to the expected result, so a readMarkers that left a flag
        // untouched fails. For "neither", both start true and must end false.
        readMarkers();
        EXPECT_EQ(cheatMode, c.cheat != nullptr);
        EXPECT_EQ(debugMode, c.debug != nullptr);
    }
    // A marker inside Resources is not one.
    fs::remove_all(install() / "cheat.txt");
    // Written in the current directory itself, so a lookup relative to the current folder would
    // find it.
    fWriteFile(install() / "Resources/cheat.txt", "");
    readMarkers();
    EXPECT_FALSE(cheatMode);
    // Both flags are globals, so they are left off for the tests that run after this one.
    cheatMode = debugMode = false;
}

TEST_F(SwitchesTest, ExitLinkOpensOnlyTheFilesThatExist) {
    struct CASE {
        const char* what;
        bool url, program;
        std::vector<std::string> opened;
    };
    // weakly_canonical gives the absolute form of the temporary path, so the expected strings
    // compare directly with what exitLink passes to the platform.
    const std::string folder = fs::weakly_canonical(install()).string();
    // Each case names which of the two files exist and the exact paths exitLink must open, in
    // order.
    const CASE cases[] = {
        {"neither", false, false, {}},
        {"shortcut only", true, false, {folder + "/play.url"}},
        {"program only", false, true, {folder + "/fscommand/runvo.exe"}},
        {"both, shortcut first", true, true, {folder + "/play.url", folder + "/fscommand/runvo.exe"}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // fscommand is removed whole. fWriteFile recreates it with runvo.exe only when the case
        // wants the program.
        fs::remove_all(install() / "play.url");
        fs::remove_all(install() / "fscommand");
        if (c.url) fWriteFile(install() / "play.url", "[InternetShortcut]\nURL=https://example.org/\n");
        if (c.program) fWriteFile(install() / "fscommand/runvo.exe", "");
        // Cleared so only this call's opens are compared.
        headless.platform.shellOpened.clear();
        exitLink();
        EXPECT_EQ(headless.platform.shellOpened, c.opened);
    }
    // A folder of that name is no shortcut to open.
    fs::remove_all(install() / "play.url");
    fs::create_directory(install() / "play.url");
    headless.platform.shellOpened.clear();
    exitLink();
    // fscommand is left over from the last case, which made the program, so runvo.exe alone is
    // expected.
    EXPECT_EQ(headless.platform.shellOpened, std::vector<std::string>{folder + "/fscommand/runvo.exe"});
}

// Sandbox on opens everything in memory and writes nothing; off brings back exactly
// what was last saved.
TEST_F(SwitchesTest, SandboxRoundTrip) {
    // The argument to toggleSandbox decides whether both modes' tables are reloaded; only the last
    // two checks differ between the passes.
    for (bool bothModes : {true, false}) {
        SCOPED_TRACE(bothModes ? "both modes" : "game mode only");
        // Each pass rebuilds and saves the same data from scratch.
        resetState();
        numberOfPlayers = 2;
        players[0].name = u"Ann";
        players[0].money = 300;
        players[1].name = u"Bob";
        // Money 300 is the saved value the sandbox must later give back.
        savePlayers();
        // Mode 0 and mode 1 fields are each set and saved with gameMode switched to match, giving
        // known values on disk to compare after the sandbox closes.
        gameMode = 0;
        setLevelField(0, 0, FIELD_RESULT, 4);
        setLevelField(0, 0, FIELD_SCORE, 30);
        saveLevelsInfo();
        gameMode = 1;
        setLevelField(1, 0, FIELD_RESULT, 3);
        saveLevelsInfo();
        // A copy of the players file as saved, to show later that nothing written in sandbox mode
        // reaches it.
        const std::string playersText = fReadFile(playersFile());

        toggleSandbox(bothModes);
        ASSERT_TRUE(sandboxMode);
        EXPECT_EQ(levelsInfo[0][1][57], (FRAME_RECORD{2, 1, 1, 1, 0}));
        EXPECT_EQ(levelsInfo[1][0][0], (FRAME_RECORD{2, 1, 1, 1, 0}));
        // Money is changed and both save paths are called; the file must still match the copy
        // taken before, byte for byte.
        players[0].money = 5;
        saveLevelsInfo();
        saveMoneyAndBonuses(0);
        EXPECT_EQ(fReadFile(playersFile()), playersText);

        // A second call with the same argument switches the sandbox off and reloads from disk.
        toggleSandbox(bothModes);
        EXPECT_FALSE(sandboxMode);
        // Money is back to the saved 300, not the 5 set in the sandbox. Mode 1's saved result 3
        // returns, and record 57 is back to 0.
        EXPECT_EQ(players[0].money, 300);
        EXPECT_EQ(getLevelField(1, 0, FIELD_RESULT, 1), 3);
        EXPECT_EQ(getLevelField(1, 57, FIELD_RESULT, 1), 0);
        // The junior table comes back from disk only when both modes are reloaded.
        EXPECT_EQ(getLevelField(0, 0, FIELD_SCORE, 0), bothModes ? 30 : 1);
        // Without the full reload mode 0 keeps its in-memory values, hence 1 and 2 where a full
        // reload gives 30 and 0.
        EXPECT_EQ(getLevelField(1, 57, FIELD_RESULT, 0), bothModes ? 0 : 2);
    }
}
