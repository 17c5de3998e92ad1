// CPU cost of drawing one busy frame: 300 card sprites from one sheet and 200 glyphs
// of one font, the load of a full level. On the recording backend (the device's own
// work: batching, transforming vertices, state handling) and, when a display is
// available, on OpenGL (driver and software rasteriser included).
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/PLATFORM/TC_PLATFORM_DESKTOP.h"
#include "framework/PLATFORM/TC_PLATFORM_HEADLESS.h"
#include "framework/PLATFORM/TC_RENDER_BACKEND_RECORDING.h"
#include "framework/PRIMITIVES/TC_FONT.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/PRIMITIVES/TC_SPRITE.h"
#include "framework/CORE/TC_LOG.h"

using namespace TVK;

namespace {

// 96 glyphs of 16 x 24 on a 256 x 256 page.
std::string fontDescription() {
    std::string xml = R"(<font><common lineHeight="24"/><chars count="96">)";
    for (int id = 32; id < 128; ++id) {
        int i = id - 32;
        xml += "<char id=\"" + std::to_string(id) + "\" x=\"" + std::to_string((i % 16) * 16) + "\" y=\"" +
               std::to_string((i / 16) * 24) + "\" width=\"16\" height=\"24\"/>";
    }
    return xml + "</chars></font>";
}

struct SCENE {
    std::vector<std::unique_ptr<TC_SPRITE>> cards;
    pugi::xml_document description;
    std::unique_ptr<TC_FONT> font;

    explicit SCENE(TC_RENDER& render) {
        TC_TEXTURE* sheet = render.fCreateTexture(1050, 1044);
        for (int i = 0; i < 300; ++i) {
            auto card = std::make_unique<TC_SPRITE>(sheet);
            fSetFrame(card.get(), 14, 9, i % 126);
            fSetSize(card.get(), 75, 116);
            fSetAnchor(card.get(), 0);
            fSetPosition(card.get(), 40.0f + float(i % 20) * 48, 60.0f + float(i / 20) * 44);
            fSetRotation(card.get(), float(i % 7) * 0.05f);
            cards.push_back(std::move(card));
        }
        description.load_string(fontDescription().c_str());
        font = std::make_unique<TC_FONT>(description.child("font"), render.fCreateTexture(256, 256), 600);
        font->alignment = 0;
    }
    void draw() {
        for (auto& card : cards) fDrawWorld(card.get());
        // 200 glyphs: four lines of 50 characters.
        for (int line = 0; line < 4; ++line)
            font->fPrintW(512, 600 + line * 30, u"Frame %d: strike, spare, open. Money %05d pins!!!!", line + 1, 12345);
    }
};

void runFrames(benchmark::State& state, TC_RENDER& render, SCENE& scene) {
    int64_t drawCalls = 0, frames = 0;
    for (auto _ : state) {
        if (render.fBeginFrame() != 1) {
            state.SkipWithError("the frame could not begin");
            break;
        }
        scene.draw();
        render.fEndFrame();
        drawCalls += render.drawCalls;
        ++frames;
    }
    state.counters["draw_calls"] = frames ? double(drawCalls) / double(frames) : 0;
    state.counters["quads_submitted"] = double(render.batchesSubmitted);
}

}  // namespace

static void BM_FrameRecording(benchmark::State& state) {
    fSetLogToStdout(false);
    TC_PLATFORM_HEADLESS platform;
    fSetPlatform(&platform);
    {
        TC_RENDER render;
        render.fInit(nullptr, 0.1f, 0);
        // Keeping copies of the submitted vertices is the test's job, not the device's.
        static_cast<TC_RENDER_BACKEND_RECORDING*>(render.fDevice())->keepVertices = state.range(0) != 0;
        SCENE scene(render);
        runFrames(state, render, scene);
    }
    fSetPlatform(nullptr);
}
// 0: the device alone; 1: also keeping every submitted vertex, as tests do.
BENCHMARK(BM_FrameRecording)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

static void BM_FrameOpenGL(benchmark::State& state) {
    fSetLogToStdout(false);
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    static TC_PLATFORM_DESKTOP* desktop = new TC_PLATFORM_DESKTOP;
    fSetPlatform(desktop);
    if (!desktop->fCreateWindow("Pinvale render benchmark", {1024, 768})) {
        state.SkipWithError("no window: no display and no offscreen driver");
        return;
    }
    {
        TC_RENDER render;
        if (render.fInit(nullptr, 0.1f, 0) != 1) {
            state.SkipWithError("no OpenGL");
            return;
        }
        SCENE scene(render);
        runFrames(state, render, scene);
    }
    fSetPlatform(nullptr);
}
BENCHMARK(BM_FrameOpenGL)->Unit(benchmark::kMicrosecond);
