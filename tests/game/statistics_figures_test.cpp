// The statistics window's arithmetic on score histories built by hand: the counts
// and shares, pins per ball, the best pack and the best run of strikes, and the
// points of the line chart, including a tenth frame's bonus balls and frames
// played again.
#include <gtest/gtest.h>

#include "game/menus/STATISTICS_FIGURES.h"

namespace {

// One play as the level records it; pins are the play's own balls.
HISTORY_RECORD play(int32_t pack, int32_t frame, int32_t result, int32_t ball1, int32_t ball2, int32_t ball3 = -1,
                    int32_t bonus = 0, int32_t pins = -1, int32_t seconds = 30) {
    HISTORY_RECORD r;
    r.when = "2026-12-14 20:00:00";
    r.pack = pack;
    r.frame = frame;
    r.bonus = bonus;
    r.ball1 = ball1;
    r.ball2 = ball2;
    r.ball3 = ball3;
    r.result = result;
    r.pins = pins >= 0 ? pins : result >= 3 ? 10 : ball1 + ball2;
    r.seconds = seconds;
    return r;
}

// Nine open frames of 3 and 4 pins, then a tenth of the same: a pack of 70.
void openPack(std::vector<HISTORY_RECORD>& records, int32_t pack) {
    for (int32_t frame = 1; frame <= 10; ++frame) records.push_back(play(pack, frame, 2, 3, 4, frame == 10 ? 0 : -1));
}

// Twelve strikes: a pack of 300.
void perfectPack(std::vector<HISTORY_RECORD>& records, int32_t pack) {
    for (int32_t frame = 1; frame <= 9; ++frame) records.push_back(play(pack, frame, 4, 10, 0));
    records.push_back(play(pack, 10, 4, 10, 0, 0));
    records.push_back(play(pack, 10, 4, 10, 10, -1, 1, 10));
    records.push_back(play(pack, 10, 4, 10, 10, 10, 2, 10));
}

const std::array<int32_t, PACK_COUNT> GOALS = {95, 100, 105, 110, 115, 120, 125, 130, 135, 140, 145, 150};
const std::array<int32_t, PACK_COUNT> NO_TOTALS{};

TEST(StatisticsFigures, AnEmptyHistoryHasNoFiguresAndNoLine) {
    std::array<int32_t, PACK_COUNT> totals{};
    totals[0] = 42;  // progress from before the history began still makes its bar
    const STATISTICS_FIGURES f = statisticsFigures({}, GOALS, totals);
    EXPECT_TRUE(f.fEmpty());
    EXPECT_EQ(f.bestPackTotal, -1);
    EXPECT_EQ(f.bestStrikeRun, 0);
    EXPECT_TRUE(f.line.empty());
    EXPECT_EQ(f.packs[0].total, 42);
    EXPECT_EQ(f.packs[11].goal, 150);
}

TEST(StatisticsFigures, OneFrameMakesOnePointAgainstTheGoalsPace) {
    const STATISTICS_FIGURES f = statisticsFigures({play(3, 1, 2, 3, 4)}, GOALS, NO_TOTALS);
    EXPECT_EQ(f.framesPlayed, 1);
    EXPECT_EQ(f.openFrames, 1);
    EXPECT_EQ(f.pins, 7);
    EXPECT_EQ(f.balls, 2);
    EXPECT_EQ(f.seconds, 30);
    ASSERT_EQ(f.line.size(), 1u);
    EXPECT_TRUE(f.lineByFrames);
    EXPECT_EQ(f.line[0].value, 7);
    EXPECT_EQ(f.line[0].goal, 10) << "a tenth of pack 3's goal of 105";
}

// Counts of frames, balls and strikes over whole histories.
TEST(StatisticsFigures, CountsFramesBallsAndRunsOfStrikes) {
    struct CASE {
        const char* what;
        std::vector<HISTORY_RECORD> records;
        int32_t frames, strikes, spares, open, pins, balls, run, best;
    };
    std::vector<HISTORY_RECORD> perfect;
    perfectPack(perfect, 1);
    std::vector<HISTORY_RECORD> open;
    openPack(open, 1);
    const CASE cases[] = {
        {"a perfect pack: twelve strikes, the bonus balls no frames", perfect, 10, 10, 0, 0, 120, 12, 12, 300},
        {"a pack of open frames", open, 10, 0, 0, 10, 70, 20, 0, 70},
        {"a tenth-frame spare and its bonus ball: three balls",
         {play(1, 10, 3, 6, 4, 0), play(1, 10, 2, 6, 4, 2, 1, 2)}, 1, 0, 1, 0, 12, 3, 0, -1},
        {"a tenth-frame strike, then a spare with the next two balls",
         {play(1, 10, 4, 10, 0, 0), play(1, 10, 3, 10, 4, 6, 1, 10)}, 1, 1, 0, 0, 20, 3, 1, -1},
        {"a spare breaks a run; the run goes on across packs",
         {play(1, 9, 4, 10, 0), play(1, 8, 3, 5, 5), play(2, 1, 4, 10, 0), play(3, 1, 4, 10, 0)}, 4, 3, 1, 0, 40, 5, 2,
         -1},
        {"an unfinished frame is one ball and an open frame", {play(1, 1, 1, 4, 0, -1, 0, 4)}, 1, 0, 0, 1, 4, 1, 0, -1},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const STATISTICS_FIGURES f = statisticsFigures(c.records, GOALS, NO_TOTALS);
        EXPECT_EQ(f.framesPlayed, c.frames);
        EXPECT_EQ(f.strikes, c.strikes);
        EXPECT_EQ(f.spares, c.spares);
        EXPECT_EQ(f.openFrames, c.open);
        EXPECT_EQ(f.pins, c.pins);
        EXPECT_EQ(f.balls, c.balls);
        EXPECT_EQ(f.bestStrikeRun, c.run);
        EXPECT_EQ(f.bestPackTotal, c.best);
    }
}

TEST(StatisticsFigures, TheLineFollowsRunningTotalsUntilTwoPacksAreDone) {
    std::vector<HISTORY_RECORD> records;
    perfectPack(records, 2);
    STATISTICS_FIGURES f = statisticsFigures(records, GOALS, NO_TOTALS);
    ASSERT_TRUE(f.lineByFrames);
    // A point for each frame once its last ball is down: the tenth's two strikes
    // wait for the last ball.
    ASSERT_EQ(f.line.size(), 10u);
    const int32_t shown[10] = {10, 30, 60, 90, 120, 150, 180, 210, 240, 300};
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(f.line[i].value, shown[i]) << "frame " << i + 1;
        EXPECT_EQ(f.line[i].goal, 100 * static_cast<int32_t>(i + 1) / 10);
    }

