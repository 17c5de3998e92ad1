#pragma once
// The mode-selection window (state codes 13-15): so far its frame, title, close
// button and the two mode buttons, which lead on to the level packs.
#include "game/menus/MAINMENU_WINDOW.h"

class WINDOW_MODE_SELECTION : public MAINMENU_WINDOW {
public:
    explicit WINDOW_MODE_SELECTION(SCENE_CARD_GAME_MAINMENU& menu) : MAINMENU_WINDOW(menu, 13) {}
    void fBuild() override;
    void fOnEvent(const TVK::TS_GUI_EVENT& event) override;

    // Professional mode opens with junior pack 2 (the junior state of level 10).
    static bool fProfessionalOpen();
    // Enables or disables the professional button by that rule (the menu's play
    // button does this on every click).
    void fUpdateProfessionalButton();
    // Another player became current: what the window shows of the player follows.
    void fPlayerChanged() { fUpdateProfessionalButton(); }

    enum ID : int32_t {
        ID_CLOSE = 61, ID_JUNIOR = 62, ID_PROFESSIONAL = 63, ID_TITLE = 66, ID_JUNIOR_CAPTION = 67,
        ID_PROFESSIONAL_CAPTION = 68,
    };

private:
    void fChooseMode(int32_t mode);
    TVK::TC_GUI_BUTTON5* professionalButton = nullptr;
};
