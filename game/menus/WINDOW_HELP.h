#pragma once
// The help window (state codes 7-9): so far its frame, title and close button.
#include "game/menus/MAINMENU_WINDOW.h"

class WINDOW_HELP : public MAINMENU_WINDOW {
public:
    explicit WINDOW_HELP(SCENE_CARD_GAME_MAINMENU& menu) : MAINMENU_WINDOW(menu, 7) {}
    void fBuild() override;
    void fOnEvent(const TVK::TS_GUI_EVENT& event) override;

    enum ID : int32_t { ID_CLOSE = 51, ID_TITLE = 54 };
};
