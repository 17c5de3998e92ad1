// The main menu's windows as a player meets them: options, help, trophies, mode
// selection and credits, in the game started in-process from the built installation.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include <pugixml.hpp>

#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/GUI/TC_GUI_WLABEL.h"
#include "framework/PLATFORM/TC_RENDER_BACKEND_RECORDING.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/PRIMITIVES/TC_SPRITE.h"
#include "framework/SERVICE/TC_WINDOW.h"
#include "framework/SOUND/TC_MIXER.h"
#include "game/shell/PACK_RULES.h"
#include "game/menus/SCENE_CARD_GAME_MAINMENU.h"
#include "game/menus/WINDOW_HELP.h"
#include "game/menus/WINDOW_MODE_SELECTION.h"
#include "game/menus/WINDOW_OPTIONS.h"
#include "game/menus/WINDOW_TROPHIES.h"
#include "game/shell/PLAYER_OPTIONS.h"
#include "game/shell/SHARED_SOUNDS.h"
#include "running_game_fixture.h"

using namespace TVK;
namespace fs = std::filesystem;

namespace {

class MainMenuWindowsTest : public RunningGameTest {
protected:
    // The game started with one player (attributes as given), the menu settled.
    void fStartWith(const std::string& attributes) {
        fWriteSave("players.xml", "<players numberOfPlayers=\"1\" currentPlayer=\"0\"><player id=\"0\" name=\"Ann\" "
                                  "isFullscreen=\"false\" " + attributes + "/></players>");
        fStartGame();
        ASSERT_NE(fMenu(), nullptr);
        fSeconds(1.0f);
        fSettle();
    }
    // A menu button, then the window it leads to, settled.
    template <typename WINDOW>
    WINDOW* fOpen(int x, int y, WINDOW* window) {
        fClick(x, y);
        fSettle();
        EXPECT_EQ(fMenu()->fActiveWindow(), window);
        return window;
    }
    WINDOW_OPTIONS* fOpenOptions() { return fOpen(703, 677, fMenu()->optionsWindow.get()); }
    pugi::xml_node fSavedPlayer() {
        document.load_file((saves() / "players.xml").c_str());
        return document.child("players").child("player");
    }
    // Whether the last frame drew this sprite's image as a quad with its top-left
    // corner at (x, y) and the image's own size.
    bool fDrewImageAt(TC_SPRITE* sprite, float x, float y) {
        auto* recording = static_cast<TC_RENDER_BACKEND_RECORDING*>(tcRENDER->fDevice());
        if (!sprite || !sprite->texture || !recording) return false;
        const float w = static_cast<float>(sprite->textureWidth), h = static_cast<float>(sprite->textureHeight);
        for (const auto& draw : recording->lastFrame) {
            if (draw.texture != sprite->texture->handle) continue;
            for (size_t q = 0; q + 3 < draw.vertices.size(); q += 4) {
                const auto& a = draw.vertices[q];
                const auto& c = draw.vertices[q + 2];
                if (std::fabs(a.x - x) < 1 && std::fabs(a.y - y) < 1 && std::fabs(c.x - (x + w)) < 1 &&
                    std::fabs(c.y - (y + h)) < 1)
                    return true;
            }
        }
        return false;
    }
    int fSounds(int32_t slot) {
        auto& played = fMenu()->soundsPlayed;
        return static_cast<int>(std::count(played.begin(), played.end(), slot));
    }
    pugi::xml_document document;
};

}  // namespace

TEST(PlayerOptionsRules, SkittlesShowTheVolumeToTheNearestSixth) {
    struct CASE {
        float volume;
        int32_t green;
    };
    const CASE cases[] = {{0.0f, 0}, {0.08f, 0}, {0.09f, 1}, {0.5f, 3}, {1.0f, 6},
                          {1.0f / 12, 1} /* a half rounds up */, {-0.5f, 0}, {7.0f, 6}};
    for (const CASE& c : cases) EXPECT_EQ(greenSkittles(c.volume), c.green) << c.volume;
    // Knob places become volumes within 0-1 on any track.
    EXPECT_FLOAT_EQ(volumeOfKnob(317, 317, 673), 0.0f);
    EXPECT_FLOAT_EQ(volumeOfKnob(673, 317, 673), 1.0f);
    EXPECT_FLOAT_EQ(volumeOfKnob(495, 317, 673), 0.5f);
    EXPECT_FLOAT_EQ(volumeOfKnob(900, 317, 673), 1.0f);
    EXPECT_FLOAT_EQ(volumeOfKnob(10, 317, 673), 0.0f);
}

