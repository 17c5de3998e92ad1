/*
 * Builds the options window and keeps its controls in step with the current player's record.
 * fBuild creates every sprite and button once. fRefresh, run at build and before each opening,
 * sets the knobs through VOLUME_SLIDERS, shows one box of each tick pair and disables the chosen
 * card back and card type. A click changes one setting through a setPlayer call, then redoes only
 * the part of the layout that setting touches; the close button saves the options. fDraw colours
 * the skittle rows from the current volumes on every frame.
 */
#include "game/menus/WINDOW_OPTIONS.h"

#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/GUI/TC_GUI_MANAGER.h"
#include "framework/GUI/TC_GUI_OBJECT.h"
#include "framework/PRIMITIVES/TC_SPRITE.h"
#include "game/menus/MAINMENU_HOST.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/PLAYER_OPTIONS.h"
#include "game/shell/SHARED_FONTS.h"
#include "game/shell/TEXTS.h"

using namespace TVK;

namespace {
// Where the hidden box of each tick pair waits.
constexpr float PARKED = -150.0f;
constexpr float FULLSCREEN_BOX_X = 344, CURSOR_BOX_X = 573, BOX_Y = 612;
// The six skittles of the sound row, left to right; the music row is 65 pixels lower.
const float skittleX[6] = {787, 768, 752, 737, 723, 711};
// Worked example: skittle 0 of the music row sits at y 377 + 65 = 442.
const float skittleY[6] = {377, 385, 391, 397, 403, 406};
constexpr float MUSIC_ROW_DROP = 65;

// A press this close to a knob (a 50 x 50 box around it) grabs it; a press on a
// track this close in height to its row sets the volume there. Between the rows
// both are in reach, and both volumes follow the one press.
VOLUME_SLIDERS::LAYOUT sliderLayout() {
    VOLUME_SLIDERS::LAYOUT layout;
    layout.trackStart = WINDOW_OPTIONS::TRACK_START;
    layout.trackEnd = WINDOW_OPTIONS::TRACK_END;
    // Sound first, then music, the same order as the knob ids given to volumes.fBuild.
    layout.trackY = {WINDOW_OPTIONS::SOUND_KNOB_Y, WINDOW_OPTIONS::MUSIC_KNOB_Y};
    layout.feel.grabWidth = layout.feel.grabHeight = 50;
    layout.feel.trackReach = 40;
    layout.feel.trackPressHolds = false;
    return layout;
}
}  // namespace

void WINDOW_OPTIONS::fBuild() {
    background = fAddSprite("interface/options background.png", 6, 46);
    tracks[0] = fAddSprite("interface/options line.png", 300, 433);
    tracks[1] = fAddSprite("interface/options line.png", 300, 498);
    // Both a white and a green sprite are made for every skittle; fDraw picks one of each pair.
    for (int32_t row = 0; row < 2; ++row)
        for (int32_t i = 0; i < 6; ++i) {
            const std::string number = std::to_string(i + 1) + ".png";
            const float y = skittleY[i] + MUSIC_ROW_DROP * static_cast<float>(row);
            whiteSkittles[row][i] = fAddSprite("interface/options/skittles white_" + number, skittleX[i], y);
            greenSkittlesSprites[row][i] = fAddSprite("interface/options/skittles green_" + number, skittleX[i], y);
        }

    fAddLabel(ID_TITLE, sharedFont(42, 0), 496, 91, getText("options"));
    fAddButton(ID_CLOSE, "interface button_close.png", 874, 625);
    TC_GUI_BUTTON5* credits = fAddButton(ID_CREDITS, "interface/options button_credits.png", 177, 621);
    fAddLabel(ID_CREDITS_CAPTION, sharedFont(20, 0), 3, 3, getText("credits"), 0, credits);
    // The callback gives the knobs their click sound, since fOnEvent returns before its own sound
    // for them.
    volumes.fBuild(*group, {ID_SOUND_KNOB, ID_MUSIC_KNOB}, "interface/options button_music_sound.png", sliderLayout(),
                   [this] { fClickSound(); });
    fAddLabel(ID_SOUND_CAPTION, sharedFont(25, 0), 185, 425, getText("sound"), 7);
    fAddLabel(ID_MUSIC_CAPTION, sharedFont(25, 0), 185, 490, getText("music"), 7);
    // Backs lie in two rows of six, 69 apart: k = 6 starts the second row at x 501, y 291.
    for (int32_t k = 0; k < CARD_BACKS; ++k)
        backButtons[k] = fAddButton(ID_BACK_FIRST + k, "interface/options/backs " + std::to_string(k + 1) + ".png",
                                    501.0f + 69.0f * static_cast<float>(k % 6), k < 6 ? 207.0f : 291.0f);
    for (int32_t t = 0; t < CARD_TYPES; ++t)
        typeButtons[t] = fAddButton(ID_TYPE_FIRST + t, "interface/options/types " + std::to_string(t + 1) + ".png",
                                    191.0f + 96.0f * static_cast<float>(t), 246.0f);
    // Each pair shares one place. fPlaceBoxes puts the box that matches the setting there and
    // parks the other, so a click always lands on the shown box.
    const std::string unticked = "interface/options button_fullscreen_mute.png";
    const std::string ticked = "interface/options button_fullscreen_mute_with_tick.png";
    fullscreenBoxes[0] = fAddButton(ID_FULLSCREEN_OFF, unticked, PARKED, PARKED);
    cursorBoxes[0] = fAddButton(ID_CURSOR_OFF, unticked, PARKED, PARKED);
    fullscreenBoxes[1] = fAddButton(ID_FULLSCREEN_ON, ticked, PARKED, PARKED);
    cursorBoxes[1] = fAddButton(ID_CURSOR_ON, ticked, PARKED, PARKED);
    fAddLabel(ID_FULLSCREEN_CAPTION, sharedFont(20, 0), 373, 611, getText("fullscreen"), 7);
    fAddLabel(ID_CURSOR_CAPTION, sharedFont(20, 0), 603, 611, getText("mute_all"), 7);
    fRefresh();
}

