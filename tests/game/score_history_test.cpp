// The score history file on its own: its bound, damaged files, values no play can
// have, sandbox mode, and a writer killed in the middle of its appends. Frames
// played into it through the level scene are in level_scene_frames_test.cpp.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include <pugixml.hpp>

#include "game/shell/SCORE_HISTORY.h"
#include "level_model_fixture.h"

namespace fs = std::filesystem;
using test_support::fReadFile;
using test_support::fWriteFile;

namespace {

HISTORY_RECORD fRecord(int32_t seconds) {
    HISTORY_RECORD record;
    record.when = "2026-01-02 03:04:05";
    record.pack = 1 + seconds % 12;
    record.frame = 1 + seconds % 10;
    record.ball1 = 3;
    record.ball2 = 4;
    record.result = 2;
    record.pins = 7;
    record.money = 120;
    record.seconds = seconds;
    return record;
}

// A history file of count records whose seconds run from first upwards.
std::string fHistoryXml(int32_t first, int32_t count) {
    std::string xml = "<?xml version=\"1.0\"?>\n<history>\n";
    for (int32_t i = first; i < first + count; ++i)
        xml += "\t<play at=\"2026-01-02 03:04:05\" pack=\"2\" frame=\"3\" bonus=\"0\" balls=\"3 4 -1\" result=\"2\" "
               "pins=\"7\" money=\"120\" seconds=\"" + std::to_string(i) + "\" />\n";
    return xml + "</history>\n";
}

class ScoreHistoryTest : public LevelModelTest {
protected:
    std::vector<HISTORY_RECORD> fLoad(int32_t slot = 0, int32_t mode = 0, SAVE_READ expected = SAVE_LOADED) {
        std::vector<HISTORY_RECORD> records;
        EXPECT_EQ(loadHistory(slot, mode, records), expected);
        return records;
    }
};

}  // namespace

TEST_F(ScoreHistoryTest, RecordsComeBackAsWrittenPerPlayerAndMode) {
    const HISTORY_RECORD tenth{"2026-05-06 07:08:09", 12, 10, 2, 10, 10, 7, 2, 7, 450, 95};
    ASSERT_TRUE(appendHistory(0, 0, fRecord(1)));
    ASSERT_TRUE(appendHistory(0, 0, tenth));
    ASSERT_TRUE(appendHistory(0, 1, fRecord(3)));
    ASSERT_TRUE(appendHistory(2, 0, fRecord(4)));
    EXPECT_EQ(fLoad(0, 0), (std::vector<HISTORY_RECORD>{fRecord(1), tenth}));
    EXPECT_EQ(fLoad(0, 1), (std::vector<HISTORY_RECORD>{fRecord(3)}));
    EXPECT_EQ(fLoad(2, 0), (std::vector<HISTORY_RECORD>{fRecord(4)}));
    EXPECT_TRUE(fLoad(1, 0, SAVE_MISSING).empty());
    EXPECT_EQ(historyFilePath(0, 1), userFolder + "/Saves/player0_p_history.xml");
    EXPECT_EQ(historyFilePath(3, 0), userFolder + "/Saves/player3_history.xml");
}

// The newest records are kept: appending to a full history drops the oldest, and a
// longer file (written by hand) reads as its newest records.
TEST_F(ScoreHistoryTest, HistoryKeepsTheNewestFiveThousandRecords) {
    const fs::path path = historyFilePath(0, 0);
    fWriteFile(path, fHistoryXml(0, 5000));
    ASSERT_TRUE(appendHistory(0, 0, fRecord(5000)));
    ASSERT_TRUE(appendHistory(0, 0, fRecord(5001)));
    std::vector<HISTORY_RECORD> records = fLoad();
    ASSERT_EQ(records.size(), 5000u);
    EXPECT_EQ(records.front().seconds, 2);
    EXPECT_EQ(records[records.size() - 2].seconds, 5000);
    EXPECT_EQ(records.back(), fRecord(5001));
    EXPECT_LE(fs::file_size(path), HISTORY_SIZE_LIMIT) << "a full history stays within the size it is read with";

    fWriteFile(path, fHistoryXml(100, 5050));
    records = fLoad();
    ASSERT_EQ(records.size(), 5000u);
    EXPECT_EQ(records.front().seconds, 150);
    EXPECT_EQ(records.back().seconds, 5149);
}

