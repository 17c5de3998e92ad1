// Cost of the saves the game makes while playing: the whole players file (after
// every player change), the progress files of the game mode (after every frame,
// followed by the current player's money) and the score history (read and
// rewritten after every frame; measured full, at its 5000 records, and empty). Every save is written to a temporary
// file, flushed to disk and renamed, so the figures include the disk's flush time
// of the folder the benchmark runs in (a temporary folder below /tmp, or
// PINVALE_BENCH_FOLDER when set).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/CORE/TC_LOG.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/PROGRESS.h"
#include "game/shell/SCORE_HISTORY.h"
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

// The current player's history in the game mode, count records long, written as
// the game writes it (appending them one by one would take minutes of flushes).
void fillHistory(int64_t count) {
    std::string xml = "<?xml version=\"1.0\"?>\n<history>\n";
    for (int64_t i = 0; i < count; ++i)
        xml += "\t<play at=\"2026-12-14 20:48:14\" pack=\"12\" frame=\"10\" bonus=\"1\" balls=\"10 10 7\" "
               "result=\"2\" pins=\"17\" money=\"1250\" seconds=\"" + std::to_string(i) + "\" />\n";
    std::ofstream(historyFilePath(currentPlayer, gameMode), std::ios::binary) << xml << "</history>\n";
}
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

// One frame appended to a history of state.range(0) records; the oldest is
// dropped again each time, so a full history stays full.
static void BM_AppendHistory(benchmark::State& state) {
    FIVE_PLAYERS setup;
    HISTORY_RECORD record{"2026-12-14 20:48:14", 12, 10, 1, 10, 10, 7, 2, 17, 1250, 95};
    fillHistory(state.range(0));
    for (auto _ : state) appendHistory(currentPlayer, gameMode, record);
    state.counters["history_file_bytes"] = double(fs::file_size(historyFilePath(currentPlayer, gameMode)));
}
BENCHMARK(BM_AppendHistory)->Arg(0)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Reading a full history, as a window showing it would.
static void BM_LoadFullHistory(benchmark::State& state) {
    FIVE_PLAYERS setup;
    fillHistory(HISTORY_RECORD_LIMIT);
    std::vector<HISTORY_RECORD> records;
    for (auto _ : state) loadHistory(currentPlayer, gameMode, records);
    state.counters["records"] = double(records.size());
}
BENCHMARK(BM_LoadFullHistory)->Unit(benchmark::kMicrosecond);