void WINDOW_OPTIONS::fRefresh() {
    volumes.fRefresh();
    fPlaceBoxes();
    fMarkChosen();
}

void WINDOW_OPTIONS::fPlaceBoxes() {
    const PLAYER* player = currentPlayerRecord();
    // With no current player, both settings read as off.
    const bool fullscreen = player && player->isFullscreen, gameCursor = player && player->isMuteAll;
    // With fullscreen on, the ticked box [1] goes to x 344 and the unticked box [0] is parked.
    fullscreenBoxes[fullscreen ? 1 : 0]->fSetPosition(FULLSCREEN_BOX_X, BOX_Y);
    fullscreenBoxes[fullscreen ? 0 : 1]->fSetPosition(PARKED, PARKED);
    cursorBoxes[gameCursor ? 1 : 0]->fSetPosition(CURSOR_BOX_X, BOX_Y);
    cursorBoxes[gameCursor ? 0 : 1]->fSetPosition(PARKED, PARKED);
}

void WINDOW_OPTIONS::fMarkChosen() {
    // A disabled button marks the choice; every other one can be chosen.
    const PLAYER* player = currentPlayerRecord();
    // -1 matches no index, so with no current player every button is enabled.
    const int32_t back = player ? player->currentBack : -1, type = player ? player->currentCardType : -1;
    for (int32_t k = 0; k < CARD_BACKS; ++k) {
        if (k == back) backButtons[k]->fDisable();
        else if (backButtons[k]->state == TC_GUI_BUTTON5::DISABLED) backButtons[k]->fEnable();
    }
    for (int32_t t = 0; t < CARD_TYPES; ++t) {
        if (t == type) typeButtons[t]->fDisable();
        else if (typeButtons[t]->state == TC_GUI_BUTTON5::DISABLED) typeButtons[t]->fEnable();
    }
}

void WINDOW_OPTIONS::fOnEvent(const TS_GUI_EVENT& event) {
    if (event.code != GUI_EVENT::CLICK) return;
    const int32_t id = event.id;
    // The knobs answer to dragging and keys of their own, not to clicks.
    if (volumes.fOwns(id)) return;
    fClickSound();
    if (id == ID_CLOSE) {
        saveOptions(currentPlayer);
        fCloseTo(VIEW_MENU);
    } else if (id == ID_CREDITS) {
        fCloseTo(VIEW_CREDITS);
    } else if (id == ID_FULLSCREEN_OFF || id == ID_FULLSCREEN_ON) {
        // A click on the unticked box passes true and turns the setting on; the ticked box passes
        // false.
        setPlayerFullscreen(id == ID_FULLSCREEN_OFF);
        fPlaceBoxes();
    } else if (id == ID_CURSOR_OFF || id == ID_CURSOR_ON) {
        // The cursor pair follows the same rule, read back from isMuteAll in fPlaceBoxes.
        setPlayerGameCursor(id == ID_CURSOR_OFF);
        fPlaceBoxes();
    } else if (id >= ID_BACK_FIRST && id < ID_BACK_FIRST + CARD_BACKS) {
        // A back's index is its id less ID_BACK_FIRST, so id 40 is back 4.
        setPlayerCardBack(id - ID_BACK_FIRST);
        fMarkChosen();
    } else if (id >= ID_TYPE_FIRST && id < ID_TYPE_FIRST + CARD_TYPES) {
        setPlayerCardType(id - ID_TYPE_FIRST);
        fMarkChosen();
    }
}

void WINDOW_OPTIONS::fDraw(float offset) {
    fDrawSprite(background, offset);
    for (TC_SPRITE* track : tracks) fDrawSprite(track, offset);
    for (int32_t row = 0; row < 2; ++row) {
        // The last green skittles of the row are drawn green and the rest white. With green = 2,
        // skittles 0-3 are white and 4-5 green.
        const int32_t green = greenSkittles(playerVolume(row));
        for (int32_t i = 0; i < 6; ++i)
            fDrawSprite(i < 6 - green ? whiteSkittles[row][i] : greenSkittlesSprites[row][i], offset);
    }
    // The controls are drawn after the sprites, shifted by the same slide offset.
    group->fSetPosition(0, -offset);
    group->fDraw();
}
