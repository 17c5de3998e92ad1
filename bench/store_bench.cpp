// Cost of the saves the game makes while playing: the whole players file (after
// every player change) and the progress files of the game mode (after every frame,
// followed by the current player's money). Every save is written to a temporary
// file, flushed to disk and renamed, so the figures include the disk's flush time
// of the folder the benchmark runs in (a temporary folder below /tmp, or
// PINVALE_BENCH_FOLDER when set).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/SERVICE/TC_LOG.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/PROGRESS.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/USER_FOLDER.h"

namespace fs = std::filesystem;

namespace {
// Five players with every field filled and both modes fully played.
struct FIVE_PLAYERS {
    fs::path folder;
    FIVE_PLAYERS() {
        TVK::fSetLogToStdout(false);
        const char* chosen = std::getenv("PINVALE_BENCH_FOLDER");
        folder = fs::path(chosen ? chosen : fs::temp_directory_path().string()) /
                 ("pinvale-store-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder / "Saves");
        userFolder = folder.string();
        numberOfPlayers = MAX_PLAYERS;
        currentPlayer = 2;
        sandboxMode = false;
        gameMode = 0;
        for (int32_t slot = 0; slot < MAX_PLAYERS; ++slot) {
            PLAYER& p = players[slot];
            p.name = u"Player " + std::u16string(1, char16_t(u'1' + slot));
            p.money = 12345 * (slot + 1);
            p.soundVolume = 0.5f;
            p.musicVolume = 0.35f;
            p.reshuffles = 7;
            p.jokers = 9;
            p.trophies.fill(true);
            p.jokersUsed = 120;
            for (int32_t mode = 0; mode < MODE_COUNT; ++mode)
                for (int32_t level = 0; level < LEVELS_PER_MODE; ++level)
                    levelsInfo[mode][slot][level] = {4, 10, 0, 30 * (level % 10 + 1), level % 10 == 9 ? 10 : 0};
        }
        savePlayers();  // the slot writer inside saveLevelsInfo needs the players in the file
    }
    ~FIVE_PLAYERS() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};
}  // namespace

static void BM_SavePlayers(benchmark::State& state) {
    FIVE_PLAYERS setup;
    for (auto _ : state) savePlayers();
    state.counters["file_bytes"] = double(fs::file_size(setup.folder / "Saves/players.xml"));
}
BENCHMARK(BM_SavePlayers)->Unit(benchmark::kMicrosecond);

static void BM_SaveLevelsInfo(benchmark::State& state) {
    FIVE_PLAYERS setup;
    for (auto _ : state) saveLevelsInfo();
    state.counters["files"] = MAX_PLAYERS + 1;
    state.counters["progress_file_bytes"] = double(fs::file_size(setup.folder / "Saves/player0.xml"));
}
BENCHMARK(BM_SaveLevelsInfo)->Unit(benchmark::kMicrosecond);
