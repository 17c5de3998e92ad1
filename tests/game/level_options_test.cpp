// The level's own options window as a player meets it: reached from the menu
// through the packs and frames, opened from the pause window, and its choices
// seen by the main menu's options window after leaving the level; and what the
// level gives back to the resource loader when it is left.
#include <algorithm>
#include <cmath>
#include <vector>

#include <pugixml.hpp>

#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/SERVICE/TC_RESOURCE_LOADER.h"
#include "framework/SERVICE/TC_WINDOW.h"
#include "framework/SOUND/TC_MIXER.h"
#include "game/level/SCENE_CARD_GAME_LEVEL.h"
#include "game/menus/SCENE_CARD_GAME_FRAMES.h"
#include "game/menus/SCENE_CARD_GAME_MAINMENU.h"
#include "game/menus/WINDOW_OPTIONS.h"
#include "running_game_fixture.h"

using namespace TVK;

namespace {

using LEVEL = SCENE_CARD_GAME_LEVEL;

// Frame 1 played and frame 2 open: frame 2 is an ordinary frame, no tutorial in the way.
const char* const kPlayedFirstFrame =
    "<info><level id=\"0\" result=\"2\" specialCards1=\"4\" specialCards2=\"3\" score=\"7\"/>"
    "<level id=\"1\" result=\"1\"/></info>";

class LevelOptionsTest : public RunningGameTest {
protected:
    void TearDown() override {
        currentPack = 0;
        currentLevel = 0;
        RunningGameTest::TearDown();
    }
    LEVEL* fLevel() { return currentSceneKind == SCENE_KIND_LEVEL ? static_cast<LEVEL*>(currentScene) : nullptr; }
    void fUntilKind(int32_t kind) {
        for (int i = 0; i < 300 && currentSceneKind != kind; ++i) fTick();
        ASSERT_EQ(currentSceneKind, kind);
        fSeconds(1.0f);  // slides and deals come to rest
        fSettle();
    }
    // Menu -> play -> junior -> pack 1 -> frame 2, until the field is playable.
    void fMenuToLevel() {
        fUntilKind(SCENE_KIND_MAINMENU);
        fClick(515, 418);  // play
        fSettle();
        ASSERT_NE(fMenu()->fActiveWindow(), nullptr) << "the mode selection is open";
        fClick(340, 600);  // junior
        fUntilKind(SCENE_KIND_LEVELPACKS);
        fClick(300, 285);  // pack 1
        fUntilKind(SCENE_KIND_FRAMES);
        fClick(static_cast<int>(SCENE_CARD_GAME_FRAMES::fFrameX(1)), static_cast<int>(SCENE_CARD_GAME_FRAMES::fFrameY(1)));
        fUntilKind(SCENE_KIND_LEVEL);
        for (int i = 0; i < 600 && fLevel() && fLevel()->model.transition != 0; ++i) fTick();
        ASSERT_NE(fLevel(), nullptr);
        ASSERT_EQ(fLevel()->model.transition, 0);
    }
    // Pause, then the pause window's options button, the options window at rest.
    void fOpenLevelOptions() {
        fClick(64, 624);
        fSeconds(0.5f);
        ASSERT_EQ(fLevel()->model.windowState, 4) << "the pause window";
        fClick(510, 413);
        fSeconds(0.8f);
        ASSERT_EQ(fLevel()->model.windowState, 10) << "the options window";
    }
    pugi::xml_node fSavedPlayer() {
        document.load_file((saves() / "players.xml").c_str());
        return document.child("players").child("player");
    }
    static bool fShown(TC_GUI_BUTTON5* button) { return button->visible; }
    // The gains of the music (streamed) or of the effect sources, all of which must agree.
    static std::vector<float> fGains(bool music) {
        std::vector<float> gains;
        if (tcSOUND)
            for (TC_SOUND* sound : tcSOUND->sounds)
                if (sound && (sound->streamed != 0) == music) gains.push_back(sound->gain);
        return gains;
    }
    static bool fAll(const std::vector<float>& gains, float value) {
        return !gains.empty() && std::all_of(gains.begin(), gains.end(), [value](float g) { return g == value; });
    }
    pugi::xml_document document;
};

}  // namespace

