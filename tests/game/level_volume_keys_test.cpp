// The level's options window from the keyboard, through the scene as the engine
// drives it: the focus reaches the volume knobs between the boxes and the card
// backs, the ring goes round the focused knob, and the arrows set the volume as a
// drag does, with the same click and log line.
#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/GUI/TC_GUI_MANAGER.h"
#include "framework/CORE/TC_KEYS.h"
#include "game/level/LEVEL_SCENE_PARTS.h"
#include "focus_ring_probe.h"
#include "level_scene_fixture.h"

using namespace TVK;
using namespace level_scene;

namespace {

using LEVEL = SCENE_CARD_GAME_LEVEL;

class LevelVolumeKeysTest : public LevelSceneTest {
protected:
    void TearDown() override {
        debugMode = false;
        LevelSceneTest::TearDown();
    }
    int32_t fFocusId(TC_GUI_MANAGER* group) {
        return group->fShowsKeyFocus() ? group->fKeyFocus()->fGetId() : -1;
    }
    // Pause, then the pause window's options button, the window at rest.
    void fOpenOptions() {
        fClick(64, 624);
        fSeconds(0.35f);
        fClick(510, 413);
        fSeconds(0.7f);
        ASSERT_EQ(fScene()->model.windowState, 10);
    }
};

}  // namespace

TEST_F(LevelVolumeKeysTest, TheArrowsSetTheFocusedKnobsVolumeAsADragDoes) {
    SCENE_CARD_GAME_LEVEL* scene = fStartScene();
    fUntilPlay();
    players[0].soundVolume = players[0].musicVolume = 0.5f;
    fOpenOptions();
    TC_GUI_MANAGER* window = scene->optionsWindow.get();
    const float middle = (LEVEL::TRACK_START + LEVEL::TRACK_END) / 2;
    ASSERT_FLOAT_EQ(scene->knobX[0], middle);

    // Tab: the two boxes, then the knobs.
    fKey(KEY::TAB);
    std::vector<int32_t> order{fFocusId(window)};
    for (int i = 0; i < 3; ++i) {
        fKey(KEY::TAB);
        order.push_back(fFocusId(window));
    }
    // Full screen is on in these tests and the cursor off: the ticked and the unticked box.
    EXPECT_EQ(order, (std::vector<int32_t>{ID_SECOND_ON, ID_FULLSCREEN_OFF, ID_SOUND_KNOB, ID_MUSIC_KNOB}));
    fKey(KEY::UP);
    ASSERT_EQ(fFocusId(window), ID_SOUND_KNOB);
    FOCUS_RING_SEEN ring = fFocusRingSeen();
    ASSERT_TRUE(ring.drawn);
    EXPECT_NEAR(ring.centreX, middle, 2);
    EXPECT_NEAR(ring.centreY, LEVEL::SOUND_TRACK_Y, 2);

    // Right: a twentieth more, applied and logged at once with the click of a grab;
    // with the debug marker too, where Right on the table goes to the next level.
    debugMode = true;
    const int32_t level = currentLevel;
    const int clicks = fCount(SOUND_BUTTON_CLICK);
    fKey(KEY::RIGHT);
    fTick();
    EXPECT_EQ(currentLevel, level);
    EXPECT_EQ(scene->model.transition, 0);
    debugMode = false;
    EXPECT_NEAR(players[0].soundVolume, 0.55f, 1e-5f);
    EXPECT_TRUE(log.fContains("Sound volume = 0.550000"));
    EXPECT_EQ(fCount(SOUND_BUTTON_CLICK), clicks + 1);
    EXPECT_NEAR(scene->knobX[0], LEVEL::TRACK_START + 0.55f * (LEVEL::TRACK_END - LEVEL::TRACK_START), 0.01f);
    EXPECT_EQ(fFocusId(window), ID_SOUND_KNOB) << "the focus stays on the knob";
    EXPECT_NEAR(fFocusRingSeen().centreX, scene->knobX[0], 2) << "the ring goes with the knob";
    EXPECT_EQ(scene->draggedKnob, -1);

    // Down: the music knob; Home and Page Up set the music.
    fKey(KEY::DOWN);
    ASSERT_EQ(fFocusId(window), ID_MUSIC_KNOB);
    fKey(KEY::HOME);
    fTick();
    EXPECT_FLOAT_EQ(players[0].musicVolume, 0.0f);
    EXPECT_TRUE(log.fContains("Music volume = 0.000000"));
    fKey(KEY::PAGE_UP);
    fTick();
    EXPECT_NEAR(players[0].musicVolume, 0.25f, 1e-5f);
    EXPECT_NEAR(players[0].soundVolume, 0.55f, 1e-5f) << "the other volume as it was";
    // Enter on a knob presses nothing and makes no sound.
    const int clicksBefore = fCount(SOUND_BUTTON_CLICK);
    fKey(KEY::ENTER);
    fTick();
    EXPECT_EQ(fCount(SOUND_BUTTON_CLICK), clicksBefore);
    EXPECT_EQ(scene->model.windowState, 10);

    // Down again leaves the knobs for the card backs below.
    fKey(KEY::DOWN);
    const int32_t below = fFocusId(window);
    EXPECT_GE(below, ID_BACKS);
    EXPECT_LT(below, ID_BACKS + 12);
    // Escape is the window's back button: the pause window comes again.
    fKey(KEY::ESCAPE);
    fSeconds(0.8f);
    EXPECT_EQ(scene->model.windowState, 4);
    EXPECT_NEAR(players[0].musicVolume, 0.25f, 1e-5f);
}

// The mouse on the level's knobs: a grab keeps the knob's distance to the pointer
// and clicks as every other control of the window does.
TEST_F(LevelVolumeKeysTest, AGrabbedKnobKeepsItsDistanceToThePointerAndClicks) {
    SCENE_CARD_GAME_LEVEL* scene = fStartScene();
    fUntilPlay();
    players[0].soundVolume = 0.5f;
    fOpenOptions();
    const float middle = (LEVEL::TRACK_START + LEVEL::TRACK_END) / 2;
    const int y = static_cast<int>(LEVEL::SOUND_TRACK_Y);
    const int clicks = fCount(SOUND_BUTTON_CLICK);
    fMove(static_cast<int>(middle) + 10, y);
    fTick();
    input.fKeyDown(1);
    scene->fOnKeyDown(1);
    fTick();
    EXPECT_EQ(scene->draggedKnob, 0);
    EXPECT_EQ(fCount(SOUND_BUTTON_CLICK), clicks + 1);
    fMove(static_cast<int>(middle) + 50, y + 30);
    fTick();
    EXPECT_FLOAT_EQ(scene->knobX[0], middle + 40);
    EXPECT_FLOAT_EQ(players[0].soundVolume, 0.5f) << "set when let go";
    input.fKeyUp(1);
    scene->fOnKeyUp(1);
    fTick();
    EXPECT_EQ(scene->draggedKnob, -1);
    EXPECT_FLOAT_EQ(players[0].soundVolume, 40.0f / (LEVEL::TRACK_END - LEVEL::TRACK_START) + 0.5f);
}
