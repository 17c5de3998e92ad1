#pragma once
// What the scene benchmarks share: the engine's file access, render (with the
// recording device, so no window is needed) and resource loader made current for
// the benchmark's life, the built installation's Resources used when it lies
// beside the benchmark, and the loop that times one update plus one draw and
// counts the draw calls a frame needs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "framework/PLATFORM/TC_RENDER_BACKEND_RECORDING.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/SERVICE/TC_FILE_SYSTEM.h"
#include "framework/CORE/TC_LOG.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_RESOURCE_LOADER.h"

namespace bench_support {

class RECORDED_ENGINE {
public:
    // installedPack: a pack folder that shows the installation holds real content.
    explicit RECORDED_ENGINE(const char* installedPack) : previous(std::filesystem::current_path()) {
        TVK::fSetLogToStdout(false);
        const std::filesystem::path resources =
            std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "install/Resources";
        installed = std::filesystem::exists(resources / installedPack);
        // The file system makes the Resources folder below the current one current,
        // so it has to be made after the move.
        if (installed) std::filesystem::current_path(resources.parent_path());
        files.emplace();
        render.fInit(nullptr, 0.1f, 1000.0f);
        recorder = static_cast<TVK::TC_RENDER_BACKEND_RECORDING*>(render.fDevice());
        recorder->keepVertices = false;
        TVK::tcFILE_SYSTEM = &*files;
        TVK::tcRENDER = &render;
        TVK::tcRESOURCE_LOADER = &loader;
    }
    ~RECORDED_ENGINE() {
        TVK::tcFILE_SYSTEM = nullptr;
        TVK::tcRENDER = nullptr;
        TVK::tcRESOURCE_LOADER = nullptr;
        std::filesystem::current_path(previous);
        TVK::fSetLogToStdout(true);
    }
    RECORDED_ENGINE(const RECORDED_ENGINE&) = delete;
    RECORDED_ENGINE& operator=(const RECORDED_ENGINE&) = delete;

    // Times update() and draw() once per iteration inside one render frame, and
    // reports the draw calls the frame needs and the images the loader has decoded.
    // A frame that repeats the last one is not handed to the device (the render's
    // frame recorder leaves it out), so a still scene costs only its comparison:
    // with redraw set, every frame is passed on as when something on screen moves.
    template <typename UPDATE, typename DRAW>
    void fMeasureFrames(benchmark::State& state, bool redraw, UPDATE update, DRAW draw) {
        int64_t drawCalls = 0, frames = 0;
        const int devicePresentsBefore = recorder->presents;
        for (auto _ : state) {
            if (redraw) render.fRedrawNextFrame();
            update();
            render.fBeginFrame();
            draw();
            render.fEndFrame();
            drawCalls += render.drawCalls;
            ++frames;
        }
        state.counters["draw_calls_per_frame"] = static_cast<double>(drawCalls) / static_cast<double>(frames);
        state.counters["frames_to_device"] =
            static_cast<double>(recorder->presents - devicePresentsBefore) / static_cast<double>(frames);
        state.counters["images_loaded"] = loader.imagesLoaded;
    }

    bool installed = false;
    std::optional<TVK::TC_FILE_SYSTEM> files;
    TVK::TC_RENDER render;
    TVK::TC_RENDER_BACKEND_RECORDING* recorder = nullptr;
    TVK::TC_RESOURCE_LOADER loader;

private:
    std::filesystem::path previous;
};

// The game object makes the process-wide file access in the current folder (and a
// Resources folder there): it is made in the benchmark's own folder (with its Saves
// folder), before the engine's file access, which must stay the current one.
inline std::unique_ptr<TVK::TC_GAME> fMakeGameIn(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "Saves");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    auto game = std::make_unique<TVK::TC_GAME>();
    std::filesystem::current_path(previous);
    return game;
}

}  // namespace bench_support
