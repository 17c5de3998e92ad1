// The main menu's options window from the keyboard, in the game started in-process
// from the built installation: the focus reaches the volume knobs in its order,
// the ring goes round the focused knob, and the arrows set the volume as a drag
// does, with the same click, log line and gains.
#include <algorithm>
#include <cstdlib>

#include <pugixml.hpp>

#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/GUI/TC_GUI_MANAGER.h"
#include "framework/CORE/TC_KEYS.h"
#include "framework/SOUND/TC_MIXER.h"
#include "game/menus/WINDOW_OPTIONS.h"
#include "game/shell/SHARED_SOUNDS.h"
#include "focus_ring_probe.h"
#include "running_game_fixture.h"

using namespace TVK;

namespace {

class MenuVolumeKeysTest : public RunningGameTest {
protected:
    int32_t fFocusId(TC_GUI_MANAGER* group) {
        return group->fShowsKeyFocus() ? group->fKeyFocus()->fGetId() : -1;
    }
    int fClicks() {
        const auto& played = fMenu()->soundsPlayed;
        return static_cast<int>(std::count(played.begin(), played.end(), SOUND_BUTTON_CLICK));
    }
    static bool fEffectsAt(float gain) {
        bool any = false;
        for (TC_SOUND* effect : effectSounds) {
            if (!effect) continue;
            any = true;
            if (effect->gain != gain) return false;
        }
        return any;
    }
};

}  // namespace

TEST_F(MenuVolumeKeysTest, TheArrowsSetTheFocusedKnobsVolumeAsADragDoes) {
    // With a null device OpenAL Soft still plays (into nothing), so the sources exist.
    setenv("ALSOFT_DRIVERS", "null", 1);
    fWriteSave("players.xml", "<players numberOfPlayers=\"1\" currentPlayer=\"0\"><player id=\"0\" name=\"Ann\" "
                              "isFullscreen=\"false\" soundVolume=\"0.5\" musicVolume=\"0.1\"/></players>");
    fStartGame();
    ASSERT_NE(fMenu(), nullptr);
    fSeconds(1.0f);
    fSettle();
    fClick(703, 677);  // options
    fSettle();
    WINDOW_OPTIONS* options = fMenu()->optionsWindow.get();
    ASSERT_EQ(fMenu()->fActiveWindow(), options);
    TC_GUI_MANAGER* group = options->fGroup();
    ASSERT_TRUE(fEffectsAt(0.5f)) << "the null sound device gives sources";

    // Tab reaches the sound knob in the window's order, the ring round it.
    for (int i = 0; i < 40 && fFocusId(group) != WINDOW_OPTIONS::ID_SOUND_KNOB; ++i) fKey(KEY::TAB);
    ASSERT_EQ(fFocusId(group), WINDOW_OPTIONS::ID_SOUND_KNOB);
    FOCUS_RING_SEEN ring = fFocusRingSeen();
    ASSERT_TRUE(ring.drawn);
    EXPECT_NEAR(ring.centreX, 495, 2);
    EXPECT_NEAR(ring.centreY, WINDOW_OPTIONS::SOUND_KNOB_Y, 2);

    // Right: a twentieth more, applied and logged at once with the click of a grab.
    const int clicks = fClicks();
    fKey(KEY::RIGHT);
    EXPECT_NEAR(players[0].soundVolume, 0.55f, 1e-5f);
    EXPECT_TRUE(log.fContains("Sound volume = 0.550000"));
    EXPECT_EQ(fClicks(), clicks + 1);
    EXPECT_TRUE(fEffectsAt(players[0].soundVolume));
    EXPECT_NEAR(options->knobX[0], 317 + 356 * 0.55f, 0.01f);
    EXPECT_EQ(fFocusId(group), WINDOW_OPTIONS::ID_SOUND_KNOB) << "the focus stays on the knob";
    EXPECT_NEAR(fFocusRingSeen().centreX, options->knobX[0], 2) << "the ring goes with the knob";
    EXPECT_EQ(options->draggedSlider, -1);

    // Down: the music knob below, though it stands far left of the sound knob; End
    // and Left set the music.
    fKey(KEY::DOWN);
    ASSERT_EQ(fFocusId(group), WINDOW_OPTIONS::ID_MUSIC_KNOB);
    EXPECT_NEAR(fFocusRingSeen().centreY, WINDOW_OPTIONS::MUSIC_KNOB_Y, 2);
    fKey(KEY::END);
    EXPECT_FLOAT_EQ(players[0].musicVolume, 1.0f);
    EXPECT_TRUE(log.fContains("Music volume = 1.000000"));
    fKey(KEY::LEFT);
    EXPECT_NEAR(players[0].musicVolume, 0.95f, 1e-5f);
    EXPECT_NEAR(players[0].soundVolume, 0.55f, 1e-5f) << "the other volume as it was";
    // Enter on a knob presses nothing and makes no sound.
    const int clicksBefore = fClicks();
    fKey(KEY::ENTER);
    EXPECT_EQ(fClicks(), clicksBefore);
    EXPECT_EQ(fMenu()->fActiveWindow(), options);

    // Escape closes the window, which saves the volumes the keys set.
    fKey(KEY::ESCAPE);
    fSettle();
    EXPECT_EQ(fMenu()->fActiveWindow(), nullptr);
    pugi::xml_document document;
    document.load_file((saves() / "players.xml").c_str());
    pugi::xml_node saved = document.child("players").child("player");
    EXPECT_NEAR(saved.attribute("soundVolume").as_float(), 0.55f, 1e-5f);
    EXPECT_NEAR(saved.attribute("musicVolume").as_float(), 0.95f, 1e-5f);
}