TEST_F(LevelOptionsTest, CursorVolumesAndFullScreenActAtOnceAndTheMenuSeesThemAfterward) {
    // With a null device OpenAL Soft still plays (into nothing), so the sources exist.
    setenv("ALSOFT_DRIVERS", "null", 1);
    fWriteSave("players.xml",
               "<players numberOfPlayers=\"1\" currentPlayer=\"0\"><player id=\"0\" name=\"Ann\" isFullscreen=\"false\" "
               "isMuteAll=\"false\" soundVolume=\"0.5\" musicVolume=\"0.5\" isShowedFirstHint=\"1\"/></players>");
    fWriteSave("player0.xml", kPlayedFirstFrame);
    fStartGame();
    ASSERT_TRUE(fAll(fGains(true), 0.5f)) << "the null sound device gives sources";
    ASSERT_TRUE(fAll(fGains(false), 0.5f));
    EXPECT_FALSE(headless.platform.imageCursorShown) << "the system arrow, as the player chose";
    fMenuToLevel();
    fOpenLevelOptions();
    LEVEL* level = fLevel();
    ASSERT_NE(level, nullptr);
    const float start = LEVEL::TRACK_START, end = LEVEL::TRACK_END;
    EXPECT_FLOAT_EQ(level->knobX[1], (start + end) / 2) << "the knob stands at the player's volume";

    // The cursor box: the game's own cursor at once, and the arrow again.
    fClick(420, 230);
    EXPECT_TRUE(players[0].isMuteAll);
    EXPECT_TRUE(tcWINDOW->fGameCursorShown());
    EXPECT_TRUE(headless.platform.imageCursorShown) << "the platform shows the game's cursor at once";
    EXPECT_TRUE(fShown(level->switchButtons[3])) << "the ticked box";
    EXPECT_FALSE(fShown(level->switchButtons[1]));
    fClick(420, 230);
    EXPECT_FALSE(players[0].isMuteAll);
    EXPECT_FALSE(headless.platform.imageCursorShown) << "the system arrow again";
    fClick(420, 230);
    ASSERT_TRUE(headless.platform.imageCursorShown);

    // The full-screen box switches the display at once, both ways.
    fClick(420, 180);
    EXPECT_TRUE(tcGAME->fullscreen);
    EXPECT_TRUE(players[0].isFullscreen);
    fClick(420, 180);
    EXPECT_FALSE(tcGAME->fullscreen) << "a window again";
    EXPECT_FALSE(players[0].isFullscreen);

    // The music knob dragged past the left end of its track: music silent, effects as they were.
    const int musicY = static_cast<int>(LEVEL::MUSIC_TRACK_Y), soundY = static_cast<int>(LEVEL::SOUND_TRACK_Y);
    fDrag(static_cast<int>(level->knobX[1]), musicY, {{300, musicY}, {10, 200}});
    EXPECT_FLOAT_EQ(level->knobX[1], start) << "the knob stays on its track";
    EXPECT_FLOAT_EQ(players[0].musicVolume, 0.0f);
    EXPECT_TRUE(fAll(fGains(true), 0.0f)) << "the music is silent";
    EXPECT_TRUE(fAll(fGains(false), 0.5f)) << "effects still play";
    // The sound knob dragged far beyond the right end: full volume, never more.
    fDrag(static_cast<int>(level->knobX[0]), soundY, {{900, soundY}, {3000, soundY}});
    EXPECT_FLOAT_EQ(players[0].soundVolume, 1.0f);
    EXPECT_TRUE(fAll(fGains(false), 1.0f));
    // A click on the sound track a quarter along: the knob jumps there.
    fClick(static_cast<int>(start + (end - start) / 4), soundY);
    EXPECT_NEAR(players[0].soundVolume, 0.25f, 0.01f);
    EXPECT_TRUE(log.fContains("Music volume = 0.000000"));
    EXPECT_TRUE(log.fContains("Game cursor = 1"));

    // Card back 7 and face style 3.
    fClick(static_cast<int>(160 + 64 * 6), 500);
    fClick(static_cast<int>(420 + 92 * 2), 630);
    EXPECT_EQ(players[0].currentBack, 6);
    EXPECT_EQ(players[0].currentCardType, 2);

    // Back: the players file is written, the pause window comes again.
    EXPECT_STREQ(fSavedPlayer().attribute("isMuteAll").value(), "false") << "not written before the close";
    fClick(864, 625);
    fSeconds(0.8f);
    EXPECT_EQ(level->model.windowState, 4);
    pugi::xml_node saved = fSavedPlayer();
    EXPECT_STREQ(saved.attribute("isMuteAll").value(), "true");
    EXPECT_FLOAT_EQ(saved.attribute("musicVolume").as_float(), 0.0f);
    EXPECT_NEAR(saved.attribute("soundVolume").as_float(), 0.25f, 0.01f);
    EXPECT_EQ(saved.attribute("currentBack").as_int(), 6);

    // The pause window's main menu button: the menu's options window shows the same.
    fClick(510, 603);
    fUntilKind(SCENE_KIND_MAINMENU);
    EXPECT_TRUE(headless.platform.imageCursorShown) << "the game's cursor stays across scenes";
    fClick(703, 677);
    fSettle();
    SCENE_CARD_GAME_MAINMENU* menu = fMenu();
    ASSERT_NE(menu, nullptr);
    WINDOW_OPTIONS* options = menu->optionsWindow.get();
    ASSERT_EQ(menu->fActiveWindow(), options);
    auto placed = [](TC_GUI_BUTTON5* button) { return fGetPosition(*button->fGetTransform()).x > 0; };
    EXPECT_TRUE(placed(options->cursorBoxes[1])) << "the cursor box ticked";
    EXPECT_FALSE(placed(options->fullscreenBoxes[1]));
    EXPECT_FLOAT_EQ(options->knobX[1], WINDOW_OPTIONS::TRACK_START) << "music at the left end";
    EXPECT_NEAR(options->knobX[0], WINDOW_OPTIONS::TRACK_START + 0.25f * (WINDOW_OPTIONS::TRACK_END - WINDOW_OPTIONS::TRACK_START),
                4.0f);
    EXPECT_EQ(options->backButtons[6]->state, TC_GUI_BUTTON5::DISABLED) << "back 7 is the chosen one";
    EXPECT_EQ(options->typeButtons[2]->state, TC_GUI_BUTTON5::DISABLED);
    // And the menu's box takes the cursor back to the arrow, as the level's did.
    fClick(573, 612);
    EXPECT_FALSE(headless.platform.imageCursorShown);
}

