#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "framework/SOUND/TC_MIXER.h"
#include "sound_support.h"
#include "test_support.h"

using namespace TVK;
using sound_support::fMakeOgg;
using sound_support::fReadWav;
using sound_support::TS_CAPTURED;
using Clock = std::chrono::steady_clock;

namespace {

// Anything louder than this is sound; the mixer's own output of silence is 0.
constexpr int loud = 300;

void sleepSeconds(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// A mixer on the wave backend for one test; closing it completes the capture.
class MixerCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        wave = sound_support::fUseWaveCapture();
        ASSERT_EQ(mixer.fOpenDevice(), 1) << log.fText();
    }
    TS_CAPTURED fFinish() {
        mixer.fCloseDevice();
        TS_CAPTURED captured = fReadWav(wave);
        EXPECT_TRUE(captured.valid) << "the capture is complete once the device is closed";
        return captured;
    }
    // Runs the mixer's update as the sound thread does until the sound stops or
    // the time runs out; seconds taken.
    double fStreamUntilStopped(TC_SOUND* sound, double limit) {
        auto start = Clock::now();
        while (sound->playing && std::chrono::duration<double>(Clock::now() - start).count() < limit) {
            mixer.fUpdate();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    test_support::LOG_CAPTURE log;
    std::string wave;
    TC_MIXER mixer;
};

TEST_F(MixerCaptureTest, OpeningLogsAndSetsTheListener) {
    EXPECT_TRUE(log.fContains("\nMixer constructor \nMixer init\nAL finish initialisation")) << log.fText();
    EXPECT_FALSE(log.fContains("Error"));
    EXPECT_EQ(mixer.listenerPosition.x, 1);
    EXPECT_EQ(mixer.listenerOrientation[2], 2);
    EXPECT_EQ(mixer.listenerOrientation[4], -1);
    EXPECT_EQ(mixer.fEffectSends(), 0) << "no voice keeps room for effect sends the game never uses";
    // A device closed within milliseconds of opening may not have mixed a single
    // period yet, and its capture then has no samples to complete.
    sleepSeconds(0.1);
    fFinish();
    EXPECT_EQ(mixer.fEffectSends(), -1);
}

TEST_F(MixerCaptureTest, EffectIsDecodedWholeAndHeard) {
    // 0.3 s of mono at 22050 Hz: 6615 samples.
    std::string mono = fMakeOgg(1, 22050, 0.3, 440);
    std::string stereo = fMakeOgg(2, 44100, 0.2, 660);
    ASSERT_FALSE(mono.empty());
    TC_SOUND* effect = mixer.fCreateSound(mono.data(), int32_t(mono.size()), 2, false);
    TC_SOUND* wide = mixer.fCreateSound(stereo.data(), int32_t(stereo.size()), 2, false);
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(effect->format, TC_SOUND::FORMAT_MONO16);
    EXPECT_EQ(effect->rate, 22050);
    EXPECT_EQ(effect->chunkSize, 6615 * 4) << "room for stereo: total samples x 4 bytes";
    EXPECT_EQ(effect->bufferCount, 1) << "a whole-decoded sound has one buffer, whatever was asked";
    EXPECT_EQ(effect->buffers.size(), 1u);
    EXPECT_EQ(wide->format, TC_SOUND::FORMAT_STEREO16);
    EXPECT_EQ(wide->chunkSize, 8820 * 4);
    EXPECT_EQ(mixer.sounds, (std::vector<TC_SOUND*>{effect, wide}));
    EXPECT_FALSE(log.fContains("! Al error")) << log.fText();
    // The buffer holds the samples: neither the decoding scratch nor the decoder
    // (with its tables) stays in memory for the rest of the run.
    for (const TC_SOUND* sound : {effect, wide}) {
        EXPECT_EQ(sound->pcm.capacity(), 0u);
        EXPECT_EQ(sound->decoder, nullptr);
    }

    sleepSeconds(0.2);
    effect->fRestart();
    EXPECT_EQ(effect->playing, 1);
    sleepSeconds(0.6);
    // Played again after its end, it is the whole effect again, from the buffer.
    effect->fRestart();
    sleepSeconds(0.6);
    TS_CAPTURED captured = fFinish();
    ASSERT_EQ(captured.rate, 44100);
    EXPECT_GT(captured.fPeak(), 2000) << "the effect is heard";
    EXPECT_GE(captured.fFirstLoud(loud), int64_t(0.1 * captured.rate)) << "nothing sounds before it is played";
    // Two plays of 0.3 s, the second started 0.6 s after the first: a span of
    // about 0.9 s with a quiet gap between them (a busy machine may stretch the gap).
    const int64_t first = captured.fFirstLoud(loud), last = captured.fLastLoud(loud);
    EXPECT_GT(captured.fLoudSeconds(loud), 0.8) << "the second restart is heard to its end";
    EXPECT_GT(captured.fLongestQuiet(loud, first, last), 0.2) << "the first play ended before the second began";
}

TEST_F(MixerCaptureTest, GainZeroIsSilent) {
    std::string mono = fMakeOgg(1, 22050, 0.3, 440);
    TC_SOUND* effect = mixer.fCreateSound(mono.data(), int32_t(mono.size()), 2, false);
    ASSERT_NE(effect, nullptr);
    effect->fSetGain(0);
    effect->fRestart();
    sleepSeconds(0.5);
    // Dither may leave a least significant bit here and there, no more.
    EXPECT_LT(fFinish().fPeak(), loud);
}

TEST_F(MixerCaptureTest, PlayOnAPlayingSoundDoesNotRestartIt) {
    std::string tone = fMakeOgg(1, 22050, 1.0, 440);
    TC_SOUND* effect = mixer.fCreateSound(tone.data(), int32_t(tone.size()), 2, false);
    ASSERT_NE(effect, nullptr);
    effect->fPlay();
    sleepSeconds(0.5);
    int32_t before = effect->fSampleOffset();
    effect->fPlay();
    EXPECT_GE(effect->fSampleOffset(), before) << "still going on from where it was";
    EXPECT_GT(before, int32_t(0.3 * 22050));
    sleepSeconds(1.0);
    EXPECT_NEAR(fFinish().fLoudSeconds(loud), 1.0, 0.1) << "heard once, one second long";
}

TEST_F(MixerCaptureTest, RestartOnAPlayingSoundStartsItOver) {
    std::string tone = fMakeOgg(1, 22050, 1.0, 440);
    TC_SOUND* effect = mixer.fCreateSound(tone.data(), int32_t(tone.size()), 2, false);
    ASSERT_NE(effect, nullptr);
    effect->fRestart();
    auto first = Clock::now();
    sleepSeconds(0.5);
    effect->fRestart();
    // A busy machine may oversleep; the capture runs on real time too.
    double between = std::chrono::duration<double>(Clock::now() - first).count();
    EXPECT_LT(effect->fSampleOffset(), int32_t(0.1 * 22050));
    EXPECT_EQ(effect->playing, 1);
    sleepSeconds(1.4);
    EXPECT_NEAR(fFinish().fLoudSeconds(loud), between + 1.0, 0.1) << "half a second, then the whole second again";
}

TEST_F(MixerCaptureTest, StreamPlaysToItsEndAndStopsItself) {
    std::string track = fMakeOgg(2, 44100, 1.0, 330);
    TC_SOUND* music = mixer.fCreateSound(track.data(), int32_t(track.size()), 2, true);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->chunkSize, 10024);
    EXPECT_EQ(music->pcm.size(), 10024u);
    EXPECT_EQ(music->buffers.size(), 2u);
    EXPECT_EQ(music->fDecoderPosition(), 2 * 10024 / 4) << "two chunks decoded ahead";
    EXPECT_EQ(music->playing, 0);

    // Nothing streams before it is played.
    mixer.fUpdate();
    EXPECT_EQ(music->fDecoderPosition(), 2 * 10024 / 4);

    music->fPlay();
    double took = fStreamUntilStopped(music, 5.0);
    EXPECT_EQ(music->playing, 0) << "the stream stops itself at its end";
    EXPECT_GT(took, 0.85);
    EXPECT_EQ(music->fDecoderPosition(), 0) << "the decoder is back at the start";
    for (int pass = 0; pass < 20; ++pass) mixer.fUpdate();
    EXPECT_EQ(music->playing, 0) << "and stays stopped";
    EXPECT_FALSE(log.fContains("UNERROR")) << log.fText();
    EXPECT_FALSE(log.fContains("! Al error")) << log.fText();

    sleepSeconds(0.2);
    TS_CAPTURED captured = fFinish();
    EXPECT_GT(captured.fPeak(), 2000);
    // The last chunk may be cut when the stream notices its end (57 ms).
    EXPECT_NEAR(captured.fLoudSeconds(loud), 1.0, 0.1) << "the whole track was heard without gaps";
}

TEST_F(MixerCaptureTest, StreamPlaysAgainWholeAfterItsEnd) {
    std::string track = fMakeOgg(2, 44100, 0.5, 330);
    TC_SOUND* music = mixer.fCreateSound(track.data(), int32_t(track.size()), 2, true);
    ASSERT_NE(music, nullptr);
    auto firstStart = Clock::now();
    music->fPlay();
    fStreamUntilStopped(music, 5.0);
    ASSERT_EQ(music->playing, 0);
    sleepSeconds(0.5);
    double between = std::chrono::duration<double>(Clock::now() - firstStart).count();
    music->fRestart();
    EXPECT_EQ(music->playing, 1);
    fStreamUntilStopped(music, 5.0);
    EXPECT_EQ(music->playing, 0);
    EXPECT_EQ(music->fDecoderPosition(), 0);
    sleepSeconds(0.2);
    TS_CAPTURED captured = fFinish();
    // Two runs of about half a second with a pause between.
    int64_t first = captured.fFirstLoud(loud);
    int64_t last = captured.fLastLoud(loud);
    ASSERT_GE(first, 0);
    int64_t loudFrames = 0;
    for (int64_t frame = first; frame <= last; ++frame)
        if (std::abs(captured.samples[size_t(frame * captured.channels)]) > loud) ++loudFrames;
    EXPECT_NEAR(double(loudFrames) / captured.rate, 1.0, 0.12) << "two whole runs of the track";
    EXPECT_NEAR(double(last - first) / captured.rate, between + 0.5, 0.15);
}

}  // namespace

