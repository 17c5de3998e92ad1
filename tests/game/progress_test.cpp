/*
 * Tests the progress store: tables of 120 level records indexed as
 * levelsInfo[mode][slot][level][field], their XML save files, pack totals and openings, and the
 * launch counter. The tests treat record index 0 as the result, 1 and 2 as the first two balls
 * (specialCards1 and specialCards2 in the files), 3 as the running score and 4 as the third ball,
 * which is kept only for a tenth frame. Loading reads each player's file for one mode into a
 * cleared table, clamps values no frame can hold and opens the current player's first level.
 * Saving writes one file per player of the game mode plus the players file, unless sandboxMode is
 * set. Pack totals and openings read the current player's table in gameMode, with pack goals taken
 * from the loaded texts.
 */
#include <filesystem>

#include <pugixml.hpp>

#include "game/level/BOWLING.h"
#include "game/shell/PACK_RULES.h"
#include "game/shell/TEXTS.h"
#include "store_fixture.h"

namespace fs = std::filesystem;
using test_support::fReadFile;
using test_support::fWriteFile;

namespace {
// Writes all FRAME_FIELDS entries of one record through setLevelField, so out-of-range arguments
// are ignored as they are for a single field; mode -1 stands for gameMode.
void setFrame(int32_t slot, int32_t level, FRAME_RECORD record, int32_t mode = -1) {
    for (int32_t field = 0; field < FRAME_FIELDS; ++field) setLevelField(slot, level, field, record[field], mode);
}

// Frames 1..count of a pack completed, each a strike, running totals 30, 60, ...
void playPack(int32_t slot, int32_t pack, int32_t count, int32_t mode = -1) {
    // Level index is pack * 10 + frame, so pack 2 covers levels 20 to 29. With count 10 the last
    // frame's running total is 30 * 10 = 300, and only that frame gets a third ball.
    for (int32_t frame = 0; frame < count; ++frame)
        setFrame(slot, pack * 10 + frame, {4, 10, 0, 30 * (frame + 1), frame == 9 ? 10 : 0}, mode);
}
}  // namespace

// Mode 1 adds "_p" before the extension, and the slot number is part of the name.
TEST_F(StoreTest, ProgressFileNames) {
    const std::tuple<int32_t, int32_t, const char*> cases[] = {
        {0, 0, "player0.xml"}, {0, 1, "player0_p.xml"}, {1, 1, "player1_p.xml"}, {4, 0, "player4.xml"}};
    for (const auto& [slot, mode, name] : cases) EXPECT_EQ(progressFilePath(slot, mode), (saves() / name).string());
    EXPECT_EQ(statisticsFilePath(), (temp.fPath() / "Pinvale/Statistics/statistics.xml").string());
}

