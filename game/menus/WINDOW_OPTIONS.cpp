#include "game/menus/WINDOW_OPTIONS.h"

#include <algorithm>
#include <cmath>

#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/GUI/TC_GUI_MANAGER.h"
#include "framework/GUI/TC_GUI_OBJECT.h"
#include "framework/PRIMITIVES/TC_SPRITE.h"
#include "framework/SERVICE/TC_INPUT.h"
#include "framework/CORE/TC_KEYS.h"
#include "framework/CORE/TC_LOG.h"
#include "game/menus/MAINMENU_HOST.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/PLAYER_OPTIONS.h"
#include "game/shell/SHARED_FONTS.h"
#include "game/shell/TEXTS.h"

using namespace TVK;

namespace {
constexpr float PARKED = -150.0f;
constexpr float FULLSCREEN_BOX_X = 344, CURSOR_BOX_X = 573, BOX_Y = 612;
// A press this close to a knob (a 50 x 50 box around it) grabs it; a press on the
// track this close in height to a row moves that row's knob there.
constexpr float KNOB_GRAB = 25.0f, ROW_REACH = 40.0f;
// The six skittles of the sound row, left to right; the music row is 65 pixels lower.
const float skittleX[6] = {787, 768, 752, 737, 723, 711};
const float skittleY[6] = {377, 385, 391, 397, 403, 406};
constexpr float MUSIC_ROW_DROP = 65;

const float knobY[2] = {WINDOW_OPTIONS::SOUND_KNOB_Y, WINDOW_OPTIONS::MUSIC_KNOB_Y};

bool mousePosition(float& x, float& y) {
    TC_INPUT* input = TC_INPUT::fCurrent();
    if (!input) return false;
    x = static_cast<float>(input->mouse.position.x);
    y = static_cast<float>(input->mouse.position.y);
    return true;
}
}  // namespace

void WINDOW_OPTIONS::fBuild() {
    background = fAddSprite("interface/options background.png", 6, 46);
    tracks[0] = fAddSprite("interface/options line.png", 300, 433);
    tracks[1] = fAddSprite("interface/options line.png", 300, 498);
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
    knobs[0] = fAddButton(ID_SOUND_KNOB, "interface/options button_music_sound.png", TRACK_START, SOUND_KNOB_Y);
    knobs[1] = fAddButton(ID_MUSIC_KNOB, "interface/options button_music_sound.png", TRACK_START, MUSIC_KNOB_Y);
    fAddLabel(ID_SOUND_CAPTION, sharedFont(25, 0), 185, 425, getText("sound"), 7);
    fAddLabel(ID_MUSIC_CAPTION, sharedFont(25, 0), 185, 490, getText("music"), 7);
    for (int32_t k = 0; k < CARD_BACKS; ++k)
        backButtons[k] = fAddButton(ID_BACK_FIRST + k, "interface/options/backs " + std::to_string(k + 1) + ".png",
                                    501.0f + 69.0f * static_cast<float>(k % 6), k < 6 ? 207.0f : 291.0f);
    for (int32_t t = 0; t < CARD_TYPES; ++t)
        typeButtons[t] = fAddButton(ID_TYPE_FIRST + t, "interface/options/types " + std::to_string(t + 1) + ".png",
                                    191.0f + 96.0f * static_cast<float>(t), 246.0f);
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
    draggedSlider = -1;
    fPlaceKnobs();
    fPlaceBoxes();
    fMarkChosen();
}

void WINDOW_OPTIONS::fPlaceKnobs() {
    for (int32_t slider = 0; slider < 2; ++slider) {
        knobX[slider] = TRACK_START + (TRACK_END - TRACK_START) * playerVolume(slider);
        knobs[slider]->fSetPosition(knobX[slider], knobY[slider]);
    }
}

void WINDOW_OPTIONS::fPlaceBoxes() {
    const PLAYER* player = currentPlayerRecord();
    const bool fullscreen = player && player->isFullscreen, gameCursor = player && player->isMuteAll;
    fullscreenBoxes[fullscreen ? 1 : 0]->fSetPosition(FULLSCREEN_BOX_X, BOX_Y);
    fullscreenBoxes[fullscreen ? 0 : 1]->fSetPosition(PARKED, PARKED);
    cursorBoxes[gameCursor ? 1 : 0]->fSetPosition(CURSOR_BOX_X, BOX_Y);
    cursorBoxes[gameCursor ? 0 : 1]->fSetPosition(PARKED, PARKED);
}