TEST_F(LevelOptionsTest, VolumesBeyondTheRangeInTheSaveStandAtTheTrackEnds) {
    fWriteSave("players.xml",
               "<players numberOfPlayers=\"1\" currentPlayer=\"0\"><player id=\"0\" name=\"Ann\" isFullscreen=\"false\" "
               "soundVolume=\"7\" musicVolume=\"-3\" isShowedFirstHint=\"1\"/></players>");
    fWriteSave("player0.xml", kPlayedFirstFrame);
    fStartGame();
    fMenuToLevel();
    // A hand-edited value the loader left as it was must still put the knob on its track.
    players[0].soundVolume = 7.0f;
    players[0].musicVolume = std::nanf("");
    fOpenLevelOptions();
    EXPECT_FLOAT_EQ(fLevel()->knobX[0], LEVEL::TRACK_END);
    EXPECT_FLOAT_EQ(fLevel()->knobX[1], LEVEL::TRACK_START);
}

// Leaving a level gives back the images it took from the loader, and only those:
// no "Resource error" line for an image that was never handed out.
TEST_F(LevelOptionsTest, LeavingTheLevelGivesBackOnlyTheImagesItTook) {
    fWriteSave("players.xml",
               "<players numberOfPlayers=\"1\" currentPlayer=\"0\"><player id=\"0\" name=\"Ann\" "
               "isFullscreen=\"false\" isShowedFirstHint=\"1\"/></players>");
    fWriteSave("player0.xml", kPlayedFirstFrame);
    fStartGame();
    fMenuToLevel();
    const int32_t released = tcRESOURCE_LOADER->imagesReleased;
    fClick(64, 624);
    fSeconds(0.5f);
    fClick(510, 603);  // main menu
    fUntilKind(SCENE_KIND_MAINMENU);
    EXPECT_TRUE(log.fContains("END ~SCENE_CARD_GAME_LEVEL()"));
    EXPECT_FALSE(log.fContains("Resource error in fUnscribeImage")) << log.fText();
    EXPECT_GT(tcRESOURCE_LOADER->imagesReleased, released) << "the level's own images are let go";
}
