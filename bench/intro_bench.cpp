// The intro in its busiest phase (the landscape moving behind the office window,
// the stencil mask on) with the recording render device: CPU time of one update plus
// one draw and the draw calls a frame needs, border images included, as the game's
// update and draw handlers run them. With the built installation beside the
// benchmark the real images are used, so the batching is the game's own. The level
// scene's benchmark is the budget it is measured against.
#include <benchmark/benchmark.h>

#include "framework/PRIMITIVES/TC_SPRITE.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "game/shell/BORDER_IMAGES.h"
#include "game/shell/INTRO_SPLASH.h"
#include "game/shell/SHELL_STATE.h"
#include "recorded_frames.h"

using namespace TVK;

namespace {

void noMainMenu() {}

void BM_IntroUpdateAndDraw(benchmark::State& state) {
    bench_support::RECORDED_ENGINE engine("splash");
    // Scaled full screen on a wide desktop: the border images are seen, so drawn.
    engine.render.fSetMode(1024, 768, true, true);
    engine.loader.fLoadPack("splash");
    createBorderImages();
    introToMainMenu = noMainMenu;

    auto* intro = new INTRO_SPLASH;
    // Into the landscape phase: no logos drawn any more, everything moving.
    intro->phase = INTRO_LANDSCAPE;
    intro->fade = 0;
    intro->hold = 1;
    frameDelta = 1.0f / 60.0f;
    for (int i = 0; i < 60; ++i) intro->fUpdate();

    // The landscape moves every frame, so every frame reaches the device anyway.
    engine.fMeasureFrames(
        state, false,
        [&] {
            // Stay in the landscape phases: the slide-out would end the intro.
            if (intro->phase != INTRO_LANDSCAPE) {
                intro->phase = INTRO_LANDSCAPE;
                intro->hold = 1;
            }
            frameDelta = 1.0f / 60.0f;
            intro->fUpdate();
        },
        [&] {
            intro->fDraw();
            drawBorderImages();
        });

    delete intro;
    for (TC_SPRITE*& border : borderImages) {
        delete border;
        border = nullptr;
    }
    introToMainMenu = nullptr;
}

}  // namespace

BENCHMARK(BM_IntroUpdateAndDraw)->Unit(benchmark::kMicrosecond);