// Only the mode-1 files of slots below numberOfPlayers are read, so player0.xml, a junior file,
// must have no effect on either table.
TEST_F(StoreTest, LoadLevelsInfoReadsEachSlotsFileOfTheMode) {
    numberOfPlayers = 2;
    currentPlayer = 0;
    fWriteFile(saves() / "player1_p.xml",
               "<info levelsNumber=\"120\">"
               "<level id=\"9\" result=\"4\" specialCards1=\"10\" specialCards2=\"0\" score=\"30\" specialCards3=\"0\"/>"
               "<level id=\"19\" result=\"3\" specialCards1=\"7\" specialCards2=\"3\" score=\"200\" specialCards3=\"8\"/>"
               "<level id=\"5\" result=\"2\" specialCards1=\"4\" score=\"70\" specialCards3=\"9\"/>"
               "<level id=\"120\" result=\"4\" score=\"1\"/><level id=\"-1\" result=\"4\"/><level result=\"4\"/>"
               "<level id=\"6\" result=\"x\" score=\"12\"/>"
               "<level id=\"7\" result=\"9\" score=\"13\"/><level id=\"8\" result=\"-1\" score=\"14\"/>"
               "</info>");
    fWriteFile(saves() / "player0.xml", "<info><level id=\"0\" result=\"4\" score=\"30\"/></info>");
    setFrame(1, 50, {4, 4, 4, 4, 4}, 1);  // stale values are cleared by the load
    // Loading mode 1 for two players reads player1_p.xml; player0_p.xml does not exist, and slot 0
    // still ends with an empty mode-1 table.
    loadLevelsInfo(1);
    // Level 9 is a tenth frame, so its specialCards3 of 0 is kept as read; level 19 is also a
    // tenth frame, so its 8 survives. Results "x", 9 and -1 all become 0, yet the score attribute
    // of those levels is still stored.
    const std::tuple<int32_t, FRAME_RECORD> expected[] = {
        {9, {4, 10, 0, 30, 0}},
        {19, {3, 7, 3, 200, 8}},
        {5, {2, 4, 0, 70, 0}},  // missing attributes read 0; ball 3 only in a tenth frame
        {6, {0, 0, 0, 12, 0}},
        {7, {0, 0, 0, 13, 0}},  // a result no frame can have counts as locked
        {8, {0, 0, 0, 14, 0}},
        {50, {0, 0, 0, 0, 0}},
        {0, {0, 0, 0, 0, 0}},  // an id of 120 or -1 or none lands nowhere
        {119, {0, 0, 0, 0, 0}},
    };
    // Checks every field of slot 1 in the mode-1 table against the records above.
    for (const auto& [level, record] : expected) {
        SCOPED_TRACE(level);
        for (int32_t field = 0; field < FRAME_FIELDS; ++field) EXPECT_EQ(getLevelField(1, level, field, 1), record[field]);
    }
    // Score 30 for level 0 sits only in player0.xml, so it reads 0 here.
    EXPECT_EQ(getLevelField(0, 0, FIELD_SCORE, 0), 0) << "the junior table was not read";
    EXPECT_EQ(getLevelField(0, 0, FIELD_RESULT, 0), 1) << "the first level opens in the game mode's table";
    EXPECT_EQ(getLevelField(0, 0, FIELD_RESULT, 1), 0);
    // The START and END log lines bracket a load that went through to the end.
    EXPECT_TRUE(log.fContains("\nSTART - loadLevelsInfo()"));
    EXPECT_TRUE(log.fContains("\nEND - loadLevelsInfo()"));
}

