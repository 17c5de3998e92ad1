#pragma once
// The trophies window (state codes 10-12): so far its frame, title and close button.
#include "game/menus/MAINMENU_WINDOW.h"

class WINDOW_TROPHIES : public MAINMENU_WINDOW {
public:
    explicit WINDOW_TROPHIES(SCENE_CARD_GAME_MAINMENU& menu) : MAINMENU_WINDOW(menu, 10) {}
    void fBuild() override;
    void fOnEvent(const TVK::TS_GUI_EVENT& event) override;

    enum ID : int32_t { ID_CLOSE = 57, ID_TITLE = 60 };
};
