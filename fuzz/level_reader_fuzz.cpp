// A level file as a damaged or hostile file may hold it: read the way the level
// scene reads it and played by the bot for a while. Nothing may crash, hang or
// reach outside the tables, and whatever the frame stores is a frame record the
// game can have.
#include <filesystem>

#include "fuzz/FUZZ_SUPPORT.h"
#include "fuzz/FUZZ_TARGET.h"
#include "game/level/LEVEL_MODEL.h"
#include "game/level/PLAY_BOT.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/PROGRESS.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/USER_FOLDER.h"

FUZZ_TARGET(levelReader)(const uint8_t* data, size_t size) {
    fuzzQuietLog();
    userFolder = fuzzFolder() + "/user";
    std::error_code ignored;
    std::filesystem::remove_all(userFolder, ignored);
    std::filesystem::create_directories(userFolder + "/Saves");
    const std::string path = fuzzFolder() + "/Level_fuzz.xml";
    fuzzWriteFile(path, data, size);

    players = {};
    players[0].name = u"Fuzz";
    players[0].money = 500;
    players[0].jokers = 3;
    players[0].reshuffles = 2;
    players[0].additionalCardPlaces = size % 4;
    numberOfPlayers = 1;
    currentPlayer = 0;
    sandboxMode = false;
    gameMode = 0;
    levelsInfo = {};
    // An odd-sized file plays as a tenth frame, with its bonus balls.
    currentLevel = size % 2 ? 9 : 3;
    currentPack = 0;
    for (FRAME_RECORD& record : levelsInfo[0][0]) record[FIELD_RESULT] = 1;
    resetTenthFrameState();

    // A short frame on a coarse clock: enough to deal, remove pairs, use the
    // bonuses and end balls, without making each input slow.
    BOT_OPTIONS options;
    options.step = 0.05f;
    options.maxUpdates = 2000;
    playFrame(path, options);

    const FRAME_RECORD& record = levelsInfo[0][0][currentLevel];
    FUZZ_CHECK(record[FIELD_RESULT] >= 0 && record[FIELD_RESULT] <= 4);
    for (int32_t field : {FIELD_BALL1, FIELD_BALL2, FIELD_BALL3}) FUZZ_CHECK(record[field] >= -1 && record[field] <= 10);
    // -1: the running total is worked out when the frames before it are played.
    FUZZ_CHECK(record[FIELD_SCORE] >= -1 && record[FIELD_SCORE] <= MAX_PACK_SCORE);
    return 0;
}