// Balls and totals no frame can produce are clamped when read (with a log line),
// so a finished pack's running totals stay between 0 and 300 and no total below
// -1 (not worked out yet) reaches the saved file.
TEST_F(StoreTest, BallsAndScoresOutsideWhatAFrameCanHoldAreClamped) {
    numberOfPlayers = 1;
    std::string file = "<info>";
    // Every level of pack 0 gets values beyond any frame: the first ball at INT32_MAX, the second
    // at INT32_MIN and the third at a number wider than 32 bits. Levels 0 to 8 get score INT32_MIN
    // and level 9 gets INT32_MAX.
    for (int32_t level = 0; level < 10; ++level)
        file += "<level id=\"" + std::to_string(level) +
                "\" result=\"4\" specialCards1=\"2147483647\" specialCards2=\"-2147483648\" score=\"" +
                (level == 9 ? "2147483647" : "-2147483648") + "\" specialCards3=\"99999999999\"/>";
    file += "</info>";
    fWriteFile(saves() / "player0.xml", file);
    loadLevelsInfo(0);
    for (int32_t level = 0; level < 10; ++level) {
        SCOPED_TRACE(level);
        // The balls clamp into -1 to 10, so INT32_MAX gives 10 and INT32_MIN gives -1.
        EXPECT_EQ(getLevelField(0, level, FIELD_BALL1, 0), 10);
        EXPECT_EQ(getLevelField(0, level, FIELD_BALL2, 0), -1);
        // Score INT32_MIN clamps to -1 and INT32_MAX to 300. The third ball reads 10 only on level
        // 9, the tenth frame, even though the attribute was present on every level.
        EXPECT_EQ(getLevelField(0, level, FIELD_SCORE, 0), level == 9 ? 300 : -1);
        EXPECT_EQ(getLevelField(0, level, FIELD_BALL3, 0), level == 9 ? 10 : 0);
    }
    EXPECT_TRUE(log.fContains("level 0 specialCards1 2147483647 is outside -1-10; 10 used"));
    EXPECT_TRUE(log.fContains("level 9 score 2147483647 is outside -1-300; 300 used"));
    // The pack total reads 300 from the completed tenth frame, whatever the earlier frames hold.
    EXPECT_EQ(getPackTotalOf(0, 0, 0), 300);

    // After running totals are recomputed over slot 0's mode-0 table, every frame's score lies
    // within 0 to 300.
    recomputeRunningTotals(levelsInfo[0][0], 0);
    for (int32_t level = 0; level < 10; ++level) {
        EXPECT_GE(getLevelField(0, level, FIELD_SCORE, 0), 0);
        EXPECT_LE(getLevelField(0, level, FIELD_SCORE, 0), 300);
    }
    levelsInfo[0][0][0] = {4, 10, 0, 30, 0};  // the first frame as the game stores it
    // The save must not write back any of the out-of-range numbers from the file. A saved score
    // starting with "-2" or a first ball starting with "2" could only come from an unclamped
    // value.
    saveLevelsInfo();
    const std::string saved = fReadFile(saves() / "player0.xml");
    EXPECT_EQ(saved.find("score=\"-2"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("specialCards1=\"2"), std::string::npos) << saved;
}

TEST_F(StoreTest, FirstLevelOpensOnlyInTheGameMode) {
    numberOfPlayers = 2;
    currentPlayer = 1;
    gameMode = 0;
    // Only slot 1, the current player, gets level 0 opened, and only in mode 0, the gameMode in
    // effect at the load.
    loadLevelsInfo(0);
    loadLevelsInfo(1);
    EXPECT_EQ(getLevelField(1, 0, FIELD_RESULT, 0), 1);
    EXPECT_EQ(getLevelField(1, 0, FIELD_RESULT, 1), 0) << "professional stays locked until that mode is chosen";
    EXPECT_EQ(getLevelField(0, 0, FIELD_RESULT, 0), 0) << "only the current player";
    gameMode = 1;
    // A mode of -1 loads gameMode, now 1, which opens slot 1's level 0 in the professional table.
    loadLevelsInfo(-1);
    EXPECT_EQ(getLevelField(1, 0, FIELD_RESULT, 1), 1);
}

TEST_F(StoreTest, LoadLevelsInfoWithoutPlayersChangesNothing) {
    // numberOfPlayers is not set in this test. The load leaves slot 0's record in place and never
    // reaches its END log line.
    setFrame(0, 3, {2, 1, 1, 1, 0}, 0);
    loadLevelsInfo(0);
    EXPECT_EQ(getLevelField(0, 3, FIELD_RESULT, 0), 2);
    EXPECT_FALSE(log.fContains("END - loadLevelsInfo()"));
}

TEST_F(StoreTest, SaveLevelsInfoWritesEveryPlayerOfTheGameMode) {
    for (int32_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        // Empties the saves folder at the start of each pass, so the listing shows only this
        // mode's files.
        for (const auto& name : savesListing()) fs::remove(saves() / name);
        numberOfPlayers = 2;
        gameMode = mode;
        playPack(1, 0, 10);
        setFrame(0, 119, {3, 9, 1, 250, 7});
        saveLevelsInfo();
        const std::string suffix = mode == 1 ? "_p" : "";
        // The listing holds exactly one file per player of the mode, with the "_p" suffix in mode
        // 1.
        EXPECT_EQ(savesListing(), (std::vector<std::string>{"player0" + suffix + ".xml", "player1" + suffix + ".xml"}));
        for (int32_t slot : {0, 1}) {
            pugi::xml_document document;
            ASSERT_TRUE(document.load_file(progressFilePath(slot, mode).c_str()));
            pugi::xml_node info = document.child("info");
            EXPECT_EQ(info.attribute("levelsNumber").as_int(), 120);
            // A row is written for each of the 120 levels, including levels never played, whose
            // records are all zero.
            EXPECT_EQ(std::distance(info.children("level").begin(), info.children("level").end()), 120);
        }
        const std::string text = fReadFile(progressFilePath(0, mode));
        // The exact layout is fixed: an XML declaration, tab-indented level rows, and a space
        // before "/>". Level 0 is not a tenth frame, so its row has no specialCards3 attribute.
        EXPECT_EQ(text.rfind("<?xml version=\"1.0\"?>\n<info levelsNumber=\"120\">\n\t<level id=\"0\" result=\"0\" "
                             "specialCards1=\"0\" specialCards2=\"0\" score=\"0\" />\n",
                             0),
                  0u)
            << text;
        // Level 119, the tenth frame of pack 11, is written with specialCards3.
        EXPECT_NE(text.find("<level id=\"119\" result=\"3\" specialCards1=\"9\" specialCards2=\"1\" score=\"250\" "
                            "specialCards3=\"7\" />"),
                  std::string::npos);
        // Read back into a cleared table.
        clearMode(mode);
        // Round trip: pack 0 of slot 1 again totals 300, and the third ball of level 119 survives.
        loadLevelsInfo(mode);
        EXPECT_EQ(getPackTotalOf(1, mode, 0), 300);
        EXPECT_EQ(getLevelField(0, 119, FIELD_BALL3, mode), 7);
        clearMode(mode);
    }
}

TEST_F(StoreTest, SaveLevelsInfoSkipsNegativeResultsAndSavesMoney) {
    numberOfPlayers = 1;
    players[0].money = 10;
    savePlayers();
    players[0].money = 4321;
    // A level whose result is negative is left out of the saved file.
    setLevelField(0, 7, FIELD_RESULT, -1);
    // The progress save also rewrites the players file, so the later loadPlayers sees 4321 rather
    // than the 10 saved first.
    saveLevelsInfo();
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(progressFilePath(0, 0).c_str()));
    // 120 levels minus the one skipped level 7 leave 119 rows.
    EXPECT_EQ(std::distance(document.child("info").children("level").begin(), document.child("info").children("level").end()),
              119);
    EXPECT_FALSE(document.child("info").find_child_by_attribute("level", "id", "7"));
    players[0].money = 0;
    loadPlayers();
    EXPECT_EQ(players[0].money, 4321);
}

