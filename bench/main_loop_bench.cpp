// CPU cost of one pass of the paced main loop (update step + draw step) with an
// empty game, on the headless platform so only the spine's own work is measured.
#include <benchmark/benchmark.h>

#include "framework/PLATFORM/TC_PLATFORM_HEADLESS.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_INPUT.h"
#include "framework/CORE/TC_LOG.h"

using namespace TVK;

static void BM_LoopPass(benchmark::State& state) {
    fSetLogToStdout(false);  // construction logs would drown the table
    TC_PLATFORM_HEADLESS platform;
    fSetPlatform(&platform);
    TC_GAME game;
    game.targetUpdateRate = int32_t(state.range(0));
    tcINPUT = new TC_INPUT;
    tcRENDER = new TC_RENDER;
    tcTIMER = new TC_TIMER(&frameDelta);
    int64_t updates = 0;
    callbackUpdate = fCreate([](void* counter) { ++*static_cast<int64_t*>(counter); }, nullptr, &updates);
    for (auto _ : state) {
        fUpdateStep(&game);
        fDrawStep(&game);
        platform.fAdvance(1);  // each pass takes a millisecond of virtual time
    }
    state.counters["updates_per_pass"] = double(updates) / double(state.iterations());
    fSetPlatform(nullptr);
}
// 0: unpaced (every pass updates, ages 256 keys and pumps); 60: the game's rate.
BENCHMARK(BM_LoopPass)->Arg(0)->Arg(60);
