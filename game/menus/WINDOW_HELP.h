#pragma once
// The help window (state codes 7-9): two pages of pictures with their texts,
// turned by the previous and next buttons.
#include <array>

#include "game/menus/MAINMENU_WINDOW.h"

class WINDOW_HELP : public MAINMENU_WINDOW {
public:
    static constexpr int32_t PICTURES = 9, TEXTS = 7;

    explicit WINDOW_HELP(MAINMENU_HOST& menu) : MAINMENU_WINDOW(menu, MENU_HELP_OPEN) {}
    void fBuild() override;
    int32_t fCloseId() const override { return ID_CLOSE; }
    void fBeforeOpen() override { fShowPage(page); }
    void fOnEvent(const TVK::TS_GUI_EVENT& event) override;
    void fDraw(float offset) override;

    // Page 0 or 1: its pictures and texts in place, the other page's parked.
    void fShowPage(int32_t newPage);

    enum ID : int32_t { ID_CLOSE = 51, ID_PREVIOUS = 52, ID_NEXT = 53, ID_TITLE = 54, ID_TEXT_FIRST = 114 };

    int32_t page = 0;
    TVK::TC_GUI_BUTTON5* previousButton = nullptr;
    TVK::TC_GUI_BUTTON5* nextButton = nullptr;
    std::array<TVK::TC_GUI_WLABEL*, TEXTS> texts{};
    // Where each picture is drawn now (parked pictures are off screen).
    std::array<float, PICTURES> pictureX{}, pictureY{};

private:
    std::array<TVK::TC_SPRITE*, PICTURES> pictures{};
    TVK::TC_SPRITE* background = nullptr;
};