TEST_F(StoreTest, SandboxProgressNeverReachesTheFiles) {
    numberOfPlayers = 1;
    savePlayers();
    playPack(0, 0, 3);
    saveLevelsInfo();
    const std::string progress = fReadFile(progressFilePath(0, 0));
    const std::string playersText = fReadFile(playersFile());
    // From here on, neither the progress files nor the players file may change, and no mode-1 file
    // may appear.
    sandboxMode = true;
    playPack(0, 0, 10);
    players[0].money = 99999;
    saveLevelsInfo();
    EXPECT_EQ(fReadFile(progressFilePath(0, 0)), progress);
    EXPECT_EQ(fReadFile(playersFile()), playersText);
    EXPECT_FALSE(fs::exists(progressFilePath(0, 1)));
    const std::string& text = log.fText();
    // Searches for a second START line past the first one. None is found, so the save in sandbox
    // mode stops before it logs START.
    EXPECT_EQ(text.find("START - saveLevelsInfo()", text.find("START - saveLevelsInfo()") + 1), std::string::npos)
        << "only the save before the sandbox";
}

TEST_F(StoreTest, UnreadableProgressFileIsKeptAsideBeforeItIsOverwritten) {
    numberOfPlayers = 1;
    // The text is cut off inside an attribute name, so it does not parse.
    const std::string broken = "<info levelsNumber=\"120\"><level id=\"0\" result=\"4\" score=\"30\"/><level id=\"1\" res";
    fWriteFile(saves() / "player0.xml", broken);
    loadLevelsInfo(0);
    // The score of 30 in the broken file is not taken, and level 0 is opened as it would be with
    // no file.
    EXPECT_EQ(getLevelField(0, 0, FIELD_RESULT, 0), 1) << "an unreadable file counts as empty";
    EXPECT_EQ(getLevelField(0, 0, FIELD_SCORE, 0), 0);
    saveLevelsInfo();
    // Before writing, the save copies the broken bytes unchanged to a ".unreadable" file beside
    // the original, then writes a file that parses.
    EXPECT_EQ(fReadFile(saves() / "player0.xml.unreadable"), broken);
    pugi::xml_document document;
    EXPECT_TRUE(document.load_file(progressFilePath(0, 0).c_str()));
}

TEST_F(StoreTest, InterruptedProgressSaveLeavesTheOldFileIntact) {
    numberOfPlayers = 1;
    playPack(0, 0, 2);
    saveLevelsInfo();
    const std::string before = fReadFile(progressFilePath(0, 0));
    playPack(0, 0, 10);
    // Makes the next save fail partway through.
    setSaveFaultForTesting(100);
    saveLevelsInfo();
    // The failed save leaves the old file byte for byte, and no extra file remains in the saves
    // folder.
    EXPECT_EQ(fReadFile(progressFilePath(0, 0)), before);
    EXPECT_EQ(savesListing(), std::vector<std::string>{"player0.xml"});
}

