// The level scene on the largest level (300 table cards, a full stock, three piles)
// with the recording render device: CPU time of one update plus one draw, and the
// draw calls a frame needs. With the built installation beside the benchmark the
// real images and fonts are used, so the batching is the game's own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>

#include "framework/PLATFORM/TC_RENDER_BACKEND_RECORDING.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/SERVICE/TC_FILE_SYSTEM.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_INPUT.h"
#include "framework/SERVICE/TC_LOG.h"
#include "framework/SERVICE/TC_RESOURCE_LOADER.h"
#include "game/level/LEVEL_FILE.h"
#include "game/level/SCENE_CARD_GAME_LEVEL.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/PROGRESS.h"
#include "game/shell/SHARED_FONTS.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/TEXTS.h"
#include "game/shell/USER_FOLDER.h"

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

void BM_LevelSceneUpdateAndDraw(benchmark::State& state) {
    fSetLogToStdout(false);
    const fs::path source = fs::path(__FILE__).parent_path().parent_path();
    const fs::path folder = fs::temp_directory_path() / ("pinvale_scene_bench_" + std::to_string(::getpid()));
    fs::create_directories(folder / "Saves");
    const std::string level = writeLargestLevel(folder);
    const fs::path previous = fs::current_path();
    const fs::path resources = fs::canonical("/proc/self/exe").parent_path().parent_path() / "install/Resources";
    const bool installed = fs::exists(resources / "cards");
    // The file system makes the Resources folder below the current one current.
    if (installed) fs::current_path(resources.parent_path());

    TC_FILE_SYSTEM files;
    TC_RENDER render;
    render.fInit(nullptr, 0.1f, 1000.0f);
    auto* recorder = static_cast<TC_RENDER_BACKEND_RECORDING*>(render.fDevice());
    recorder->keepVertices = false;
    TC_RESOURCE_LOADER loader;
    TC_INPUT input;
    TC_GAME game;
    tcFILE_SYSTEM = &files;
    tcRENDER = &render;
    tcRESOURCE_LOADER = &loader;
    tcINPUT = &input;
    tcGAME = &game;
    game.measuredUpdateRate = 60;
    textsDocument.load_file((source / "Resources/texts/texts.xml").string().c_str());
    if (installed) loadSharedFonts();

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

    auto* scene = new SCENE_CARD_GAME_LEVEL;
    currentScene = scene;
    scene->fInit();
    for (int i = 0; i < 3000 && scene->model.transition != 0; ++i) scene->fUpdate();
    input.fMouseMoved(400, 300);
    scene->fOnMouseMove();

    int64_t drawCalls = 0;
    for (auto _ : state) {
        const int before = recorder->drawCount;
        scene->fUpdate();
        render.fBeginFrame();
        scene->fDraw();
        render.fEndFrame();
        drawCalls += recorder->drawCount - before;
    }
    state.counters["draw_calls_per_frame"] = static_cast<double>(drawCalls) / static_cast<double>(state.iterations());
    state.counters["cards_on_table"] = scene->model.field.cardsLeft;
    state.counters["images_loaded"] = loader.imagesLoaded;

    delete scene;
    currentScene = nullptr;
    levelFileOverride.clear();
    tcFILE_SYSTEM = nullptr;
    tcRENDER = nullptr;
    tcRESOURCE_LOADER = nullptr;
    tcINPUT = nullptr;
    tcGAME = nullptr;
    fs::current_path(previous);
    std::error_code error;
    fs::remove_all(folder, error);
    fSetLogToStdout(true);
}

}  // namespace

BENCHMARK(BM_LevelSceneUpdateAndDraw)->Unit(benchmark::kMicrosecond);
