// How many complete frames per second the play bot gets through on a full
// 300-card level, with the model alone (no window, no drawing, no sound).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "framework/CORE/TC_LOG.h"
#include "game/level/LEVEL_FILE.h"
#include "game/level/PLAY_BOT.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/PROGRESS.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/TEXTS.h"
#include "game/shell/USER_FOLDER.h"

namespace fs = std::filesystem;

namespace {
// Six layers of 50 cards, each layer shifted so that it half covers the one
// below; ten pins spread over the lower layers. Covering lists come from the
// editor's writer, as they would for a hand-made level.
std::string writeFullLevel(const fs::path& folder) {
    std::array<CARD, FIELD_SLOTS> cards;
    for (int32_t s = 0; s < FIELD_SLOTS; ++s) {
        CARD& card = cards[s];
        card = CARD(s);
        const int32_t layer = s / 50, index = s % 50;
        card.placeOnTable();
        card.zLayer = layer;
        card.x = 70.0f + (index % 10) * 88.0f + layer * 14.0f;
        card.y = 80.0f + (index / 10) * 100.0f + layer * 12.0f;
        card.angle = 0;
        card.setId(-1);
        card.isSpecial = s % 30 == 7;
    }
    LEVEL_FILE_ROOT root;
    root.numberOfTurnovers = 1;
    root.numberOfCardsInStockPile = 208;
    root.numberOfReservePiles = 3;
    root.numberOfBonusCards = 4;
    const std::string path = (folder / "Level_300.xml").string();
    writeLevel(path, 0, cards, root);
    return path;
}

void BM_BotPlaysFullFrame(benchmark::State& state) {
    TVK::fSetLogToStdout(false);
    const fs::path source = fs::path(__FILE__).parent_path().parent_path();
    textsDocument.load_file((source / "Resources/texts/texts.xml").string().c_str());
    const fs::path folder = fs::temp_directory_path() / ("pinvale_model_bench_" + std::to_string(::getpid()));
    fs::create_directories(folder / "Saves");
    userFolder = folder.string();
    const std::string level = writeFullLevel(folder);
    numberOfPlayers = 1;
    currentPlayer = 0;
    players = {};
    gameMode = 0;
    currentPack = 0;
    currentLevel = 3;
    sandboxMode = true;  // keeps the progress files out of the measurement

    unsigned seed = 1;
    int64_t pairs = 0, clicks = 0, finished = 0;
    for (auto _ : state) {
        levelsInfo[0][0][3] = {1, 0, 0, 0, 0};
        BOT_OPTIONS options;
        options.seed = seed++;
        const BOT_OUTCOME outcome = playFrame(level, options);
        pairs += outcome.pairs;
        clicks += outcome.clicks;
        finished += outcome.finished ? 1 : 0;
        benchmark::DoNotOptimize(outcome);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["pairs_per_frame"] = static_cast<double>(pairs) / static_cast<double>(state.iterations());
    state.counters["clicks_per_frame"] = static_cast<double>(clicks) / static_cast<double>(state.iterations());
    state.counters["finished_share"] = static_cast<double>(finished) / static_cast<double>(state.iterations());
    std::error_code error;
    fs::remove_all(folder, error);
    TVK::fSetLogToStdout(true);
}
}  // namespace

BENCHMARK(BM_BotPlaysFullFrame)->Unit(benchmark::kMillisecond);
