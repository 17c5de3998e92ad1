#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "framework/CORE/TC_CALLBACK.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SOUND/TC_MIXER.h"
#include "sound_support.h"
#include "test_support.h"

using namespace TVK;

namespace {
constexpr int loud = 300;
std::string track;
TC_SOUND* music = nullptr;

void sleepSeconds(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }
}  // namespace

// The game starts its first track inside the after-start handler and then keeps
// loading for a long while before the main loop runs. The two queued buffers last
// about a tenth of a second, so the refill thread must already be running by then.
TEST(MusicAtStart, ATrackStartedWhileTheGameStillLoadsNeverRunsDry) {
    const std::string wave = sound_support::fUseWaveCapture();
    test_support::LOG_CAPTURE log;
    test_support::HEADLESS_PLATFORM headless;
    track = sound_support::fMakeOgg(2, 44100, 3.0, 440);
    ASSERT_FALSE(track.empty());
    test_support::SLOT_HANDLER afterStart(callbackAfterStart, [](void*) {
        music = tcSOUND->fCreateSound(track.data(), int32_t(track.size()), 2, true);
        if (music) music->fPlay();
        sleepSeconds(1.0);  // the rest of the start-up: packs, players, fonts, first scene
    });
    TC_GAME* game = TC_GAME::fGetGame();
    fStart(game, "music at start");
    ASSERT_NE(music, nullptr) << log.fText();
    ASSERT_FALSE(log.fContains("Default sound device not present")) << log.fText();
    sleepSeconds(1.5);  // the main loop has not run yet
    fShutdown(game);
    music = nullptr;

    sound_support::TS_CAPTURED captured = sound_support::fReadWav(wave);
    ASSERT_TRUE(captured.valid);
    int64_t first = captured.fFirstLoud(loud);
    ASSERT_GE(first, 0) << "the track was heard at all";
    int64_t twoSeconds = first + 2 * int64_t(captured.rate);
    EXPECT_GE(captured.fFrames(), twoSeconds) << "two seconds captured after the first notes";
    EXPECT_LT(captured.fLongestQuiet(loud, first, twoSeconds), 0.02)
        << "no gap in the first two seconds of the track";
}