    // Frame 10 of pack 1 played again as a spare and a bonus five: the sheet keeps
    // the latest play of every frame, so the pack now makes 63 + 15.
    records.clear();
    openPack(records, 1);
    records.push_back(play(1, 10, 3, 6, 4, 0));
    records.push_back(play(1, 10, 2, 6, 4, 5, 1, 5));
    f = statisticsFigures(records, GOALS, NO_TOTALS);
    EXPECT_FALSE(f.lineByFrames);
    ASSERT_EQ(f.line.size(), 2u);
    EXPECT_EQ(f.line[0].value, 70);
    EXPECT_EQ(f.line[1].value, 78);
    EXPECT_EQ(f.line[1].goal, 95);
    EXPECT_EQ(f.bestPackTotal, 78);

    // A tenth frame alone is no pack done.
    f = statisticsFigures({play(4, 10, 2, 3, 4, 0)}, GOALS, NO_TOTALS);
    EXPECT_EQ(f.bestPackTotal, -1);
    EXPECT_TRUE(f.lineByFrames);
}

TEST(StatisticsFigures, TheLineKeepsTheLastThirtyPacks) {
    std::vector<HISTORY_RECORD> records;
    for (int32_t n = 0; n < 35; ++n) {
        if (n == 34) perfectPack(records, 12);
        else openPack(records, n % 12 + 1);
    }
    const STATISTICS_FIGURES f = statisticsFigures(records, GOALS, NO_TOTALS);
    ASSERT_EQ(f.line.size(), STATISTICS_FIGURES::LINE_POINTS);
    EXPECT_EQ(f.line.front().goal, GOALS[5 % 12]) << "the sixth pack played is the oldest kept";
    EXPECT_EQ(f.line.back().value, 300);
    EXPECT_EQ(f.line.back().goal, 150);
}

TEST(StatisticsFigures, FiguresAsTheyAreShown) {
    EXPECT_EQ(shareText(1, 3), "1 (33%)");
    EXPECT_EQ(shareText(2, 3), "2 (67%)");
    EXPECT_EQ(shareText(1, 2), "1 (50%)");
    EXPECT_EQ(shareText(0, 0), "0");
    EXPECT_EQ(averageText(23, 5, ","), "4,6");
    EXPECT_EQ(averageText(7, 3, "."), "2.3");
    EXPECT_EQ(averageText(120, 12, "."), "10.0");
    EXPECT_EQ(averageText(0, 0, "."), "0.0");
    EXPECT_EQ(durationText(3723), "1:02:03");
    EXPECT_EQ(durationText(59), "0:00:59");
    EXPECT_EQ(durationText(-5), "0:00:00");
}

}  // namespace