// Undecodable bytes and a missing device need no capture.
TEST(Mixer, UndecodableBytesGiveNoSound) {
    TC_MIXER mixer;
    std::string good = fMakeOgg(1, 22050, 0.3, 440);
    ASSERT_FALSE(good.empty());
    const std::string cases[] = {
        "",
        "this is no ogg vorbis stream at all",
        "OggS" + std::string(200, '\x01'),
        good.substr(0, 60),
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        test_support::LOG_CAPTURE caseLog;
        EXPECT_EQ(mixer.fCreateSound(bytes.data(), int32_t(bytes.size()), 2, false), nullptr);
        EXPECT_EQ(mixer.fCreateSound(bytes.data(), int32_t(bytes.size()), 2, true), nullptr);
        EXPECT_TRUE(caseLog.fContains("\nBad loaded data sound"));
    }
    test_support::LOG_CAPTURE log;
    EXPECT_EQ(mixer.fCreateSound(nullptr, 100, 2, false), nullptr);
    EXPECT_TRUE(log.fContains("\nBad loaded data sound"));
    EXPECT_TRUE(mixer.sounds.empty());
}

TEST(Mixer, WithoutADeviceSoundsExistButAreSilent) {
    test_support::LOG_CAPTURE log;
    sound_support::fUseWaveCapture();
    // The wave backend cannot open its file: the only driver fails, as a machine
    // without a sound card does.
    std::filesystem::remove_all(sound_support::fCaptureFolder());
    TC_MIXER mixer;
    EXPECT_EQ(mixer.fOpenDevice(), 0);
    EXPECT_TRUE(log.fContains("\nMixer init\n\n!Default sound device not present")) << log.fText();
    EXPECT_FALSE(log.fContains("AL finish initialisation"));
    EXPECT_EQ(mixer.device, nullptr);

    std::string effectBytes = fMakeOgg(1, 22050, 0.3, 440);
    std::string trackBytes = fMakeOgg(2, 44100, 1.0, 330);
    TC_SOUND* effect = mixer.fCreateSound(effectBytes.data(), int32_t(effectBytes.size()), 2, false);
    TC_SOUND* music = mixer.fCreateSound(trackBytes.data(), int32_t(trackBytes.size()), 2, true);
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(effect->format, TC_SOUND::FORMAT_MONO16);
    effect->fRestart();
    effect->fSetGain(0.5f);
    music->fPlay();
    for (int pass = 0; pass < 10; ++pass) mixer.fUpdate();
    EXPECT_EQ(music->playing, 1);
    music->fStop();
    EXPECT_EQ(music->playing, 0);
    EXPECT_FALSE(log.fContains("! Al error")) << "no OpenAL call is made without a device";
    std::filesystem::create_directories(sound_support::fCaptureFolder());
}

