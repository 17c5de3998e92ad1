#pragma once
// The pack rules shared by the packs screen, the menus and the progress store:
// when a pack opens, and a pack's score so far.
#include <cstdint>

// Whether pack p (0-11) is open for the current player in gameMode. A locked pack
// whose previous pack was played to its tenth frame with a total reaching that
// pack's goal ("junior_packN_goal" / "professional_packN_goal") is opened here,
// in memory.
bool isPackOpen(int32_t pack);
// The pack's score so far for the current player in gameMode: the running total of
// its tenth frame when completed, else of the last completed frame before the
// first frame that is not completed; 0 when none is completed.
int32_t getPackTotal(int32_t pack);
// The same rule for any slot and mode (mode -1: gameMode).
int32_t getPackTotalOf(int32_t slot, int32_t mode, int32_t pack);
