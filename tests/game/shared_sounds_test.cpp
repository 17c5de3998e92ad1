/*
 * Tests the shared sound set: loading makes every effect and starts one music track, the rotation
 * makes and starts later tracks as each one stops, and the update and focus handlers drive the
 * rotation and the gains. The fixture writes real Ogg Vorbis files into a temporary
 * Resources/sounds folder, puts its own file system, resource loader and mixer into the engine
 * globals, and gives the one player distinct effect and music volumes. TearDown releases the
 * sounds and puts back each global that SetUp saved. Each test calls loadSharedSounds itself, so
 * it can first change the player or the files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "framework/CORE/TC_CALLBACK.h"
#include "framework/SERVICE/TC_FILE_SYSTEM.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_RESOURCE_LOADER.h"
#include "framework/SOUND/TC_MIXER.h"
#include "game/shell/ENTRY.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/SHARED_SOUNDS.h"
#include "game/shell/SHELL_STATE.h"
#include "test_support.h"

using namespace TVK;
namespace fs = std::filesystem;

namespace {

// A short Ogg Vorbis tone made with sox and oggenc; empty when they fail.
std::string makeOgg(const fs::path& folder, int channels, const std::string& seconds) {
    fs::path wave = folder / ("tone" + std::to_string(channels) + ".wav");
    fs::path ogg = folder / ("tone" + std::to_string(channels) + ".ogg");
    // sox writes a 440 Hz sine at 22050 Hz, 16-bit, with the given channel count, to a wave file,
    // and oggenc encodes it quietly. The channel count is in both file names, so the mono and
    // stereo tones never overwrite each other.
    std::string command = "sox -n -r 22050 -c " + std::to_string(channels) + " -b 16 " + wave.string() +
                          " synth " + seconds + " sine 440 && oggenc -Q -o " + ogg.string() + " " + wave.string();
    // The && chain stops at the first command that fails, and any failure gives a nonzero status;
    // the empty result is what SetUp's assertion checks for.
    if (std::system(command.c_str()) != 0) return "";
    return test_support::fReadFile(ogg);
}

// An installation whose "sounds" pack holds every effect and track the game asks
// for, a mixer without a device (sounds keep their state but make no noise), and
// one player with volumes of his own.
class SharedSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Effects get a mono tone, which is what the FORMAT_MONO16 check below expects; tracks get
        // a longer stereo tone.
        effectBytes = makeOgg(temp.fPath(), 1, "0.1");
        trackBytes = makeOgg(temp.fPath(), 2, "0.2");
        ASSERT_FALSE(effectBytes.empty() || trackBytes.empty()) << "sox and oggenc make the test sounds";
        sounds = temp.fPath() / "Resources/sounds";
        // substr(7) drops the pack prefix from each resource name: "sounds button_click.ogg"
        // becomes the file "button_click.ogg" in the sounds folder.
        for (const char* name : effectResourceNames)
            test_support::fWriteFile(sounds / (std::string(name).substr(7)), effectBytes);
        for (int track = 1; track <= 4; ++track)
            test_support::fWriteFile(sounds / ("track" + std::to_string(track) + ".ogg"), trackBytes);
        // The working directory is set before the file system is made, so the file system is
        // created with the temporary folder current.
        fs::current_path(temp.fPath());
        files = std::make_unique<TC_FILE_SYSTEM>();

        saved = {tcFILE_SYSTEM, tcRESOURCE_LOADER, tcSOUND, callbackEngineError};
        tcFILE_SYSTEM = files.get();
        tcRESOURCE_LOADER = &loader;
        tcSOUND = &mixer;
        callbackEngineError = nullptr;
        savedPlayers = players;
        savedNumber = numberOfPlayers;
        savedCurrent = currentPlayer;
        numberOfPlayers = 1;
        currentPlayer = 0;
        // Distinct effect and music volumes let fGains tell a wrong effect gain from a wrong track
        // gain.
        players[0].soundVolume = 0.3f;
        players[0].musicVolume = 0.6f;
        savedStarted = scenesStarted;
        savedIntro = introRunning;
        savedScene = currentScene;
    }
    void TearDown() override {
        // The sounds go with the test's mixer.
        releaseSharedSounds();
        tcFILE_SYSTEM = saved.files;
        tcRESOURCE_LOADER = saved.loader;
        tcSOUND = saved.mixer;
        callbackEngineError = saved.error;
        players = savedPlayers;
        numberOfPlayers = savedNumber;
        currentPlayer = savedCurrent;
        scenesStarted = savedStarted;
        introRunning = savedIntro;
        currentScene = savedScene;
        // Emptying the slot arrays means the next test starts with no sound pointers from this
        // one, whatever releaseSharedSounds leaves in them.
        effectSounds.fill(nullptr);
        musicSounds.fill(nullptr);
    }

    // Every effect's gain, then those of the tracks made so far.
    std::vector<float> fGains() const {
        std::vector<float> gains;
        // An empty effect slot is recorded as -1, which no real gain equals, so it fails the
        // comparison. Tracks not yet made are skipped, and fExpected counts the same non-null
        // tracks, so the two lists keep the same length: right after loading there are 15 effect
        // entries and 1 track entry.
        for (TC_SOUND* sound : effectSounds) gains.push_back(sound ? sound->gain : -1);
        for (TC_SOUND* sound : musicSounds)
            if (sound) gains.push_back(sound->gain);
        return gains;
    }
    std::vector<float> fExpected(float effects, float music) const {
        std::vector<float> gains(EFFECT_SLOTS, effects);
        for (TC_SOUND* sound : musicSounds)
            if (sound) gains.push_back(music);
        return gains;
    }
    // Stops the current track and lets the rotation start the next, until every
    // track has had its turn (or a limit is reached).
    void fPlayEveryTrack() {
        std::array<bool, MUSIC_TRACKS> played{};
        for (int end = 0; end < 200; ++end) {
            // The current track is marked before the check, so the track that was playing at the
            // start counts as played.
            played[size_t(currentMusic)] = true;
            if (std::find(played.begin(), played.end(), false) == played.end()) return;
            // A track whose file could not be made has no sound, so there is nothing to stop
            // before the next update.
            if (TC_SOUND* current = musicSounds[size_t(currentMusic)]) current->fStop();
            updateMusicRotation();
        }
    }

    test_support::LOG_CAPTURE log;
    test_support::TEMP_FOLDER temp;
    std::string effectBytes, trackBytes;
    fs::path sounds;
    std::unique_ptr<TC_FILE_SYSTEM> files;
    TC_RESOURCE_LOADER loader;
    TC_MIXER mixer;
    struct {
        TC_FILE_SYSTEM* files;
        TC_RESOURCE_LOADER* loader;
        TC_MIXER* mixer;
        TC_CALLBACK* error;
    } saved{};
    std::array<PLAYER, MAX_PLAYERS> savedPlayers;
    int32_t savedNumber = 0, savedCurrent = 0;
    bool savedStarted = false, savedIntro = false;
    BASE_SCENE* savedScene = nullptr;
};

TEST_F(SharedSoundsTest, MakesFifteenEffectsAndEachTrackAtItsFirstTurn) {
    loadSharedSounds();
    for (int slot = 1; slot <= EFFECT_SLOTS; ++slot) {
        SCOPED_TRACE(slot);
        ASSERT_NE(effectSound(slot), nullptr);
        // Effects are checked as not streamed, while the chosen track below is checked as
        // streamed.
        EXPECT_EQ(effectSound(slot)->streamed, 0);
        EXPECT_EQ(effectSound(slot)->format, TC_SOUND::FORMAT_MONO16);
    }
    // The second click is a sound of its own over the same bytes.
    EXPECT_NE(effectSound(SOUND_BUTTON_CLICK_2), effectSound(SOUND_BUTTON_CLICK));
    // Both click sounds read the same loaded bytes, and the loader records a single subscriber for
    // that file.
    EXPECT_EQ(effectSound(SOUND_BUTTON_CLICK_2)->memory.data, effectSound(SOUND_BUTTON_CLICK)->memory.data);
    EXPECT_EQ(loader.fFindResource("sounds button_click.ogg")->subscribers, 1);
    EXPECT_EQ(effectSound(SOUND_BUTTON_CLICK)->memory.size, int64_t(effectBytes.size()))
        << "the loader's terminating 0 is not handed to the decoder";
    // Lookup by resource name gives the same sound as lookup by slot; an unknown name, and slots 0
    // and 16 (outside 1 to EFFECT_SLOTS), give null.
    EXPECT_EQ(effectSound("sounds joker_use.ogg"), effectSound(SOUND_JOKER_USE));
    EXPECT_EQ(effectSound("sounds nothing.ogg"), nullptr);
    EXPECT_EQ(effectSound(0), nullptr);
    EXPECT_EQ(effectSound(16), nullptr);

    // One track is chosen and started; the others are neither read nor decoded
    // before their turn.
    ASSERT_GE(currentMusic, 0);
    ASSERT_LT(currentMusic, MUSIC_TRACKS);
    for (int32_t track = 0; track < MUSIC_TRACKS; ++track) {
        SCOPED_TRACE(track);
        // Every track has a loader record, but only the chosen track's bytes are ready.
        const TS_RESOURCE* bytes = loader.fFindResource("sounds track" + std::to_string(track + 1) + ".ogg");
        ASSERT_NE(bytes, nullptr);
        if (track == currentMusic) {
            ASSERT_NE(musicSounds[size_t(track)], nullptr);
            EXPECT_EQ(musicSounds[size_t(track)]->streamed, 1);
            EXPECT_EQ(musicSounds[size_t(track)]->playing, 1) << "the chosen track starts";
            EXPECT_TRUE(bytes->ready);
        } else {
            EXPECT_EQ(musicSounds[size_t(track)], nullptr);
            EXPECT_FALSE(bytes->ready);
        }
    }
    // 16 sounds in the mixer: 15 effects plus the one track that was started.
    EXPECT_EQ(mixer.sounds.size(), 16u);
    EXPECT_EQ(fGains(), fExpected(0.3f, 0.6f)) << "volumes of the current player";

    // Each track is made at its first turn, once, at the player's music volume.
    fPlayEveryTrack();
    int playingTracks = 0;
    for (int32_t track = 0; track < MUSIC_TRACKS; ++track) {
        ASSERT_NE(musicSounds[size_t(track)], nullptr) << track;
        playingTracks += musicSounds[size_t(track)]->playing;
        // A single subscriber after many turns shows that each track's bytes were loaded only
        // once.
        EXPECT_EQ(loader.fFindResource("sounds track" + std::to_string(track + 1) + ".ogg")->subscribers, 1);
    }
    EXPECT_EQ(playingTracks, 1);
    // 19 sounds: 15 effects plus the 4 tracks, each made once.
    EXPECT_EQ(mixer.sounds.size(), 19u);
    EXPECT_EQ(fGains(), fExpected(0.3f, 0.6f));
}

TEST_F(SharedSoundsTest, MissingOrBrokenFilesLeaveEmptySlots) {
    fs::remove(sounds / "error.ogg");
    test_support::fWriteFile(sounds / "track3.ogg", "no sound in here");
    loadSharedSounds();
    EXPECT_EQ(effectSound(SOUND_ERROR), nullptr);
    EXPECT_TRUE(log.fContains("\nNo resource sounds error.ogg"));
    EXPECT_NE(effectSound(SOUND_GUI_FLY), nullptr);
    // Playing and setting the gain with the error slot empty must return normally for the test to
    // go on.
    playEffect(SOUND_ERROR);
    setEffectGain(0.5f);
    fPlayEveryTrack();
    // Index 2 is track3.ogg, since track numbers start at 1.
    EXPECT_EQ(musicSounds[2], nullptr);
    EXPECT_TRUE(log.fContains("\nBad loaded data sound"));
    EXPECT_NE(musicSounds[3], nullptr);
    // The rotation steps over the missing track and lands on a real one.
    for (int update = 0; update < 50; ++update) {
        if (TC_SOUND* current = musicSounds[size_t(currentMusic)]) current->fStop();
        updateMusicRotation();
        // Two updates per stop give the rotation room to pass the broken track; the assertions
        // then require a track that was made and is playing.
        updateMusicRotation();
        ASSERT_NE(musicSounds[size_t(currentMusic)], nullptr);
        ASSERT_EQ(musicSounds[size_t(currentMusic)]->playing, 1);
    }
    // 17 sounds: 14 effects (error.ogg is missing) and 3 tracks (track3 never decodes).
    EXPECT_EQ(mixer.sounds.size(), 17u);
}

TEST_F(SharedSoundsTest, RotationNeverRepeatsATrack) {
    // Silent music still rotates.
    players[0].musicVolume = 0;
    loadSharedSounds();
    EXPECT_EQ(musicSounds[size_t(currentMusic)]->gain, 0);
    int32_t before = currentMusic;
    updateMusicRotation();
    EXPECT_EQ(currentMusic, before) << "nothing changes while the track plays";

    std::array<int, MUSIC_TRACKS> started{};
    for (int end = 0; end < 400; ++end) {
        int32_t previous = currentMusic;
        musicSounds[size_t(previous)]->fStop();
        updateMusicRotation();
        // A stopped track is never followed by itself.
        ASSERT_NE(currentMusic, previous);
        ASSERT_EQ(musicSounds[size_t(currentMusic)]->playing, 1);
        ASSERT_EQ(musicSounds[size_t(currentMusic)]->gain, 0) << "a track made later is silent too";
        ++started[size_t(currentMusic)];
    }
    // Across 400 stops and 4 tracks an even spread would start each track 100 times; more than 50
    // each shows that no track is left out.
    for (int count : started) EXPECT_GT(count, 50) << "every track comes round";
}

TEST_F(SharedSoundsTest, UpdateHandlerKeepsTheMusicGoingAfterTheIntro) {
    loadSharedSounds();
    // The handler is run with no current scene, so only the music and the intro flag are in play.
    currentScene = nullptr;
    int32_t first = currentMusic;
    musicSounds[size_t(first)]->fStop();
    introRunning = true;
    onUpdate(nullptr);
    EXPECT_EQ(currentMusic, first) << "the intro's updates leave the music alone";
    introRunning = false;
    onUpdate(nullptr);
    EXPECT_NE(currentMusic, first);
    EXPECT_EQ(musicSounds[size_t(currentMusic)]->playing, 1);
}

TEST_F(SharedSoundsTest, FocusSilencesAndRestoresOnceScenesStarted) {
    loadSharedSounds();
    scenesStarted = false;
    onFocusLost(nullptr);
    EXPECT_EQ(fGains(), fExpected(0.3f, 0.6f)) << "before the first scene, focus leaves sound alone";
    onFocusGained(nullptr);
    EXPECT_EQ(fGains(), fExpected(0.3f, 0.6f));

    scenesStarted = true;
    onFocusLost(nullptr);
    EXPECT_EQ(fGains(), fExpected(0, 0));
    // The volume is changed while focus is lost, so the restore must read the player's volumes at
    // that moment rather than the ones saved when focus went.
    players[0].soundVolume = 0.8f;
    onFocusGained(nullptr);
    EXPECT_EQ(fGains(), fExpected(0.8f, 0.6f)) << "back to the current player's volumes";
}

}  // namespace
