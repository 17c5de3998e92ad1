#pragma once
// Small pieces shared by the level scene's files (the play and head-up display, the
// windows, the hints): button ids, text conversion and widget makers.
#include <cstdint>
#include <string>

#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/GUI/TC_GUI_MANAGER.h"
#include "framework/GUI/TC_GUI_WLABEL.h"
#include "framework/PRIMITIVES/TC_SPRITE.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/CORE/TC_STRINGS.h"
#include "game/level/LEVEL_MODEL.h"

namespace level_scene {

// Button ids of the head-up display and the windows.
enum BUTTON_ID : int32_t {
    ID_RESHUFFLE = 0, ID_RESHUFFLE_COUNT = 1, ID_JOKER = 2, ID_JOKER_COUNT = 3, ID_PAUSE = 4, ID_SHOP = 5,
    ID_CONTINUE = 15, ID_RESTART = 16, ID_OPTIONS = 17, ID_FRAMES = 18, ID_MAIN_MENU = 19,
    ID_SHOP_PLACE = 26, ID_SHOP_RESHUFFLE = 27, ID_SHOP_JOKER = 28, ID_SHOP_CLOSE = 31,
    ID_FINISH_CONTINUE = 36, ID_FINISH_RESTART = 37, ID_FINISH_FRAMES = 38,
    ID_OPTIONS_BACK = 46, ID_FULLSCREEN_ON = 47, ID_SECOND_ON = 48, ID_FULLSCREEN_OFF = 49, ID_SECOND_OFF = 50,
    ID_CREDITS = 53, ID_SOUND_KNOB = 54, ID_MUSIC_KNOB = 55, ID_BACKS = 60, ID_TYPES = 72, ID_TROPHY_CLOSE = 75, ID_CREDITS_CLOSE = 80,
    ID_CONFIRM = 83, ID_CANCEL = 84,
};

// Texts come as UTF-8; labels want UTF-16. Only the BMP is needed here.
inline std::u16string fWide(const std::string& utf8) { return TVK::fFromUtf8(utf8); }

inline std::u16string fNumber(int64_t value) { return fWide(std::to_string(value)); }

inline TVK::TC_GUI_WLABEL* fLabel(TVK::TC_GUI_MANAGER* manager, int32_t id, TVK::TC_FONT* font, float x, float y,
                                  const std::u16string& text = u"") {
    auto* label = new TVK::TC_GUI_WLABEL(id, font, text);
    label->fSetPosition(x, y);
    manager->fAdd(label);
    return label;
}

inline TVK::TC_GUI_BUTTON5* fButton(TVK::TC_GUI_MANAGER* manager, int32_t id, const std::string& image, float x,
                                    float y) {
    auto* button = new TVK::TC_GUI_BUTTON5(id, TVK::tcGAME ? TVK::tcGAME->fGetImage(image) : nullptr);
    button->fSetPosition(x, y);
    manager->fAdd(button);
    return button;
}

// Draws a sprite at a place, turned, stretched across and faded as asked.
inline void fPlace(TVK::TC_SPRITE* sprite, float x, float y, float angle = 0, float scaleX = 1, uint8_t alpha = 255) {
    if (!sprite) return;
    sprite->transform->position = TVK::TS_VEC3{x, y, 0};
    sprite->transform->rotation.z = angle;
    sprite->transform->scale.x = scaleX;
    TVK::fSetColor(sprite, (static_cast<uint32_t>(alpha) << 24) | 0x00FFFFFF);
    TVK::fDrawWorld(sprite);
}

// The window that an open, sliding-in or sliding-out state belongs to, as its open state.
inline int32_t fOpenStateOf(int32_t state) {
    return state >= SHOP_OPEN && state <= CREDITS_SLIDING_OUT ? ((state - 1) / 3) * 3 + 1 : NO_WINDOW;
}

}  // namespace level_scene
