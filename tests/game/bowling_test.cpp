/*
 * Checks ten-pin scoring on the FRAME_TABLE rows a level stores. recomputeRunningTotals fills each
 * frame's running total. formatResult, reportResultCode and scoreSheetBoxes give three text forms
 * of a frame. isPackOpen decides from the previous pack's total and the goal in the texts document
 * whether the next pack opens. Frames take ten rows per pack. The last test sets gameMode,
 * levelsInfo, numberOfPlayers, currentPlayer and textsDocument, and clears levelsInfo and
 * textsDocument at the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/level/BOWLING.h"
#include "game/shell/PACK_RULES.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/TEXTS.h"

namespace {
// A frame as stored: state, ball 1, ball 2, ball 3.
struct FRAME {
    // State 4 is a strike, 3 a spare and 2 an open frame. A frame of state 1 has no result, and
    // from there on the totals read 0.
    int32_t state, b1, b2, b3;
};
constexpr FRAME X{4, 10, 0, 0};
FRAME spare(int32_t b1) { return {3, b1, 10 - b1, 0}; }
FRAME open(int32_t b1, int32_t b2) { return {2, b1, b2, 0}; }

// Pack p's frames sit in rows p * 10 to p * 10 + 9, with ball three in the fifth column and the
// fourth column left 0; only that pack's totals are recomputed.
FRAME_TABLE packOf(const std::vector<FRAME>& frames, int32_t pack = 0) {
    FRAME_TABLE table{};
    for (size_t i = 0; i < frames.size(); ++i)
        table[pack * 10 + i] = {frames[i].state, frames[i].b1, frames[i].b2, 0, frames[i].b3};
    recomputeRunningTotals(table, pack);
    return table;
}
}  // namespace

// Bonus balls come from the rows of the following frames, and balls not there count 0, so two lone
// strikes give 10 + 10 + 0 = 20, then 30. Spare then strike gives 10 + 10 = 20, then the strike
// adds 10 + 3 + 4 = 17 for 37, then 44.
TEST(Bowling, RunningTotalsFollowTenPinRules) {
    struct CASE {
        const char* name;
        std::vector<FRAME> frames;
        std::vector<int32_t> totals;  // expected running totals, frame by frame
    } cases[] = {
        {"perfect pack", {X, X, X, X, X, X, X, X, X, {4, 10, 10, 10}}, {30, 60, 90, 120, 150, 180, 210, 240, 270, 300}},
        {"all spares of five",
         {spare(5), spare(5), spare(5), spare(5), spare(5), spare(5), spare(5), spare(5), spare(5), {3, 5, 5, 5}},
         {15, 30, 45, 60, 75, 90, 105, 120, 135, 150}},
        {"open frames only",
         {open(7, 2), open(7, 2), open(7, 2), open(7, 2), open(7, 2), open(7, 2), open(7, 2), open(7, 2), open(7, 2),
          open(7, 2)},
         {9, 18, 27, 36, 45, 54, 63, 72, 81, 90}},
        {"spare then strike", {spare(7), X, open(3, 4)}, {20, 37, 44}},
        {"strike then open", {X, open(3, 4)}, {17, 24}},
        {"double strike waits for the third ball", {X, X}, {20, 30}},
        {"turkey", {X, X, X}, {30, 50, 60}},
        {"stops at the first frame without a result", {open(1, 1), {1, 0, 0, 0}, open(5, 5)}, {2, 0, 0}},
        {"tenth-frame spare 6/ and 7", {open(0, 0), open(0, 0), open(0, 0), open(0, 0), open(0, 0), open(0, 0),
                                        open(0, 0), open(0, 0), open(0, 0), {3, 6, 4, 7}},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 17}},
        {"strike in frame nine reads ball two of the tenth", {open(0, 0), open(0, 0), open(0, 0), open(0, 0), open(0, 0),
                                                              open(0, 0), open(0, 0), open(0, 0), X, {4, 10, 7, 3}},
         {0, 0, 0, 0, 0, 0, 0, 0, 27, 47}},
        {"a bonus ball still to play counts nothing", {open(0, 0), open(0, 0), open(0, 0), open(0, 0), open(0, 0),
                                                       open(0, 0), open(0, 0), open(0, 0), open(0, 0), {4, 10, 10, -1}},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 20}},
    };
    for (const CASE& c : cases) {
        // Pack 2 is used, so the rows start at 20, not 0.
        const FRAME_TABLE table = packOf(c.frames, 2);
        for (size_t i = 0; i < c.totals.size(); ++i)
            EXPECT_EQ(table[20 + i][FIELD_SCORE], c.totals[i]) << c.name << ", frame " << i + 1;
    }
}

// Outside the tenth, an open frame joins its balls with '/'. In the tenth, a strike puts '/'
// between the parts. Rows of 6, 4, 7 give 6/7 whether stored as state 2 or 3.
TEST(Bowling, FormatResult) {
    struct CASE {
        int32_t result, b1, b2, b3;
        bool tenth;
        const char* text;
    } cases[] = {
        {4, 10, 0, 0, false, "X"},    {3, 7, 3, 0, false, "7/"},     {2, 7, 2, 0, false, "7/2"},
        {2, 0, 0, 0, false, "0/0"},   {4, 10, 10, 10, true, "X/X/X"}, {4, 10, 10, 4, true, "X/X/4"},
        {3, 10, 7, 3, true, "X/7/"},  {2, 10, 3, 4, true, "X/3/4"},   {3, 7, 3, 10, true, "7/X"},
        {3, 6, 4, 7, true, "6/7"},    {2, 6, 4, 7, true, "6/7"},      {2, 7, 2, 0, true, "7/2"},
        {4, 6, 4, 10, true, "6/X"},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(formatResult(c.result, c.b1, c.b2, c.b3, c.tenth), c.text)
            << c.result << " " << c.b1 << " " << c.b2 << " " << c.b3;
}

// Y followed by 0 marks a spare, and a frame of state 1 gives an empty code. In the tenth each
// strike is X, and a spare's second ball is written Y0, so 6, 4, 10 gives Y010.
TEST(Bowling, ReportResultCodes) {
    struct CASE {
        int32_t result, b1, b2, b3;
        bool tenth;
        const char* code;
    } cases[] = {
        {4, 10, 0, 0, false, "X0"},  {3, 7, 3, 0, false, "Y0"},  {2, 7, 2, 0, false, "72"},
        {1, 3, 0, 0, false, ""},     {2, 7, 2, 0, true, "72"},   {4, 10, 10, 10, true, "XXX"},
        {4, 10, 10, 6, true, "XX6"}, {3, 10, 7, 3, true, "XY0"}, {2, 10, 3, 5, true, "X35"},
        {2, 6, 4, 7, true, "Y07"},   {4, 6, 4, 10, true, "Y010"},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(reportResultCode(c.result, c.b1, c.b2, c.b3, c.tenth), c.code)
            << c.result << " " << c.b1 << " " << c.b2 << " " << c.b3;
}

// A frame has three boxes, and a third ball of -1 leaves its box empty. With the last argument
// false, a tenth frame fills its boxes just as an ordinary frame would.
TEST(Bowling, ScoreSheetBoxes) {
    using BOXES = std::array<std::string, 3>;
    EXPECT_EQ(scoreSheetBoxes(4, 10, 0, 0, false, false), (BOXES{"X", "", ""}));
    EXPECT_EQ(scoreSheetBoxes(3, 7, 3, 0, false, false), (BOXES{"7", "/", ""}));
    EXPECT_EQ(scoreSheetBoxes(2, 7, 2, 0, false, false), (BOXES{"7", "2", ""}));
    EXPECT_EQ(scoreSheetBoxes(1, 0, 0, 0, false, false), (BOXES{"", "", ""}));
    EXPECT_EQ(scoreSheetBoxes(4, 10, 10, 10, true, true), (BOXES{"X", "X", "X"}));
    EXPECT_EQ(scoreSheetBoxes(4, 10, 10, -1, true, true), (BOXES{"X", "X", ""}));
    EXPECT_EQ(scoreSheetBoxes(3, 10, 7, 3, true, true), (BOXES{"X", "7", "/"}));
    EXPECT_EQ(scoreSheetBoxes(2, 6, 4, 7, true, true), (BOXES{"6", "/", "7"}));
    EXPECT_EQ(scoreSheetBoxes(4, 10, 0, 0, true, false), (BOXES{"X", "", ""})) << "first part of a tenth strike";
    EXPECT_EQ(scoreSheetBoxes(3, 6, 4, 0, true, false), (BOXES{"6", "/", ""}));
    EXPECT_EQ(scoreSheetBoxes(2, 7, 1, 0, true, false), (BOXES{"7", "1", ""}));
}

TEST(Bowling, NextPackOpensOnlyWhenThePreviousPackReachedItsGoal) {
    // With these texts, mode 0's goal works out to 100 and mode 1's to 50, and a total equal to
    // the goal opens the pack.
    textsDocument.load_string("<texts><junior_pack1_goal text=\"100\"/><professional_pack1_goal text=\"50\"/></texts>");
    numberOfPlayers = 1;
    currentPlayer = 0;
    struct CASE {
        int32_t mode;
        int32_t framePins;  // each frame of pack 1 is an open frame of this many pins
        bool open;
    } cases[] = {{0, 9, false}, {0, 10, true}, {1, 5, true}, {1, 4, false}};
    for (const CASE& c : cases) {
        gameMode = c.mode;
        levelsInfo = {};
        // Each frame is an open frame that splits framePins in two (9 as 5 and 4), so the pack
        // totals framePins * 10.
        for (int32_t f = 0; f < 10; ++f) levelsInfo[c.mode][0][f] = {2, c.framePins - c.framePins / 2, c.framePins / 2, 0, 0};
        recomputeRunningTotals(levelsInfo[c.mode][0], 0);
        EXPECT_EQ(getPackTotal(0), c.framePins * 10);
        EXPECT_EQ(isPackOpen(1), c.open) << c.mode << " " << c.framePins;
        // Opening pack 1 also sets the result field of its first row, row 10, to 1.
        EXPECT_EQ(levelsInfo[c.mode][0][10][FIELD_RESULT], c.open ? 1 : 0);
    }
    // The tenth frame not yet played keeps the next pack shut whatever the total.
    gameMode = 0;
    levelsInfo = {};
    // Nine strikes and an unplayed tenth: isPackOpen(1) stays false.
    for (int32_t f = 0; f < 9; ++f) levelsInfo[0][0][f] = {4, 10, 0, 0, 0};
    recomputeRunningTotals(levelsInfo[0][0], 0);
    EXPECT_FALSE(isPackOpen(1));
    textsDocument.reset();
    levelsInfo = {};
}
