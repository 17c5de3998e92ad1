// CPU use of the sound thread while one music track streams, on OpenAL Soft's
// null device (it mixes in real time, like a sound card, but makes no sound).
// The thread does what the game's sound thread does: it asks for a higher
// priority, then loops over a refill pass under soundLock and a 5 ms rest. Reported: the thread's CPU time as a share of one
// core over the run, its passes, and how often the stream ran dry (underruns).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SOUND/TC_MIXER.h"

using namespace TVK;

namespace {

std::string readTrack() {
    const char* install = std::getenv("PINVALE_INSTALL_DIR");
    std::string folder = install ? install : "build/install";
    std::ifstream in(folder + "/Resources/sounds/track1.ogg", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void BM_SoundThreadStreamingOneTrack(benchmark::State& state) {
    // Read when OpenAL first starts, so it must be set before the device opens.
    setenv("ALSOFT_DRIVERS", "null", 1);
    static std::string track = readTrack();
    if (track.empty()) {
        state.SkipWithError("no track1.ogg: set PINVALE_INSTALL_DIR to the built installation");
        return;
    }
    static TC_MIXER* mixer = [] {
        auto* opened = new TC_MIXER;
        opened->fOpenDevice();
        return opened;
    }();
    if (!mixer->device) {
        state.SkipWithError("the null OpenAL device did not open");
        return;
    }
    TC_SOUND* music = mixer->fCreateSound(track.data(), int32_t(track.size()), 2, true);
    if (!music) {
        state.SkipWithError("track1.ogg does not decode");
        return;
    }
    const double seconds = double(state.range(0));
    double cpu = 0, wall = 0;
    int64_t passes = 0;
    double longestGap = 0;
    bool raised = false;
    for (auto _ : state) {
        music->fRestart();
        std::atomic<bool> stop{false};
        auto start = std::chrono::steady_clock::now();
        std::thread soundThread([&] {
            raised = fRaiseSoundThreadPriority();
            double cpuStart = threadCpuSeconds();
            auto last = std::chrono::steady_clock::now();
            while (!stop) {
                auto now = std::chrono::steady_clock::now();
                longestGap = std::max(longestGap, std::chrono::duration<double>(now - last).count());
                last = now;
                {
                    std::lock_guard lock(soundLock());
                    mixer->fUpdate();
                }
                ++passes;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            cpu += threadCpuSeconds() - cpuStart;
        });
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        stop = true;
        soundThread.join();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["cpu_percent_of_one_core"] = 100.0 * cpu / wall;
    state.counters["passes"] = double(passes);
    // Longest time between two passes: a stream runs dry only when this exceeds
    // what the queue holds (about 57 ms once a buffer is being refilled).
    state.counters["longest_gap_ms"] = longestGap * 1000.0;
    state.counters["underruns"] = music->underruns;
    state.counters["priority_raised"] = raised ? 1 : 0;
    state.counters["still_playing"] = double(music->playing.load());
    music->fStop();
}

}  // namespace

BENCHMARK(BM_SoundThreadStreamingOneTrack)->Arg(60)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
