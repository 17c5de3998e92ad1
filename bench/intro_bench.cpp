// The intro in its busiest phase (the landscape moving behind the office window,
// the stencil mask on) with the recording render device: CPU time of one update plus
// one draw and the draw calls a frame needs, border images included, as the game's
// update and draw handlers run them. With the built installation beside the
// benchmark the real images are used, so the batching is the game's own. The level
// scene's benchmark is the budget it is measured against.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "framework/PLATFORM/TC_RENDER_BACKEND_RECORDING.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/PRIMITIVES/TC_SPRITE.h"
#include "framework/SERVICE/TC_FILE_SYSTEM.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_LOG.h"
#include "framework/SERVICE/TC_RESOURCE_LOADER.h"
#include "game/shell/BORDER_IMAGES.h"
#include "game/shell/INTRO_SPLASH.h"
#include "game/shell/SHELL_STATE.h"

namespace fs = std::filesystem;
using namespace TVK;

namespace {

void noMainMenu() {}

void BM_IntroUpdateAndDraw(benchmark::State& state) {
    fSetLogToStdout(false);
    const fs::path previous = fs::current_path();
    const fs::path resources = fs::canonical("/proc/self/exe").parent_path().parent_path() / "install/Resources";
    const bool installed = fs::exists(resources / "splash");
    // The file system makes the Resources folder below the current one current.
    if (installed) fs::current_path(resources.parent_path());

    TC_FILE_SYSTEM files;
    TC_RENDER render;
    render.fInit(nullptr, 0.1f, 1000.0f);
    auto* recorder = static_cast<TC_RENDER_BACKEND_RECORDING*>(render.fDevice());
    recorder->keepVertices = false;
    TC_RESOURCE_LOADER loader;
    tcFILE_SYSTEM = &files;
    tcRENDER = &render;
    tcRESOURCE_LOADER = &loader;
    loader.fLoadPack("splash");
    createBorderImages();
    introToMainMenu = noMainMenu;

    auto* intro = new INTRO_SPLASH;
    // Into the landscape phase: no logos drawn any more, everything moving.
    intro->phase = INTRO_LANDSCAPE;
    intro->fade = 0;
    intro->hold = 1;
    frameDelta = 1.0f / 60.0f;
    for (int i = 0; i < 60; ++i) intro->fUpdate();

    int64_t drawCalls = 0, frames = 0;
    for (auto _ : state) {
        // Stay in the landscape phases: the slide-out would end the intro.
        if (intro->phase != INTRO_LANDSCAPE) {
            intro->phase = INTRO_LANDSCAPE;
            intro->hold = 1;
        }
        const int before = recorder->drawCount;
        frameDelta = 1.0f / 60.0f;
        intro->fUpdate();
        render.fBeginFrame();
        intro->fDraw();
        drawBorderImages();
        render.fEndFrame();
        drawCalls += recorder->drawCount - before;
        ++frames;
    }
    state.counters["draw_calls_per_frame"] = static_cast<double>(drawCalls) / static_cast<double>(frames);
    state.counters["images_loaded"] = loader.imagesLoaded;

    delete intro;
    for (TC_SPRITE*& border : borderImages) {
        delete border;
        border = nullptr;
    }
    introToMainMenu = nullptr;
    tcFILE_SYSTEM = nullptr;
    tcRENDER = nullptr;
    tcRESOURCE_LOADER = nullptr;
    fs::current_path(previous);
    fSetLogToStdout(true);
}

}  // namespace

BENCHMARK(BM_IntroUpdateAndDraw)->Unit(benchmark::kMicrosecond);
