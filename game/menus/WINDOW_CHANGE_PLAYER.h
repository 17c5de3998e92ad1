#pragma once
// The change-player window (state codes 1-3): one row per player with its name
// (the current player's highlighted) and a delete button, an add button below the
// last row while there is room for another player. A click on another player's
// name makes that player current; so do Enter and Space with the keyboard's focus
// on the name's row.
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
    // Makes another existing player current; false for the current one or an empty slot.
    bool fSwitchTo(int32_t slot);

    // A click on a name counts in this box around the name label's place.
    static constexpr float NAME_BOX_LEFT = 20, NAME_BOX_RIGHT = 270, NAME_BOX_TOP = 20, NAME_BOX_BOTTOM = 50;

    enum ID : int32_t {
        ID_CLOSE = 6, ID_ADD = 8, ID_DELETE_FIRST = 9, ID_NAME_FIRST = 15, ID_TITLE = 20, ID_NAME_ROW_FIRST = 21,
    };
    std::array<TVK::TC_GUI_WLABEL*, MAX_PLAYERS> names{};
    // Imageless buttons over the names' boxes, so the keyboard's focus reaches them.
    std::array<TVK::TC_GUI_BUTTON5*, MAX_PLAYERS> nameRows{};
    std::array<TVK::TC_GUI_BUTTON5*, MAX_PLAYERS> deleteButtons{};
    TVK::TC_GUI_BUTTON5* addButton = nullptr;

private:
    TVK::TC_SPRITE* windowSprite = nullptr;
    TVK::TC_SPRITE* rowLine = nullptr;
};