TEST_F(MainMenuWindowsTest, SlidersFollowTrackClicksDragsAndTheOverlapBand) {
    fStartWith("soundVolume=\"0.5\" musicVolume=\"0.25\"");
    WINDOW_OPTIONS* options = fOpenOptions();
    ASSERT_NE(options, nullptr);
    EXPECT_FLOAT_EQ(options->knobX[0], 317 + 178) << "knobs placed from the player's volumes";
    EXPECT_FLOAT_EQ(options->knobX[1], 317 + 89);

    // A click on the sound track's left end: exactly silent; the music row is out of reach.
    const int clicksBefore = fSounds(SOUND_BUTTON_CLICK);
    fClick(317, 436);
    EXPECT_FLOAT_EQ(players[0].soundVolume, 0.0f);
    EXPECT_FLOAT_EQ(players[0].musicVolume, 0.25f);
    EXPECT_FLOAT_EQ(options->knobX[0], 317);
    EXPECT_TRUE(log.fContains("Sound volume = 0.000000"));
    EXPECT_GT(fSounds(SOUND_BUTTON_CLICK), clicksBefore);
    // Off the track's ends a press changes nothing.
    fClick(700, 436);
    EXPECT_FLOAT_EQ(players[0].soundVolume, 0.0f);

    // Between the rows (within 40 pixels of both) both knobs come.
    for (int y : {462, 469, 476}) {
        SCOPED_TRACE(y);
        players[0].soundVolume = players[0].musicVolume = 0;
        options->fRefresh();
        fClick(600, y);
        EXPECT_FLOAT_EQ(players[0].soundVolume, (600 - 317) / 356.0f);
        EXPECT_FLOAT_EQ(players[0].musicVolume, (600 - 317) / 356.0f);
    }
    players[0].soundVolume = players[0].musicVolume = 0;
    options->fRefresh();
    fClick(600, 477);
    EXPECT_FLOAT_EQ(players[0].soundVolume, 0.0f) << "41 pixels below the sound row";
    EXPECT_FLOAT_EQ(players[0].musicVolume, (600 - 317) / 356.0f);

    // The music knob (at 600) dragged beyond the right end stops there: volume 1.
    fDrag(605, 502, {{700, 505}, {950, 505}});
    EXPECT_FLOAT_EQ(options->knobX[1], 673);
    EXPECT_FLOAT_EQ(players[0].musicVolume, 1.0f);
    EXPECT_EQ(options->draggedSlider, -1);
    // Grabbed off its centre, the knob keeps the grab offset and never leaves the track.
    fDrag(660, 502, {{600, 500}});
    EXPECT_FLOAT_EQ(options->knobX[1], 613);
    EXPECT_FLOAT_EQ(players[0].musicVolume, (613 - 317) / 356.0f);
    fDrag(320, 436, {{330, 436}});  // sound knob at 317, grabbed 3 pixels right of its centre
    EXPECT_FLOAT_EQ(options->knobX[0], 327);
    fDrag(340, 436, {{318, 436}});  // 318 minus a grab offset of 13 would be left of the track
    EXPECT_FLOAT_EQ(options->knobX[0], 317);
    EXPECT_FLOAT_EQ(players[0].soundVolume, 0.0f);
    // While the knob is dragged the volume waits for the release.
    fMove(613, 502);
    fTick();
    tcINPUT->fKeyDown(1);
    fTick();
    fMove(317, 502);
    fTick();
    EXPECT_EQ(options->draggedSlider, 1);
    EXPECT_FLOAT_EQ(options->knobX[1], 317);
    EXPECT_FLOAT_EQ(players[0].musicVolume, (613 - 317) / 356.0f);
    tcINPUT->fKeyUp(1);
    fTick();
    EXPECT_FLOAT_EQ(players[0].musicVolume, 0.0f);

    // Nothing is written until the window closes; then the volumes are in the file.
    EXPECT_FLOAT_EQ(fSavedPlayer().attribute("soundVolume").as_float(), 0.5f);
    fClick(874, 625);
    fSettle();
    EXPECT_FLOAT_EQ(fSavedPlayer().attribute("soundVolume").as_float(), 0.0f);
    EXPECT_FLOAT_EQ(fSavedPlayer().attribute("musicVolume").as_float(), 0.0f);
}

