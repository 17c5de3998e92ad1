// The level scene on the largest level (300 table cards, a full stock, three piles)
// with the recording render device: CPU time of one update plus one draw, and the
// draw calls a frame needs. With the built installation beside the benchmark the
// real images and fonts are used, so the batching is the game's own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_INPUT.h"
#include "game/level/LEVEL_FILE.h"
#include "game/level/SCENE_CARD_GAME_LEVEL.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/PROGRESS.h"
#include "game/shell/SHARED_FONTS.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/TEXTS.h"
#include "game/shell/USER_FOLDER.h"
#include "recorded_frames.h"

namespace fs = std::filesystem;
using namespace TVK;

namespace {

// Six layers of 50 cards, each half covering the one below; ten pins.
std::string writeLargestLevel(const fs::path& folder) {
    std::array<CARD, FIELD_SLOTS> cards;
    for (int32_t s = 0; s < FIELD_SLOTS; ++s) {
        CARD& card = cards[s];
        card = CARD(s);
        const int32_t layer = s / 50, index = s % 50;
        card.placeOnTable();
        card.zLayer = layer;
        card.x = 70.0f + (index % 10) * 88.0f + layer * 14.0f;
        card.y = 80.0f + (index / 10) * 100.0f + layer * 12.0f;
        card.setId(-1);
        card.isSpecial = s % 30 == 7;
    }
    LEVEL_FILE_ROOT root;
    root.numberOfTurnovers = 1;
    root.numberOfCardsInStockPile = 208;
    root.numberOfReservePiles = 3;
    root.numberOfBonusCards = 4;
    const std::string path = (folder / "Level_largest.xml").string();
    writeLevel(path, 0, cards, root);
    return path;
}

// Made once per process and kept for every run of the benchmark: the shared fonts
// are the process's own (each loading makes a new set), and the runs after the first
// then measure the scene as it runs, its images already decoded.
struct LEVEL_BENCH {
    LEVEL_BENCH() {
        const fs::path source = fs::path(__FILE__).parent_path().parent_path();
        const std::string level = writeLargestLevel(folder);
        tcINPUT = &input;
        tcGAME = game.get();
        game->measuredUpdateRate = 60;
        textsDocument.load_file((source / "Resources/texts/texts.xml").string().c_str());
        if (engine.installed) loadSharedFonts();

        userFolder = folder.string();
        numberOfPlayers = 1;
        currentPlayer = 0;
        players = {};
        players[0].isFullscreen = true;
        gameMode = 0;
        currentPack = 0;
        currentLevel = 3;
        levelsInfo[0][0][3] = {1, 0, 0, 0, 0};
        sandboxMode = true;
        levelFileOverride = level;

        scene = new SCENE_CARD_GAME_LEVEL;
        currentScene = scene;
        scene->fInit();
        for (int i = 0; i < 3000 && scene->model.transition != 0; ++i) scene->fUpdate();
        input.fMouseMoved(400, 300);
        scene->fOnMouseMove();
    }
    ~LEVEL_BENCH() {
        delete scene;
        currentScene = nullptr;
        levelFileOverride.clear();
        tcINPUT = nullptr;
        tcGAME = nullptr;
        std::error_code error;
        fs::remove_all(folder, error);
    }

    const fs::path folder = fs::temp_directory_path() / ("pinvale_scene_bench_" + std::to_string(::getpid()));
    std::unique_ptr<TC_GAME> game = bench_support::fMakeGameIn(folder);
    bench_support::RECORDED_ENGINE engine{"cards"};
    TC_INPUT input;
    SCENE_CARD_GAME_LEVEL* scene = nullptr;
};

void BM_LevelSceneUpdateAndDraw(benchmark::State& state) {
    static LEVEL_BENCH bench;
    SCENE_CARD_GAME_LEVEL* scene = bench.scene;
    bench.engine.fMeasureFrames(
        state, state.range(0) == 1, [&] { scene->fUpdate(); }, [&] { scene->fDraw(); });
    state.counters["cards_on_table"] = scene->model.field.cardsLeft;
}

}  // namespace

// 0: the scene standing still (repeated frames stay off the device); 1: every
// frame drawn, as while cards move.
BENCHMARK(BM_LevelSceneUpdateAndDraw)->ArgName("redraw")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
