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
// Professional Start: the ten frames of pack p in the professional table go back
// to nothing, and its first frame opens. The junior table is left alone.
void restartPack(int32_t pack);
// The level index of the first frame of pack p (in frame order) whose state is
// exactly 1 (open, not yet played) for the current player in gameMode; -1 when
// there is none (a pack played through to its end, or a locked one).
int32_t firstOpenFrame(int32_t pack);
