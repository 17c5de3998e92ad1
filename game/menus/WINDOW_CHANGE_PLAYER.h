#pragma once
// The change-player window (state codes 1-3): one row per player with its name
// (the current player's highlighted) and a delete button, an add button below the
// last row while there is room for another player. A click on another player's
// name makes that player current.
#include <array>

#include "game/menus/MAINMENU_WINDOW.h"
#include "game/shell/PLAYERS.h"

class WINDOW_CHANGE_PLAYER : public MAINMENU_WINDOW {
public:
    explicit WINDOW_CHANGE_PLAYER(MAINMENU_HOST& menu) : MAINMENU_WINDOW(menu, MENU_CHANGE_PLAYER_OPEN) {}
    void fBuild() override;
    int32_t fCloseId() const override { return ID_CLOSE; }
    void fOnEvent(const TVK::TS_GUI_EVENT& event) override;
    void fOnLeftButtonDown() override;
    void fDraw(float offset) override;

    // Names, highlight, delete buttons and the add button from the players table.
    // afterChange: the add button's place after an add or a delete (8 pixels higher
    // than when the window is built).
    void fLayout(bool afterChange);
    // Switches to player i when the mouse is on that player's name.
    bool fSwitchByMouse(int32_t mouseX, int32_t mouseY);

    enum ID : int32_t { ID_CLOSE = 6, ID_ADD = 8, ID_DELETE_FIRST = 9, ID_NAME_FIRST = 15, ID_TITLE = 20 };
    std::array<TVK::TC_GUI_WLABEL*, MAX_PLAYERS> names{};
    std::array<TVK::TC_GUI_BUTTON5*, MAX_PLAYERS> deleteButtons{};
    TVK::TC_GUI_BUTTON5* addButton = nullptr;

private:
    TVK::TC_SPRITE* windowSprite = nullptr;
    TVK::TC_SPRITE* rowLine = nullptr;
};