void WINDOW_OPTIONS::fMarkChosen() {
    // A disabled button marks the choice; every other one can be chosen.
    const PLAYER* player = currentPlayerRecord();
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

void WINDOW_OPTIONS::fSetVolumeFromKnob(int32_t slider) {
    setPlayerVolume(slider, volumeOfKnob(knobX[slider], TRACK_START, TRACK_END));
}

void WINDOW_OPTIONS::fOnEvent(const TS_GUI_EVENT& event) {
    if (event.code != GUI_EVENT::CLICK) return;
    const int32_t id = event.id;
    // The knobs answer to the raw mouse (they are dragged), not to clicks.
    if (id == ID_SOUND_KNOB || id == ID_MUSIC_KNOB) return;
    fClickSound();
    if (id == ID_CLOSE) {
        saveOptions(currentPlayer);
        fCloseTo(VIEW_MENU);
    } else if (id == ID_CREDITS) {
        fCloseTo(VIEW_CREDITS);
    } else if (id == ID_FULLSCREEN_OFF || id == ID_FULLSCREEN_ON) {
        setPlayerFullscreen(id == ID_FULLSCREEN_OFF);
        fPlaceBoxes();
    } else if (id == ID_CURSOR_OFF || id == ID_CURSOR_ON) {
        setPlayerGameCursor(id == ID_CURSOR_OFF);
        fPlaceBoxes();
    } else if (id >= ID_BACK_FIRST && id < ID_BACK_FIRST + CARD_BACKS) {
        setPlayerCardBack(id - ID_BACK_FIRST);
        fMarkChosen();
    } else if (id >= ID_TYPE_FIRST && id < ID_TYPE_FIRST + CARD_TYPES) {
        setPlayerCardType(id - ID_TYPE_FIRST);
        fMarkChosen();
    }
}

void WINDOW_OPTIONS::fOnLeftButtonDown() {
    float x = 0, y = 0;
    if (!fIsOpen() || !mousePosition(x, y)) return;
    for (int32_t slider = 0; slider < 2; ++slider)
        if (std::fabs(x - knobX[slider]) <= KNOB_GRAB && std::fabs(y - knobY[slider]) <= KNOB_GRAB) {
            draggedSlider = slider;
            grabOffset = x - knobX[slider];
            fClickSound();
            return;
        }
    if (x < TRACK_START || x > TRACK_END) return;
    // Between the rows both can be in reach: both knobs jump there.
    for (int32_t slider = 0; slider < 2; ++slider)
        if (std::fabs(y - knobY[slider]) <= ROW_REACH) {
            fClickSound();
            knobX[slider] = x;
            knobs[slider]->fSetPosition(x, knobY[slider]);
            fSetVolumeFromKnob(slider);
        }
}

void WINDOW_OPTIONS::fOnMouseMove() {
    float x = 0, y = 0;
    if (draggedSlider < 0 || !mousePosition(x, y)) return;
    // The knob stays on its track wherever the mouse goes.
    float place = x > TRACK_END ? TRACK_END : x < TRACK_START ? TRACK_START : x - grabOffset;
    knobX[draggedSlider] = std::clamp(place, TRACK_START, TRACK_END);
    knobs[draggedSlider]->fSetPosition(knobX[draggedSlider], knobY[draggedSlider]);
}

void WINDOW_OPTIONS::fOnKeyUp(int code) {
    if (code != KEY::LEFT_BUTTON || draggedSlider < 0) return;
    fSetVolumeFromKnob(draggedSlider);
    draggedSlider = -1;
}

void WINDOW_OPTIONS::fDraw(float offset) {
    fDrawSprite(background, offset);
    for (TC_SPRITE* track : tracks) fDrawSprite(track, offset);
    for (int32_t row = 0; row < 2; ++row) {
        const int32_t green = greenSkittles(playerVolume(row));
        for (int32_t i = 0; i < 6; ++i)
            fDrawSprite(i < 6 - green ? whiteSkittles[row][i] : greenSkittlesSprites[row][i], offset);
    }
    group->fSetPosition(0, -offset);
    group->fDraw();
}