// Start-up opens the device on a worker thread while the window is made; the mixer
// made afterwards takes it over. It plays as one opened directly, and a machine
// without a sound card still starts silent with the same log lines.
TEST(Mixer, ADeviceOpenedAheadIsTakenOver) {
    for (const bool deviceWorks : {true, false}) {
        SCOPED_TRACE(deviceWorks ? "with a device" : "without a device");
        test_support::LOG_CAPTURE log;
        const std::string wave = sound_support::fUseWaveCapture();
        if (!deviceWorks) std::filesystem::remove_all(sound_support::fCaptureFolder());
        fStartOpeningSoundDevice();
        TC_MIXER mixer;
        if (!deviceWorks) {
            EXPECT_EQ(mixer.fOpenDevice(), 0);
            EXPECT_TRUE(log.fContains("\nMixer init\n\n!Default sound device not present")) << log.fText();
            EXPECT_EQ(mixer.device, nullptr);
            // The tests after this one capture into the folder again.
            std::filesystem::create_directories(sound_support::fCaptureFolder());
            continue;
        }
        ASSERT_EQ(mixer.fOpenDevice(), 1) << log.fText();
        EXPECT_TRUE(log.fContains("\nMixer constructor \nMixer init\nAL finish initialisation")) << log.fText();
        EXPECT_FALSE(log.fContains("Error"));
        EXPECT_EQ(mixer.listenerPosition.x, 1);
        EXPECT_EQ(mixer.fEffectSends(), 0);
        std::string mono = fMakeOgg(1, 22050, 0.3, 440);
        TC_SOUND* effect = mixer.fCreateSound(mono.data(), int32_t(mono.size()), 2, false);
        ASSERT_NE(effect, nullptr);
        EXPECT_TRUE(effect->audible);
        effect->fRestart();
        sleepSeconds(0.6);
        mixer.fCloseDevice();
        TS_CAPTURED captured = fReadWav(wave);
        ASSERT_TRUE(captured.valid);
        EXPECT_GT(captured.fPeak(), 2000) << "the effect is heard";
        // The next mixer opens its own device again.
        TC_MIXER second;
        EXPECT_EQ(second.fOpenDevice(), 1);
        second.fCloseDevice();
    }
}