TEST_F(MainMenuWindowsTest, VolumesDriveTheEffectAndMusicGains) {
    // With a null device OpenAL Soft still plays (into nothing), so the sources exist.
    setenv("ALSOFT_DRIVERS", "null", 1);
    fStartWith("soundVolume=\"0.5\" musicVolume=\"0.5\"");
    ASSERT_NE(musicSounds[size_t(currentMusic)], nullptr) << "the null sound device gives sources";
    ASSERT_NE(effectSounds[0], nullptr);
    WINDOW_OPTIONS* options = fOpenOptions();
    ASSERT_NE(options, nullptr);
    fDrag(495, 502, {{100, 502}});
    for (TC_SOUND* music : musicSounds) {
        if (music) {
            EXPECT_FLOAT_EQ(music->gain, 0.0f);
        }
    }
    for (TC_SOUND* effect : effectSounds) {
        if (effect) {
            EXPECT_FLOAT_EQ(effect->gain, 0.5f) << "effects still play";
        }
    }
    fClick(673, 436);
    for (TC_SOUND* effect : effectSounds) {
        if (effect) {
            EXPECT_FLOAT_EQ(effect->gain, 1.0f);
        }
    }
}

TEST_F(MainMenuWindowsTest, BoxesSwitchTheDisplayAndTheCursorAtOnceAndAreSavedOnClose) {
    fStartWith("isMuteAll=\"false\" currentBack=\"0\" currentCardType=\"0\"");
    EXPECT_FALSE(tcWINDOW->fGameCursorShown()) << "the system arrow, as the player chose";
    WINDOW_OPTIONS* options = fOpenOptions();
    ASSERT_NE(options, nullptr);
    auto placed = [](TC_GUI_BUTTON5* button) { return fGetPosition(*button->fGetTransform()).x > 0; };
    EXPECT_TRUE(placed(options->fullscreenBoxes[0]));
    EXPECT_FALSE(placed(options->fullscreenBoxes[1]));

    fClick(344, 612);
    EXPECT_TRUE(tcGAME->fullscreen) << "full screen at once";
    EXPECT_TRUE(players[0].isFullscreen);
    EXPECT_TRUE(placed(options->fullscreenBoxes[1]));
    EXPECT_FALSE(placed(options->fullscreenBoxes[0]));
    fClick(344, 612);
    EXPECT_FALSE(tcGAME->fullscreen) << "a window again";
    EXPECT_FALSE(players[0].isFullscreen);

    fClick(573, 612);
    EXPECT_TRUE(players[0].isMuteAll);
    EXPECT_TRUE(tcWINDOW->fGameCursorShown()) << "the game's own cursor at once";
    EXPECT_TRUE(placed(options->cursorBoxes[1]));

    // Card back 7 and face style 3: chosen buttons disabled, the earlier ones free again.
    EXPECT_EQ(options->backButtons[0]->state, TC_GUI_BUTTON5::DISABLED) << "the current back starts disabled";
    fClick(501, 291);
    EXPECT_EQ(players[0].currentBack, 6);
    EXPECT_EQ(options->backButtons[6]->state, TC_GUI_BUTTON5::DISABLED);
    EXPECT_NE(options->backButtons[0]->state, TC_GUI_BUTTON5::DISABLED);
    fClick(383, 246);
    EXPECT_EQ(players[0].currentCardType, 2);
    EXPECT_EQ(options->typeButtons[2]->state, TC_GUI_BUTTON5::DISABLED);
    EXPECT_NE(options->typeButtons[0]->state, TC_GUI_BUTTON5::DISABLED);
    fClick(383, 246);  // the chosen one does not answer
    EXPECT_EQ(players[0].currentCardType, 2);

    EXPECT_STREQ(fSavedPlayer().attribute("isMuteAll").value(), "false") << "not written before the close";
    fClick(874, 625);
    fSettle();
    pugi::xml_node saved = fSavedPlayer();
    EXPECT_STREQ(saved.attribute("isMuteAll").value(), "true");
    EXPECT_EQ(saved.attribute("currentBack").as_int(), 6);
    EXPECT_EQ(saved.attribute("currentCardType").as_int(), 2);
    EXPECT_STREQ(saved.attribute("isFullscreen").value(), "false");

    // The next start brings the same options back, the game's cursor with them.
    fClose();
    players.fill(PLAYER{});
    numberOfPlayers = 0;
    fStartGame();
    ASSERT_NE(fMenu(), nullptr);
    EXPECT_TRUE(tcWINDOW->fGameCursorShown());
    EXPECT_EQ(players[0].currentBack, 6);
    EXPECT_FALSE(tcGAME->fullscreen);
    fSeconds(1.0f);
    fSettle();
    options = fOpenOptions();
    EXPECT_EQ(options->backButtons[6]->state, TC_GUI_BUTTON5::DISABLED);
    EXPECT_NE(options->backButtons[0]->state, TC_GUI_BUTTON5::DISABLED);
    EXPECT_TRUE(placed(options->cursorBoxes[1]));
}

