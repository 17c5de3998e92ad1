// A progress file as a damaged or hostile file may hold it: read into the table,
// totalled the way the packs and menus total it, written back and read again.
// Every value read is one a frame can have, totals stay between 0 and 300 per pack,
// and what is written reads back the same.
#include <filesystem>

#include "fuzz/FUZZ_SUPPORT.h"
#include "fuzz/FUZZ_TARGET.h"
#include "game/level/BOWLING.h"
#include "game/shell/PACK_RULES.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/PROGRESS.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/USER_FOLDER.h"

FUZZ_TARGET(progress)(const uint8_t* data, size_t size) {
    fuzzQuietLog();
    userFolder = fuzzFolder();
    const std::string saves = userFolder + "/Saves";
    std::filesystem::create_directories(saves);
    fuzzEmptyFolder(saves);
    sandboxMode = false;
    players = {};
    numberOfPlayers = 1;
    currentPlayer = 0;
    gameMode = 0;
    levelsInfo = {};
    fuzzWriteFile(progressFilePath(0, 0), data, size);

    loadLevelsInfo(0);
    for (const FRAME_RECORD& record : levelsInfo[0][0]) {
        FUZZ_CHECK(record[FIELD_RESULT] >= 0 && record[FIELD_RESULT] <= 4);
        for (int32_t field : {FIELD_BALL1, FIELD_BALL2, FIELD_BALL3}) FUZZ_CHECK(record[field] >= -1 && record[field] <= 10);
        FUZZ_CHECK(record[FIELD_SCORE] >= -1 && record[FIELD_SCORE] <= MAX_PACK_SCORE);
    }
    const auto read = levelsInfo[0][0];

    for (int32_t pack = 0; pack < PACK_COUNT; ++pack) {
        const int32_t total = getPackTotal(pack);
        FUZZ_CHECK(total >= -1 && total <= MAX_PACK_SCORE);
        isPackOpen(pack);
    }
    FUZZ_CHECK(getTotalScore(0) >= -PACK_COUNT);
    FUZZ_CHECK(packsWith300() >= 0);
    FRAME_TABLE recomputed = levelsInfo[0][0];
    for (int32_t pack = 0; pack < PACK_COUNT; ++pack) {
        recomputeRunningTotals(recomputed, pack);
        for (int32_t frame = 0; frame < FRAMES_PER_PACK; ++frame) {
            const int32_t score = recomputed[pack * FRAMES_PER_PACK + frame][FIELD_SCORE];
            FUZZ_CHECK(score >= -1 && score <= MAX_PACK_SCORE);
        }
    }

    // The pack-open rule may have opened a pack; that is part of what is saved.
    const auto beforeSave = levelsInfo[0][0];
    saveLevelsInfo();
    FUZZ_CHECK(fuzzFileSize(progressFilePath(0, 0)) <= 64 * 1024);
    levelsInfo = {};
    loadLevelsInfo(0);
    FUZZ_CHECK(levelsInfo[0][0] == beforeSave);
    (void)read;
    return 0;
}