// A damaged history reads as empty with a log line; the next frame keeps the old
// file aside unchanged and begins a new history, and play goes on.
TEST_F(ScoreHistoryTest, DamagedHistoryIsKeptAsideAndANewOneBegun) {
    std::string deep = "<history>";
    for (int i = 0; i < 40; ++i) deep += "<a>";
    struct CASE {
        const char* what;
        std::string content;
    } cases[] = {
        {"cut off", fHistoryXml(0, 3).substr(0, 150)},
        {"not XML", "\x01\x02 garbage"},
        {"too deep", deep},
        {"too large", fHistoryXml(0, 12000)},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(temp.fPath() / "Saves");
        fs::create_directories(temp.fPath() / "Saves");
        const fs::path path = historyFilePath(0, 1);
        fWriteFile(path, c.content);
        EXPECT_TRUE(fLoad(0, 1, SAVE_UNREADABLE).empty());
        EXPECT_TRUE(log.fContains("Score history " + path.string() + " cannot be read"));

        ASSERT_TRUE(appendHistory(0, 1, fRecord(9)));
        EXPECT_EQ(fLoad(0, 1), (std::vector<HISTORY_RECORD>{fRecord(9)}));
        const fs::path aside = path.string() + ".unreadable";
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(fReadFile(aside), c.content) << "the damaged file is kept as it was";
        EXPECT_TRUE(log.fContains("Unreadable " + path.string() + " kept as " + aside.string()));
    }
}

TEST_F(ScoreHistoryTest, RecordsNoPlayCanHaveAreSkipped) {
    const std::string good = "<play at=\"2026-01-02 03:04:05\" pack=\"1\" frame=\"1\" bonus=\"0\" balls=\"10 0 -1\" "
                             "result=\"4\" pins=\"10\" money=\"5\" seconds=\"1\"/>";
    std::string xml = "<history>" + good;
    for (const char* bad : {"pack=\"13\"", "frame=\"0\"", "balls=\"11 0 -1\"", "balls=\"1 2\"", "result=\"7\"",
                            "pins=\"31\"", "money=\"-4\"", "seconds=\"-1\"", "bonus=\"3\"",
                            "at=\"2026-01-02 03:04:05&gt;\""}) {
        std::string play = good;
        const std::string name = std::string(bad).substr(0, std::string(bad).find('='));
        const size_t at = play.find(" " + name + "=");
        const size_t end = play.find('"', play.find('"', at) + 1);
        play.replace(at + 1, end - at, bad);
        xml += play;
    }
    fWriteFile(historyFilePath(0, 0), xml + good + "</history>");
    const std::vector<HISTORY_RECORD> records = fLoad();
    EXPECT_EQ(records.size(), 2u);
    EXPECT_TRUE(log.fContains("10 records with impossible values skipped"));
}

TEST_F(ScoreHistoryTest, SandboxPlayLeavesNoHistory) {
    sandboxMode = true;
    EXPECT_FALSE(appendHistory(0, 0, fRecord(1)));
    EXPECT_FALSE(fs::exists(historyFilePath(0, 0)));
}

// A game killed while it appends loses none of the records it had written before:
// every append replaces the file whole, so the file read afterwards is always a
// complete history holding at least every record seen before the kill.
TEST_F(ScoreHistoryTest, KillDuringAppendsLosesNothingWrittenBefore) {
    const fs::path path = historyFilePath(0, 0);
    // A long history makes each write take a while, so the kill lands inside one.
    fWriteFile(path, fHistoryXml(0, 3000));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        for (int32_t seconds = 3000;; ++seconds)
            if (!appendHistory(0, 0, fRecord(seconds))) _exit(3);
    }
    // However the test ends, the writer does not outlive it.
    struct KILL_AT_END {
        pid_t pid;
        ~KILL_AT_END() {
            if (pid > 0 && kill(pid, SIGKILL) == 0) waitpid(pid, nullptr, 0);
        }
    } killAtEnd{child};
    size_t seen = 0;
    for (int i = 0; i < 20000 && seen < 3020; ++i) {
        std::vector<HISTORY_RECORD> records;
        ASSERT_EQ(loadHistory(0, 0, records), SAVE_LOADED) << "a reader never finds half a file";
        seen = records.size();
        std::this_thread::yield();
    }
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    killAtEnd.pid = -1;  // reaped: the id may belong to someone else now
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer was still running when killed";
    ASSERT_GE(seen, 3020u) << "the writer made progress before the kill";

    const std::vector<HISTORY_RECORD> records = fLoad();
    ASSERT_GE(records.size(), seen);
    for (size_t i = 0; i < records.size(); ++i) ASSERT_EQ(records[i].seconds, static_cast<int32_t>(i)) << i;
    // What the killed write left half done is only ever a temporary file, which
    // the next start removes.
    removeStaleTemporaries(temp.fString() + "/Saves");
    for (const auto& entry : fs::directory_iterator(temp.fPath() / "Saves"))
        EXPECT_EQ(entry.path().filename(), "player0_history.xml");
}