// launchNumber takes the count stored in the file before this launch, and the file then holds that
// count plus one.
TEST_F(StoreTest, CountLaunch) {
    const fs::path file = temp.fPath() / "Pinvale/Statistics/statistics.xml";
    struct CASE {
        const char* what;
        const char* before;  // nullptr: no file
        int32_t launch;
        int32_t after;
    };
    const CASE cases[] = {
        {"first launch", nullptr, 0, 1},
        {"second launch", "<statistics sessionNumber=\"1\"/>", 1, 2},
        {"later launch", "<statistics sessionNumber=\"41\"/>", 41, 42},
        {"zero in the file", "<statistics sessionNumber=\"0\"/>", 0, 1},
        {"negative count", "<statistics sessionNumber=\"-8\"/>", 0, 1},
        {"not a number", "<statistics sessionNumber=\"many\"/>", 0, 1},
        {"no attribute", "<statistics/>", 0, 1},
        // The counter stays at its largest value instead of wrapping to a negative one.
        {"largest count", "<statistics sessionNumber=\"2147483647\"/>", INT32_MAX, INT32_MAX},
        {"beyond the largest count", "<statistics sessionNumber=\"99999999999\"/>", INT32_MAX, INT32_MAX},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file);
        if (c.before) fWriteFile(file, c.before);
        // A missing file, an unreadable number, zero or a negative count all give launch 0 and a
        // stored 1. At INT32_MAX both stay at INT32_MAX.
        countLaunch();
        EXPECT_EQ(launchNumber, c.launch);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file(file.c_str()));
        EXPECT_EQ(document.child("statistics").attribute("sessionNumber").as_int(), c.after);
        // Under pugixml's default parse the declaration is not a node, so a count of one means the
        // statistics element is the only top-level node.
        EXPECT_EQ(std::distance(document.children().begin(), document.children().end()), 1);
    }
    // Two launches in a row from nothing: 0 then 1, the file at 1 then 2.
    fs::remove(file);
    countLaunch();
    EXPECT_EQ(launchNumber, 0);
    countLaunch();
    EXPECT_EQ(launchNumber, 1);
    // The file is written with pugixml's layout: a declaration line, then the element with a space
    // before "/>".
    EXPECT_EQ(fReadFile(file), "<?xml version=\"1.0\"?>\n<statistics sessionNumber=\"2\" />\n");

    // A truncated element makes the file unreadable. The count starts again at 0, and the old text
    // is kept aside as ".unreadable".
    fWriteFile(file, "<statistics sessionNumber=\"7\"");
    countLaunch();
    EXPECT_EQ(launchNumber, 0);
    EXPECT_EQ(fReadFile(file.string() + ".unreadable"), "<statistics sessionNumber=\"7\"");
}

TEST_F(StoreTest, ClearModeAndClearSlot) {
    numberOfPlayers = 3;
    for (int32_t mode : {0, 1})
        for (int32_t slot = 0; slot < MAX_PLAYERS; ++slot) playPack(slot, 11, 10, mode);
    // Clears only slot 1's junior table.
    clearSlot(1);
    EXPECT_EQ(getPackTotalOf(1, 0, 11), 0);
    EXPECT_EQ(getPackTotalOf(1, 1, 11), 300) << "clear slot leaves the professional table";
    EXPECT_EQ(getPackTotalOf(0, 0, 11), 300);
    // Clears the professional table of slots 0 to 2 only, the first numberOfPlayers slots.
    clearMode(1);
    for (int32_t slot = 0; slot < 3; ++slot) EXPECT_EQ(getPackTotalOf(slot, 1, 11), 0);
    EXPECT_EQ(getPackTotalOf(3, 1, 11), 300) << "slots beyond numberOfPlayers are left alone";
    EXPECT_EQ(getPackTotalOf(0, 0, 11), 300);
    // Out-of-range modes and slots are passed with nothing asserted afterwards; these calls only
    // need to return.
    clearMode(2);
    clearSlot(-1);
    clearSlot(5);
}

