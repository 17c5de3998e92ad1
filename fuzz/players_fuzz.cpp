// The players file as a damaged or hostile file may hold it: the start-up reads it,
// the close handler and the level's writers update the current player, the main
// menu rewrites it whole. Whatever the file, the players read are what the game
// keeps: no writer changes a player it read, and no file grows past the bounds.
#include <cmath>
#include <filesystem>

#include "fuzz/FUZZ_SUPPORT.h"
#include "fuzz/FUZZ_TARGET.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/SAVE_FILE.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/USER_FOLDER.h"

namespace {
void checkTable() {
    FUZZ_CHECK(numberOfPlayers >= 0 && numberOfPlayers <= MAX_PLAYERS);
    FUZZ_CHECK(currentPlayer >= 0 && (currentPlayer < numberOfPlayers || currentPlayer == 0));
    for (const PLAYER& player : players) {
        FUZZ_CHECK(player.soundVolume >= 0.0f && player.soundVolume <= 1.0f);
        FUZZ_CHECK(player.musicVolume >= 0.0f && player.musicVolume <= 1.0f);
    }
}

void checkSame(const PLAYER& a, const PLAYER& b) {
    FUZZ_CHECK(a.name == b.name);
    FUZZ_CHECK(a.money == b.money);
    // Volumes are stored with six significant digits.
    FUZZ_CHECK(std::fabs(a.soundVolume - b.soundVolume) < 1e-5f);
    FUZZ_CHECK(std::fabs(a.musicVolume - b.musicVolume) < 1e-5f);
    FUZZ_CHECK(a.isFullscreen == b.isFullscreen);
    FUZZ_CHECK(a.isMuteAll == b.isMuteAll);
    FUZZ_CHECK(a.currentBack == b.currentBack);
    FUZZ_CHECK(a.currentCardType == b.currentCardType);
    FUZZ_CHECK(a.additionalCardPlaces == b.additionalCardPlaces);
    FUZZ_CHECK(a.reshuffles == b.reshuffles);
    FUZZ_CHECK(a.jokers == b.jokers);
    FUZZ_CHECK(a.isShowedFirstHint == b.isShowedFirstHint);
    FUZZ_CHECK(a.isShowedHint29 == b.isShowedHint29);
    FUZZ_CHECK(a.trophies == b.trophies);
    FUZZ_CHECK(a.packs300Junior == b.packs300Junior);
    FUZZ_CHECK(a.packs300Professional == b.packs300Professional);
    FUZZ_CHECK(a.reshufflesUsed == b.reshufflesUsed);
    FUZZ_CHECK(a.jokersUsed == b.jokersUsed);
}

void checkFilesBounded(const std::string& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        FUZZ_CHECK(fuzzFileSize(entry.path().string()) <= 1024 * 1024);
}
}  // namespace

FUZZ_TARGET(players)(const uint8_t* data, size_t size) {
    fuzzQuietLog();
    userFolder = fuzzFolder();
    const std::string saves = userFolder + "/Saves";
    std::filesystem::create_directories(saves);
    fuzzEmptyFolder(saves);
    sandboxMode = false;
    fuzzWriteFile(playersFilePath(), data, size);

    loadPlayers();
    checkTable();
    const auto read = players;
    const int32_t count = numberOfPlayers, current = currentPlayer;

    // The close handler and the level's writers, for the current player.
    saveOptions(currentPlayer);
    saveMoneyAndBonuses(currentPlayer);
    saveTrophies(currentPlayer);
    saveStatistics(currentPlayer);
    checkFilesBounded(saves);
    loadPlayers();
    FUZZ_CHECK(numberOfPlayers == count);
    FUZZ_CHECK(currentPlayer == current);
    for (int32_t slot = 0; slot < count; ++slot) checkSame(players[slot], read[slot]);

    // The main menu's rewrite keeps every player of the table.
    players = read;
    numberOfPlayers = count;
    currentPlayer = current;
    savePlayers();
    checkFilesBounded(saves);
    loadPlayers();
    FUZZ_CHECK(numberOfPlayers == count);
    FUZZ_CHECK(currentPlayer == current);
    for (int32_t slot = 0; slot < count; ++slot) {
        PLAYER expected = read[slot];
        if (expected.name.empty()) expected.name = u"Player";
        checkSame(players[slot], expected);
    }
    return 0;
}
