#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "framework/SOUND/TC_MIXER.h"
#include "framework/SOUND/TC_SOUND_THREAD.h"
#include "sound_support.h"
#include "test_support.h"

using namespace TVK;
using sound_support::fMakeOgg;
using sound_support::fMakeOggSweep;
using sound_support::fReadWav;
using sound_support::TS_CAPTURED;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int loud = 300;

void sleepSeconds(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }
double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A mixer on the wave backend whose streams the game's sound thread refills, as in
// the running game.
class StreamThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        wave = sound_support::fUseWaveCapture();
        ASSERT_EQ(mixer.fOpenDevice(), 1) << log.fText();
        mixer.fStartStreaming();
    }
    TS_CAPTURED fFinish() {
        mixer.fCloseDevice();
        TS_CAPTURED captured = fReadWav(wave);
        EXPECT_TRUE(captured.valid);
        return captured;
    }
    int64_t fPasses() {
        std::lock_guard lock(soundLock());
        return mixer.updatePasses;
    }

    test_support::LOG_CAPTURE log;
    std::string wave;
    TC_MIXER mixer;
};

// The sweep rises 450 Hz a second: its pitch tells where in the track a stretch is.
constexpr int sweepFrom = 200, sweepTo = 2000;
constexpr double sweepSeconds = 4.0;
double sweepPitchAt(double seconds) { return sweepFrom + (sweepTo - sweepFrom) * seconds / sweepSeconds; }

// Silenced by its volume a track decodes nothing, and heard again it goes on where
// it would be had it played all along, without a gap on either side of the silence.
TEST_F(StreamThreadTest, ATrackSilencedByItsVolumeResumesWhereItWouldBe) {
    std::string track = fMakeOggSweep(2, 44100, sweepSeconds, sweepFrom, sweepTo);
    TC_SOUND* music = mixer.fCreateSound(track.data(), int32_t(track.size()), 2, true);
    ASSERT_NE(music, nullptr);
    const auto start = Clock::now();
    music->fPlay();
    sleepSeconds(0.2);
    const int64_t passesBefore = fPasses();
    sleepSeconds(0.8);
    const int64_t passesPlaying = fPasses() - passesBefore;
    music->fSetGain(0);
    const double mutedAt = since(start);
    const int64_t decodedWhenMuted = music->fDecoderPosition();
    const int64_t passesWhenMuted = fPasses();
    sleepSeconds(1.0);
    EXPECT_EQ(music->fDecoderPosition(), decodedWhenMuted) << "nothing is decoded while the track is silent";
    EXPECT_LE(fPasses() - passesWhenMuted, 3) << "the sound thread sleeps while nothing needs refilling";
    EXPECT_EQ(music->playing, 1) << "a silent track still plays";
    music->fSetGain(1);
    const double heardAgainAt = since(start);
    sleepSeconds(1.0);
    const double stoppedAt = since(start);
    music->fStop();
    sleepSeconds(0.1);
    TS_CAPTURED captured = fFinish();

    // A buffer lasts 57 ms: refilled as each one is due, not every few milliseconds.
    EXPECT_LE(passesPlaying, 0.8 * 40) << "refill passes in 0.8 s of music";
    const int64_t first = captured.fFirstLoud(loud);
    ASSERT_GE(first, 0) << "the track was heard";
    const double rate = captured.rate;
    const int64_t resumed = captured.fLoudAfterQuiet(loud, first, 0.5);
    ASSERT_GT(resumed, first) << "a silence, then the track again";
    EXPECT_NEAR(double(resumed - first) / rate, heardAgainAt, 0.12) << "heard again when its volume came back";
    EXPECT_LT(captured.fLongestQuiet(loud, first, first + int64_t((mutedAt - 0.1) * rate)), 0.02)
        << "no gap before the silence";
    EXPECT_LT(captured.fLongestQuiet(loud, resumed, first + int64_t((stoppedAt - 0.1) * rate)), 0.02)
        << "no gap after it";
    // Read 0.1 s in, over 0.1 s: the pitch of the track 0.15 s after it came back.
    const double heardPitch = captured.fPitch(resumed + int64_t(0.1 * rate), 0.1);
    EXPECT_NEAR(heardPitch, sweepPitchAt(double(resumed - first) / rate + 0.15), 60)
        << "where the track would be by then, not where it was silenced (" << sweepPitchAt(mutedAt + 0.15)
        << " Hz)";
    EXPECT_FALSE(log.fContains("! Al error")) << log.fText();
}

