#pragma once
// The credits window (state codes 16-18), reached from the options window and
// leading back to it: who made the game, line under line.
#include "game/menus/MAINMENU_WINDOW.h"

class WINDOW_CREDITS : public MAINMENU_WINDOW {
public:
    explicit WINDOW_CREDITS(MAINMENU_HOST& menu) : MAINMENU_WINDOW(menu, MENU_CREDITS_OPEN) {}
    void fBuild() override;
    int32_t fCloseId() const override { return ID_CLOSE; }
    void fOnEvent(const TVK::TS_GUI_EVENT& event) override;

    enum ID : int32_t { ID_CLOSE = 55, ID_TEXT = 56 };
};