TEST_F(StoreTest, FieldAccessOutsideTheTable) {
    numberOfPlayers = 5;
    struct CASE {
        int32_t slot, level, field, mode;
    };
    // Each case puts exactly one index outside its range: slot 0 to 4, level 0 to 119, field 0 to
    // 4, mode 0 or 1 (with -1 meaning gameMode).
    const CASE outside[] = {{-1, 0, 0, 0}, {5, 0, 0, 0}, {0, -1, 0, 0}, {0, 120, 0, 0},
                            {0, 0, -1, 0}, {0, 0, 5, 0}, {0, 0, 0, 2},  {0, 0, 0, -2}};
    for (const CASE& c : outside) {
        setLevelField(c.slot, c.level, c.field, 77, c.mode);
        EXPECT_EQ(getLevelField(c.slot, c.level, c.field, c.mode), 0);
    }
    // A write outside the table is dropped, so the whole table still equals a value-initialized
    // one.
    EXPECT_EQ(levelsInfo, LEVELS_TABLE{}) << "nothing was written anywhere";
    gameMode = 1;
    setLevelField(4, 119, FIELD_BALL3, 9);
    EXPECT_EQ(levelsInfo[1][4][119][4], 9) << "mode -1 is gameMode";
    EXPECT_EQ(getLevelField(4, 119, FIELD_BALL3, 1), 9);
    EXPECT_EQ(getLevelField(4, 119, FIELD_BALL3, 0), 0);
}

TEST_F(StoreTest, IsLevelOpenFollowsTheCurrentPlayerInTheGameMode) {
    numberOfPlayers = 2;
    currentPlayer = 1;
    setLevelField(1, 12, FIELD_RESULT, 1, 0);
    setLevelField(0, 13, FIELD_RESULT, 4, 0);
    setLevelField(1, 14, FIELD_RESULT, 3, 1);
    // Openness is read from currentPlayer's table in gameMode. Result 1 opens level 12; level 13
    // is open only for slot 0, and level 14 only in mode 1.
    EXPECT_TRUE(isLevelOpen(12));
    EXPECT_FALSE(isLevelOpen(13));
    EXPECT_FALSE(isLevelOpen(14));
    // A level beyond 119 is never open.
    EXPECT_FALSE(isLevelOpen(200));
    gameMode = 1;
    EXPECT_TRUE(isLevelOpen(14));
}

TEST_F(StoreTest, PackTotals) {
    numberOfPlayers = 1;
    struct CASE {
        const char* what;
        std::vector<FRAME_RECORD> frames;  // frames 1.. of pack 2
        int32_t total;
    };
    // The total is the running score of the last frame in the unbroken run of frames from the
    // first with a result above 1. A frame with result 1 ends the run, as in the gap case (30). A
    // completed tenth frame gives its own score (123) even when the run ended at frame 1.
    const CASE cases[] = {
        {"nothing played", {}, 0},
        {"open first frame only", {{1, 0, 0, 0, 0}}, 0},
        {"four frames", {{4, 10, 0, 30, 0}, {3, 5, 5, 50, 0}, {2, 3, 4, 57, 0}, {4, 10, 0, 77, 0}}, 77},
        {"a gap stops the count", {{4, 10, 0, 30, 0}, {1, 0, 0, 0, 0}, {2, 3, 4, 57, 0}}, 30},
        {"tenth frame wins",
         {{1, 0, 0, 0, 0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {4, 10, 10, 123, 10}},
         123},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        clearMode(0);
        for (size_t frame = 0; frame < c.frames.size(); ++frame) setFrame(0, 20 + int32_t(frame), c.frames[frame]);
        // getPackTotal reads the current player in gameMode; here it matches getPackTotalOf for
        // slot 0 and mode 0.
        EXPECT_EQ(getPackTotal(2), c.total);
        EXPECT_EQ(getPackTotalOf(0, 0, 2), c.total);
        EXPECT_EQ(getPackTotal(1), 0);
    }
    // Packs outside 0 to 11 total 0.
    EXPECT_EQ(getPackTotal(-1), 0);
    EXPECT_EQ(getPackTotal(12), 0);
}

TEST_F(StoreTest, PacksWith300) {
    numberOfPlayers = 2;
    currentPlayer = 1;
    playPack(1, 0, 10);
    playPack(1, 5, 10);
    // Pack 7 stops at frame 9, whose total is 270.
    playPack(1, 7, 9);                          // 270 and no tenth frame
    playPack(0, 3, 10);                         // another player
    playPack(1, 4, 10, 1);                      // another mode
    // Level 99 is the tenth frame of pack 9. Its 300 does not count here because frame 1 of that
    // pack was never completed.
    setFrame(1, 99, {4, 10, 10, 300, 10});      // a 300 without a completed first frame
    // Counts only slot 1's junior packs with a total of 300: packs 0 and 5.
    EXPECT_EQ(packsWith300(), 2);
    gameMode = 1;
    EXPECT_EQ(packsWith300(), 1);
}

// Packs open through the goal of the pack before them; totals count open packs only.
class PackOpenTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Moves into the temporary folder so that loadTexts finds texts/texts.xml under it.
        fs::current_path(temp.fPath());
        fWriteFile(temp.fPath() / "texts/texts.xml",
                   "<texts><junior_pack1_goal text=\"100\"/><junior_pack2_goal text=\"200\"/>"
                   "<professional_pack1_goal text=\"250\"/></texts>");
        loadTexts();
        numberOfPlayers = 2;
        currentPlayer = 0;
    }
    void TearDown() override {
        // Drops the loaded texts so that later tests do not see these goals.
        textsDocument.reset();
        StoreTest::TearDown();
    }
};