TEST_F(MainMenuWindowsTest, HelpTurnsBetweenItsTwoPages) {
    fStartWith("");
    WINDOW_HELP* help = fOpen(136, 677, fMenu()->helpWindow.get());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->page, 0);
    EXPECT_EQ(help->texts[0]->fGetText(), lineBreaks(getText("help_message_1")));
    EXPECT_EQ(help->texts[5]->fGetText(), lineBreaks(getText("help_message_6")));
    EXPECT_EQ(help->texts[6]->fGetText(), getText("help_message_13")) << "the keys line under page 1";
    EXPECT_FLOAT_EQ(help->pictureX[0], 255);
    EXPECT_LT(help->pictureX[5], 0) << "page 2's pictures parked";
    fClick(414, 644);
    EXPECT_EQ(help->page, 1);
    EXPECT_EQ(help->texts[0]->fGetText(), lineBreaks(getText("help_message_8"))) << "message 7 is on no page";
    EXPECT_EQ(help->texts[4]->fGetText(), lineBreaks(getText("help_message_12")));
    EXPECT_EQ(help->texts[5]->fGetText(), getText("help_message_13")) << "the keys line under page 2";
    EXPECT_EQ(help->texts[6]->fGetText(), u"");
    EXPECT_LT(help->pictureX[0], 0);
    EXPECT_FLOAT_EQ(help->pictureX[8], 247);
    EXPECT_LT(fGetPosition(*help->nextButton->fGetTransform()).x, 0);
    for (const auto* label : help->texts) EXPECT_EQ(label->fGetText().find(u'|'), std::u16string::npos);
    // The page is kept while the menu lives.
    fClick(688, 628);
    fSettle();
    fOpen(136, 677, help);
    EXPECT_EQ(help->page, 1);
    fClick(346, 644);
    EXPECT_EQ(help->page, 0);
    EXPECT_EQ(help->texts[0]->fGetText(), lineBreaks(getText("help_message_1")));
}

TEST_F(MainMenuWindowsTest, TrophiesGoRoundFourPagesOfSixCoveringTheUnearned) {
    // Trophy flags as the players file keeps them: trophy 2 and trophy 9 earned.
    fStartWith("");
    players[0].trophies.fill(false);
    players[0].trophies[1] = players[0].trophies[8] = true;
    WINDOW_TROPHIES* trophies = fOpen(325, 676, fMenu()->trophiesWindow.get());
    ASSERT_NE(trophies, nullptr);
    for (int expectedPage : {0, 1, 2, 3, 0}) {
        SCOPED_TRACE(expectedPage);
        EXPECT_EQ(trophies->page, expectedPage);
        for (int s = 0; s < WINDOW_TROPHIES::SLOTS; ++s) {
            const int n = expectedPage * 6 + s + 1;
            EXPECT_EQ(trophies->fTrophyOn(s), n);
            const std::string key = "trophy_" + std::to_string(n);
            EXPECT_EQ(trophies->names[s]->fGetText(), lineBreaks(getText(key + "_name")));
            EXPECT_EQ(trophies->descriptions[s]->fGetText(), lineBreaks(getText(key + "_description")))
                << "the unearned show their texts too";
            EXPECT_EQ(trophies->descriptions[s]->fGetText().find(u'|'), std::u16string::npos);
            EXPECT_EQ(trophies->fCovered(s), n != 2 && n != 9);
        }
        fClick(760, 633);
    }
}

