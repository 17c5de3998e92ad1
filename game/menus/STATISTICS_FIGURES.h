#pragma once
// What the statistics window shows, worked out from a player's score history with
// no window involved: the figures, the twelve pack totals against their goals, and
// the recent totals for the line chart. The window only draws this.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/shell/PROGRESS.h"
#include "game/shell/SCORE_HISTORY.h"

struct PACK_BAR {
    int32_t total = 0;  // the pack's score so far, as the packs screen shows it
    int32_t goal = 0;   // the score that opens the next pack
};

// One point of the line chart and the goal it is measured against.
struct CHART_POINT {
    int32_t value = 0;
    int32_t goal = 0;
};

struct STATISTICS_FIGURES {
    static constexpr size_t LINE_POINTS = 30;

    int32_t framesPlayed = 0;  // frames, not counting a tenth frame's bonus balls
    int32_t strikes = 0, spares = 0, openFrames = 0;
    int32_t pins = 0, balls = 0;  // every ball of every play, bonus balls included
    int32_t bestPackTotal = -1;   // -1: no pack played through to its end yet
    int32_t bestStrikeRun = 0;    // strikes in a row, bonus balls included
    int64_t seconds = 0;
    std::array<PACK_BAR, PACK_COUNT> packs{};
    // The last LINE_POINTS pack totals, oldest first; while fewer than two packs
    // are done, the running totals of the last frames against the goal's pace.
    std::vector<CHART_POINT> line;
    bool lineByFrames = false;

    bool fEmpty() const { return framesPlayed == 0; }
};

// records: the history, oldest first; goals: each pack's goal in the mode;
// totals: each pack's score so far from the progress table.
STATISTICS_FIGURES statisticsFigures(const std::vector<HISTORY_RECORD>& records,
                                     const std::array<int32_t, PACK_COUNT>& goals,
                                     const std::array<int32_t, PACK_COUNT>& totals);

// The figures as shown: "12", "12 (40%)", "7.5" with the table's decimal mark,
// "1:02:03" for hours, minutes and seconds.
std::string shareText(int32_t count, int32_t of);
std::string averageText(int32_t pins, int32_t balls, const std::string& decimalMark);
std::string durationText(int64_t seconds);
