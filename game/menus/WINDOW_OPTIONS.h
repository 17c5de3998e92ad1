#pragma once
// The options window (state codes 4-6): so far its frame, title, close and credits buttons.
#include "game/menus/MAINMENU_WINDOW.h"

class WINDOW_OPTIONS : public MAINMENU_WINDOW {
public:
    explicit WINDOW_OPTIONS(SCENE_CARD_GAME_MAINMENU& menu) : MAINMENU_WINDOW(menu, 4) {}
    void fBuild() override;
    void fOnEvent(const TVK::TS_GUI_EVENT& event) override;

    enum ID : int32_t { ID_CLOSE = 22, ID_CREDITS = 29, ID_CREDITS_CAPTION = 30, ID_TITLE = 31 };
};