TEST_F(PackOpenTest, PackOpensWhenThePreviousPackReachesItsGoal) {
    struct CASE {
        const char* what;
        int32_t mode;
        int32_t tenthScore;  // 0: tenth frame of pack 1 not completed
        bool opens;
    };
    const CASE cases[] = {
        {"below the junior goal", 0, 99, false},
        {"at the junior goal", 0, 100, true},
        {"tenth frame not played", 0, 0, false},
        {"professional goal is higher", 1, 200, false},
        {"at the professional goal", 1, 250, true},
    };
    // Pack 1 opens once pack 0's tenth-frame total reaches the goal of the mode: 100 in junior
    // from junior_pack1_goal and 250 in professional. So 200 is not enough in professional.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        clearMode(0);
        clearMode(1);
        gameMode = c.mode;
        setFrame(0, 0, {2, 1, 1, 1, 0});
        if (c.tenthScore) setFrame(0, 9, {2, 1, 1, c.tenthScore, 1});
        // Pack 0's openness follows level 0's result in the game mode.
        EXPECT_TRUE(isPackOpen(0) == (getLevelField(0, 0, FIELD_RESULT) > 0));
        EXPECT_EQ(isPackOpen(1), c.opens);
        // Asking isPackOpen(1) writes result 1 into level 10, the first level of pack 1, in the
        // game mode's table only.
        EXPECT_EQ(getLevelField(0, 10, FIELD_RESULT), c.opens ? 1 : 0) << "the opening is kept in the table";
        EXPECT_EQ(getLevelField(0, 10, FIELD_RESULT, 1 - c.mode), 0);
        // Pack 1 has no frames played, so pack 2 stays shut.
        EXPECT_FALSE(isPackOpen(2));
    }
    EXPECT_FALSE(isPackOpen(-1));
    EXPECT_FALSE(isPackOpen(12));
}

TEST_F(PackOpenTest, TotalScoreSumsOpenPacks) {
    gameMode = 0;
    playPack(0, 0, 10);                     // 300, pack 1 opens (goal 100)
    playPack(0, 1, 4);                      // 120
    playPack(0, 0, 10, 1);                  // professional totals of the same player
    playPack(0, 5, 2, 1);
    playPack(1, 0, 5);                      // another player: 150
    // In junior, packs 0 (300) and 1 (4 strikes, 120) are open, which gives 420. Slot 1's 150
    // belongs to another player.
    EXPECT_EQ(getTotalScore(), 420);
    EXPECT_EQ(getTotalScore(0), 420);
    // In mode 1, pack 0 gives 300. Pack 5's 60 is left out because pack 5 is not open in junior,
    // the game mode.
    EXPECT_EQ(getTotalScore(1), 300) << "professional totals, openness judged in the game mode";
    EXPECT_EQ(getTotalScoreOfSlot(1), 150);
    // A slot outside the table totals 0.
    EXPECT_EQ(getTotalScoreOfSlot(7), 0);
}

TEST_F(StoreTest, OpenAllLevels) {
    numberOfPlayers = 2;
    playPack(0, 3, 10, 1);
    setFrame(3, 0, {4, 9, 9, 9, 9}, 0);
    // Every level of both modes for slots below numberOfPlayers becomes {2, 1, 1, 1, 0}. This
    // overwrites what was played: level 39, the tenth frame of pack 3, loses its strikes.
    openAllLevels();
    for (int32_t mode : {0, 1})
        for (int32_t slot : {0, 1})
            for (int32_t level : {0, 39, 119}) EXPECT_EQ(levelsInfo[mode][slot][level], (FRAME_RECORD{2, 1, 1, 1, 0}));
    EXPECT_EQ(levelsInfo[0][3][0], (FRAME_RECORD{4, 9, 9, 9, 9})) << "slots beyond numberOfPlayers untouched";
}
