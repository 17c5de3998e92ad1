// Opening the statistics window on a full score history (5000 plays: twelve packs
// played round and round with strikes, spares and open frames, the tenth frames'
// bonus balls included): the history read, the figures worked out and the labels
// filled, as each visit does, then one frame drawn. A player sees no pause while a
// visit costs well under one frame (16.7 ms at 60 frames a second). With the built
// installation beside the benchmark the real images and fonts are used.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_INPUT.h"
#include "game/menus/SCENE_CARD_GAME_MAINMENU.h"
#include "game/menus/STATISTICS_FIGURES.h"
#include "game/menus/WINDOW_STATISTICS.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/PROGRESS.h"
#include "game/shell/SCORE_HISTORY.h"
#include "game/shell/SHARED_FONTS.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/TEXTS.h"
#include "game/shell/USER_FOLDER.h"
#include "recorded_frames.h"

namespace fs = std::filesystem;
using namespace TVK;

namespace {

// A played-looking history of count plays, written as the game writes it.
void writeFullHistory(size_t count) {
    std::ofstream out(historyFilePath(currentPlayer, gameMode), std::ios::binary);
    out << "<?xml version=\"1.0\"?>\n<history>\n";
    uint32_t seed = 12345;
    auto next = [&](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    auto write = [&](int pack, int frame, int bonus, int b1, int b2, int b3, int result, int pins) {
        out << "\t<play at=\"2026-12-14 20:48:14\" pack=\"" << pack << "\" frame=\"" << frame << "\" bonus=\"" << bonus
            << "\" balls=\"" << b1 << ' ' << b2 << ' ' << b3 << "\" result=\"" << result << "\" pins=\"" << pins
            << "\" money=\"" << 100 + next(900) << "\" seconds=\"" << 40 + next(200) << "\" />\n";
    };
    size_t written = 0;
    for (int round = 0; written < count; ++round)
        for (int pack = 1; pack <= PACK_COUNT && written < count; ++pack)
            for (int frame = 1; frame <= FRAMES_PER_PACK && written < count; ++frame) {
                const uint32_t roll = next(100);
                const int first = static_cast<int>(next(10));
                const bool tenth = frame == FRAMES_PER_PACK;
                if (roll < 25) {
                    write(pack, frame, 0, 10, 0, tenth ? 0 : -1, 4, 10);
                    if (tenth) write(pack, frame, 1, 10, 6, 3, 2, 9), ++written;
                } else if (roll < 60) {
                    write(pack, frame, 0, first, 10 - first, tenth ? 0 : -1, 3, 10);
                    if (tenth) write(pack, frame, 1, first, 10 - first, 7, 2, 7), ++written;
                } else {
                    const int second = static_cast<int>(next(static_cast<uint32_t>(10 - first)));
                    write(pack, frame, 0, first, second, tenth ? 0 : -1, 2, first + second);
                }
                ++written;
            }
    out << "</history>\n";
}

struct STATISTICS_BENCH {
    STATISTICS_BENCH() {
        const fs::path source = fs::path(__FILE__).parent_path().parent_path();
        tcINPUT = &input;
        tcGAME = game.get();
        game->measuredUpdateRate = 60;
        textsDocument.load_file((source / "Resources/texts/texts.xml").string().c_str());
        if (engine.installed) loadSharedFonts();
        userFolder = folder.string();
        numberOfPlayers = 1;
        currentPlayer = 0;
        players = {};
        players[0].name = u"Ann";
        players[0].isFullscreen = true;
        gameMode = 0;
        sandboxMode = false;
        savePlayers();
        writeFullHistory(HISTORY_RECORD_LIMIT);
        menu = std::make_unique<SCENE_CARD_GAME_MAINMENU>();
        currentScene = menu.get();
        menu->fInit();
        window = menu->statisticsWindow.get();
    }
    ~STATISTICS_BENCH() {
        currentScene = nullptr;
        menu.reset();
        tcINPUT = nullptr;
        tcGAME = nullptr;
        std::error_code error;
        fs::remove_all(folder, error);
    }
    const fs::path folder = fs::temp_directory_path() / ("pinvale_statistics_bench_" + std::to_string(::getpid()));
    std::unique_ptr<TC_GAME> game = bench_support::fMakeGameIn(folder);
    bench_support::RECORDED_ENGINE engine{"main_menu"};
    TC_INPUT input;
    std::unique_ptr<SCENE_CARD_GAME_MAINMENU> menu;
    WINDOW_STATISTICS* window = nullptr;
};

STATISTICS_BENCH& bench() {
    static STATISTICS_BENCH made;
    return made;
}

// One visit: the history read and worked out, then the window's first frame.
void BM_OpenStatisticsWindow(benchmark::State& state) {
    STATISTICS_BENCH& b = bench();
    b.engine.fMeasureFrames(state, true, [&] { b.window->fBeforeOpen(); }, [&] { b.window->fDraw(0); });
    state.counters["plays"] = HISTORY_RECORD_LIMIT;
    state.counters["frames"] = b.window->figures.framesPlayed;
}

// The figures alone, from the records already read.
void BM_StatisticsFigures(benchmark::State& state) {
    STATISTICS_BENCH& b = bench();
    std::vector<HISTORY_RECORD> records;
    loadHistory(currentPlayer, gameMode, records);
    std::array<int32_t, PACK_COUNT> goals{}, totals{};
    goals.fill(120);
    for (auto _ : state) benchmark::DoNotOptimize(statisticsFigures(records, goals, totals));
    state.counters["plays"] = static_cast<double>(records.size());
    (void)b;
}

}  // namespace

BENCHMARK(BM_OpenStatisticsWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsFigures)->Unit(benchmark::kMillisecond);
