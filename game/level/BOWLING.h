#pragma once
// Bowling arithmetic over the stored frame records: running totals of a pack,
// the short score texts and the report's result code.
// (The pack-open rule and a pack's total are in game/shell/PACK_RULES.h.)
#include <array>
#include <cstdint>
#include <string>

#include "game/shell/PROGRESS.h"

// The 120 records of one player in one mode (levelsInfo[mode][slot]).
using FRAME_TABLE = std::array<FRAME_RECORD, LEVELS_PER_MODE>;

// Recomputes field 3 of the pack's frames by ten-pin rules, stopping at the
// first frame without a result.
void recomputeRunningTotals(FRAME_TABLE& table, int32_t pack);
// "junior_pack3_goal" and the like; pack is 0-based.
std::string packGoalKey(int32_t mode, int32_t pack);

// The finish window's score text: "X", "7/", "7/2"; tenth frame "X/X/X", "X/7/", "7/X"...
std::string formatResult(int32_t result, int32_t ball1, int32_t ball2, int32_t ball3, bool tenthFrame);
// The score sheet's three boxes after a frame is stored.
std::array<std::string, 3> scoreSheetBoxes(int32_t result, int32_t ball1, int32_t ball2, int32_t ball3,
                                           bool tenthFrame, bool bonusBall);
// The result code of the report's file name: X0, Y0, 72, XXX, XX5, XY0, X35, Y07...
std::string reportResultCode(int32_t result, int32_t ball1, int32_t ball2, int32_t ball3, bool tenthFrame);