// With nothing heard the device is paused, so that the audio library stops mixing
// silence; the track heard again resumes it, at the track's place by the clock.
// The game never pauses the wave file writer (a pause spoils its file): here it is
// taken for any other device, and the track's place is read from the mixer instead
// of the capture.
TEST_F(StreamThreadTest, ThePausedDeviceResumesWithTheTrackInItsPlace) {
    EXPECT_EQ(mixer.deviceName, "Wave File Writer");
    {
        std::lock_guard lock(soundLock());
        mixer.pauseWhenSilent = true;
        mixer.deviceName = "a sound card";
    }
    std::string track = fMakeOggSweep(2, 44100, sweepSeconds, sweepFrom, sweepTo);
    TC_SOUND* music = mixer.fCreateSound(track.data(), int32_t(track.size()), 2, true);
    ASSERT_NE(music, nullptr);
    const auto start = Clock::now();
    music->fPlay();
    sleepSeconds(0.5);
    {
        std::lock_guard lock(soundLock());
        EXPECT_FALSE(mixer.devicePaused) << "the track is heard";
    }
    music->fSetGain(0);
    sleepSeconds(0.5);
    {
        std::lock_guard lock(soundLock());
        EXPECT_TRUE(mixer.devicePaused) << "nothing is heard";
    }
    music->fSetGain(1);
    {
        std::lock_guard lock(soundLock());
        EXPECT_FALSE(mixer.devicePaused);
    }
    const double resumedAt = since(start);
    const double resumedPlace = double(music->fTrackPosition()) / 44100.0;
    EXPECT_NEAR(resumedPlace, resumedAt, 0.1) << "the track's place ran on while it was silent";
    sleepSeconds(0.5);
    const double played = double(music->fTrackPosition()) / 44100.0 - resumedPlace;
    const double waited = since(start) - resumedAt;
    EXPECT_NEAR(played, waited, 0.12) << "the resumed device plays the track on";
    music->fStop();
}

// The next track waits for the current one to end: a silent track ends when it would
// have ended heard, and stays ended when its volume comes back.
TEST_F(StreamThreadTest, ASilentTrackEndsOnTime) {
    std::string track = fMakeOgg(2, 44100, 1.0, 330);
    TC_SOUND* music = mixer.fCreateSound(track.data(), int32_t(track.size()), 2, true);
    ASSERT_NE(music, nullptr);
    const auto start = Clock::now();
    music->fPlay();
    sleepSeconds(0.3);
    music->fSetGain(0);
    while (music->playing && since(start) < 3.0) sleepSeconds(0.01);
    const double ended = since(start);
    EXPECT_EQ(music->playing, 0);
    EXPECT_GT(ended, 0.95);
    EXPECT_LT(ended, 1.4);
    EXPECT_EQ(music->fTrackPosition(), 0) << "played again, it starts from the beginning";
    music->fSetGain(1);
    sleepSeconds(0.3);
    EXPECT_EQ(music->playing, 0);
    TS_CAPTURED captured = fFinish();
    EXPECT_NEAR(captured.fLoudSeconds(loud), 0.3, 0.1) << "only what played before the silence was heard";
}

// A track started while its volume is 0 is not decoded, and its place runs from its
// start: heard later, it starts where it would be.
TEST_F(StreamThreadTest, ATrackStartedSilentRunsOnFromItsStart) {
    std::string track = fMakeOggSweep(2, 44100, sweepSeconds, sweepFrom, sweepTo);
    TC_SOUND* music = mixer.fCreateSound(track.data(), int32_t(track.size()), 2, true);
    ASSERT_NE(music, nullptr);
    music->fSetGain(0);
    const int64_t decoded = music->fDecoderPosition();
    const auto start = Clock::now();
    music->fPlay();
    sleepSeconds(1.0);
    EXPECT_EQ(music->fDecoderPosition(), decoded);
    EXPECT_NEAR(double(music->fTrackPosition()) / 44100.0, since(start), 0.05);
    music->fSetGain(1);
    const double heardAt = since(start);
    sleepSeconds(0.5);
    music->fStop();
    TS_CAPTURED captured = fFinish();
    const int64_t first = captured.fFirstLoud(loud);
    ASSERT_GE(first, 0);
    EXPECT_NEAR(captured.fPitch(first + int64_t(0.1 * captured.rate), 0.1), sweepPitchAt(heardAt + 0.15), 60);
}

}  // namespace
