/*
 * Applies the pack rules over the per-level fields of the progress store. A pack is
 * FRAMES_PER_PACK consecutive level indices starting at pack * FRAMES_PER_PACK, and the result
 * field of its first frame stands for the pack's lock state. isPackOpen may unlock a pack by
 * writing that field in memory, while restartPack and firstOpenFrame reset or search inside one
 * pack.
 */
#include "game/shell/PACK_RULES.h"

#include <string>

#include "game/shell/PROGRESS.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/TEXTS.h"

bool isPackOpen(int32_t pack) {
    if (pack < 0 || pack >= PACK_COUNT) return false;
    const int32_t first = pack * FRAMES_PER_PACK;
    // Only a still-locked pack whose previous pack's last frame (index first - 1) has reached
    // RESULT_OPEN_FRAME is checked against its goal; pack 0 never is.
    if (pack > 0 && getLevelField(currentPlayer, first, FIELD_RESULT) == RESULT_LOCKED &&
        getLevelField(currentPlayer, first - 1, FIELD_RESULT) >= RESULT_OPEN_FRAME) {
        // The goal of the previous pack, whose 1-based number is pack.
        const std::string goalKey =
            std::string(gameMode == 1 ? "professional" : "junior") + "_pack" + std::to_string(pack) + "_goal";
        if (getPackTotal(pack - 1) >= getTextInt(goalKey)) setLevelField(currentPlayer, first, FIELD_RESULT, RESULT_OPEN);
    }
    return getLevelField(currentPlayer, first, FIELD_RESULT) > RESULT_LOCKED;
}

int32_t getPackTotal(int32_t pack) { return getPackTotalOf(currentPlayer, gameMode, pack); }

int32_t getPackTotalOf(int32_t slot, int32_t mode, int32_t pack) {
    if (pack < 0 || pack >= PACK_COUNT) return 0;
    const int32_t first = pack * FRAMES_PER_PACK;
    const int32_t tenth = first + FRAMES_PER_PACK - 1;
    // Scores are running totals, so the last completed frame's score is the pack total. For
    // example, with frames 0-3 completed and frame 4 not, the loop stops at 4 and returns frame
    // 3's score.
    if (getLevelField(slot, tenth, FIELD_RESULT, mode) >= RESULT_OPEN_FRAME) return getLevelField(slot, tenth, FIELD_SCORE, mode);
    int32_t total = 0;
    for (int32_t level = first; level < tenth; ++level) {
        if (getLevelField(slot, level, FIELD_RESULT, mode) < RESULT_OPEN_FRAME) break;
        total = getLevelField(slot, level, FIELD_SCORE, mode);
    }
    return total;
}

void restartPack(int32_t pack) {
    if (pack < 0 || pack >= PACK_COUNT) return;
    const int32_t first = pack * FRAMES_PER_PACK;
    for (int32_t level = first; level < first + FRAMES_PER_PACK; ++level)
        for (int32_t field = 0; field < FRAME_FIELDS; ++field) setLevelField(currentPlayer, level, field, 0, 1);
    setLevelField(currentPlayer, first, FIELD_RESULT, RESULT_OPEN, 1);
}

int32_t firstOpenFrame(int32_t pack) {
    if (pack < 0 || pack >= PACK_COUNT) return -1;
    const int32_t first = pack * FRAMES_PER_PACK;
    for (int32_t level = first; level < first + FRAMES_PER_PACK; ++level)
        if (getLevelField(currentPlayer, level, FIELD_RESULT) == RESULT_OPEN) return level;
    return -1;
}