TEST_F(MainMenuWindowsTest, ModeTotalsAndTheProfessionalLock) {
    // Junior: pack 1 up to its third frame (50), pack 2 opened with one frame (30).
    fWriteSave("player0.xml", "<info><level id=\"0\" result=\"3\" score=\"20\"/><level id=\"1\" result=\"2\" score=\"35\"/>"
                              "<level id=\"2\" result=\"4\" score=\"50\"/><level id=\"3\" result=\"1\"/>"
                              "<level id=\"10\" result=\"4\" score=\"30\"/><level id=\"11\" result=\"1\"/></info>");
    // Professional: pack 1 (17), pack 2 (9), pack 3 played but not open in junior.
    fWriteSave("player0_p.xml", "<info><level id=\"0\" result=\"3\" score=\"17\"/><level id=\"1\" result=\"1\"/>"
                                "<level id=\"10\" result=\"2\" score=\"9\"/><level id=\"20\" result=\"2\" score=\"40\"/></info>");
    fStartWith("isShowedFirstHint=\"0\"");
    WINDOW_MODE_SELECTION* modes = fMenu()->modeSelectionWindow.get();
    int32_t junior = 0;
    for (int32_t pack = 0; pack < 12; ++pack)
        if (isPackOpen(pack)) junior += getPackTotal(pack);
    EXPECT_EQ(junior, 80);
    const std::u16string total = getText("total_score") + u": ";
    EXPECT_EQ(modes->juniorText->fGetText(), total + u"80\n\n" + lineBreaks(getText("hint_19")));
    EXPECT_EQ(modes->professionalText->fGetText(), total + u"26\n\n" + lineBreaks(getText("hint_20")))
        << "the professional totals of the packs open now";

    fClick(515, 418);  // play
    fSettle();
    ASSERT_EQ(fMenu()->fActiveWindow(), modes);
    EXPECT_TRUE(modes->fHintShown()) << "first visit";
    EXPECT_NE(modes->professionalButton->state, TC_GUI_BUTTON5::DISABLED) << "junior pack 2 is open";
    fClick(662, 600);
    EXPECT_EQ(gameMode, 1);
    for (int i = 0; i < 60 && currentSceneKind == SCENE_KIND_MAINMENU; ++i) fTick();
    EXPECT_NE(currentSceneKind, SCENE_KIND_MAINMENU);
    EXPECT_EQ(players[0].isShowedFirstHint, 0) << "only junior retires the hint";
}

TEST_F(MainMenuWindowsTest, ANewPlayerFindsProfessionalLockedAndIsToldWhy) {
    fWriteSave("player0.xml", "<info><level id=\"0\" result=\"2\" score=\"5\"/><level id=\"1\" result=\"1\"/></info>");
    fStartWith("isShowedFirstHint=\"0\"");
    WINDOW_MODE_SELECTION* modes = fMenu()->modeSelectionWindow.get();
    EXPECT_FALSE(modes->fHintShown()) << "not before play is clicked";
    // The hint's arrow stands below the junior button, 110 right of and 466 below
    // the junior picture's corner, pointing up at the button.
    const float arrowX = 226 + 110, arrowY = 155 + 466;
    fClick(515, 418);
    fSettle();
    ASSERT_EQ(fMenu()->fActiveWindow(), modes);
    EXPECT_TRUE(modes->fHintShown());
    fTick(4);  // the main loop may let a draw pass
    EXPECT_TRUE(fDrewImageAt(modes->hintArrow, arrowX, arrowY)) << "the arrow points at junior with the hint";
    EXPECT_EQ(modes->professionalButton->state, TC_GUI_BUTTON5::DISABLED);
    fClick(700, 630);  // inside the 176 x 80 box, off the button's centre
    EXPECT_EQ(fMenu()->dialogKind, DIALOG_INFORMATION);
    EXPECT_NE(fMenu()->dialogState, DIALOG_NONE);
    EXPECT_EQ(gameMode, 0);
    fSettle();
    fClick(685, 443);  // OK
    fSettle();
    EXPECT_EQ(fMenu()->dialogState, DIALOG_NONE);
    EXPECT_EQ(currentSceneKind, SCENE_KIND_MAINMENU);
    fClick(662, 555);  // above the box: nothing
    EXPECT_EQ(fMenu()->dialogState, DIALOG_NONE);

    // Junior retires the hint for good, in the file too.
    fClick(340, 600);
    EXPECT_FALSE(modes->fHintShown());
    fTick(4);
    EXPECT_FALSE(fDrewImageAt(modes->hintArrow, arrowX, arrowY)) << "the arrow goes with the hint";
    EXPECT_EQ(fSavedPlayer().attribute("isShowedFirstHint").as_int(), 1);
}
