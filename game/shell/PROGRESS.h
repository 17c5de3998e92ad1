#pragma once
// Level progress of every player in both modes, and the launch counter.
// Progress files: userFolder + "/Saves/player" + slot + ".xml" (junior) and
// + "_p.xml" (professional); statistics: userFolder + "/Statistics/statistics.xml".
#include <array>
#include <cstdint>
#include <string>

#include "game/shell/PLAYERS.h"

constexpr int32_t MODE_COUNT = 2;  // 0 junior, 1 professional
constexpr int32_t LEVELS_PER_MODE = 120;
constexpr int32_t PACK_COUNT = 12;
constexpr int32_t FRAMES_PER_PACK = 10;
constexpr int32_t FRAME_FIELDS = 5;
constexpr int32_t PINS_PER_FRAME = 10;
constexpr int32_t MAX_PACK_SCORE = 300;

// The five int32 of a frame record.
enum FRAME_FIELD : int32_t {
    FIELD_RESULT = 0,  // a FRAME_RESULT (below)
    FIELD_BALL1 = 1,   // specialCards1: pins of the first ball
    FIELD_BALL2 = 2,   // specialCards2
    FIELD_SCORE = 3,   // the pack's running total up to this frame
    FIELD_BALL3 = 4,   // specialCards3: stored only for the tenth frame of a pack
};

// What FIELD_RESULT holds; the numbers are those stored in the progress files.
enum FRAME_RESULT : int32_t {
    RESULT_LOCKED = 0,
    RESULT_OPEN = 1,        // open, not played yet
    RESULT_OPEN_FRAME = 2,  // played with pins left standing; from here on a frame is completed
    RESULT_SPARE = 3,
    RESULT_STRIKE = 4,
};

using FRAME_RECORD = std::array<int32_t, FRAME_FIELDS>;
using LEVELS_TABLE = std::array<std::array<std::array<FRAME_RECORD, LEVELS_PER_MODE>, MAX_PLAYERS>, MODE_COUNT>;

// levelsInfo[mode][slot][level][field]
extern LEVELS_TABLE levelsInfo;
// sessionNumber read at this launch (0 on the first launch).
extern int32_t launchNumber;

std::string progressFilePath(int32_t slot, int32_t mode);
std::string statisticsFilePath();

// Reads the progress files of mode (-1: gameMode) for every player; opens level 0
// of the current player in gameMode when it is locked.
void loadLevelsInfo(int32_t mode = -1);
// Writes the progress files of gameMode for every player, then the current
// player's money and bonuses. Does nothing in sandbox mode.
void saveLevelsInfo();
// Reads launchNumber from the statistics file and writes it back advanced by one.
void countLaunch();

void clearMode(int32_t mode);
// Junior table of one slot only.
void clearSlot(int32_t slot);

// Field access; mode -1 means gameMode. Out-of-range arguments read 0 and change nothing.
int32_t getLevelField(int32_t slot, int32_t level, int32_t field, int32_t mode = -1);
void setLevelField(int32_t slot, int32_t level, int32_t field, int32_t value, int32_t mode = -1);

// result > 0 for the current player in gameMode.
bool isLevelOpen(int32_t level);
// Packs of the current player in gameMode whose first frame is completed and whose
// total is exactly 300.
int32_t packsWith300();
// Sum of the totals of the open packs (openness judged in gameMode), totals from
// mode's table (-1: gameMode) of the current player.
int32_t getTotalScore(int32_t mode = -1);
// The same for any slot, in gameMode.
int32_t getTotalScoreOfSlot(int32_t slot);
// Sandbox state: both modes cleared for every player, then every level completed
// with result 2 and 1 in ball 1, ball 2 and score.
void openAllLevels();
