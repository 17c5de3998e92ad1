#pragma once
// The trophies window (state codes 10-12): the 24 trophies on four pages of six,
// each with its name and description; a trophy the player has not earned shows
// under a cover. The next button turns the pages round; the statistics button
// beside it leads to the statistics window, which comes back here.
#include <array>

#include "game/menus/MAINMENU_WINDOW.h"
#include "game/shell/PLAYERS.h"

class WINDOW_TROPHIES : public MAINMENU_WINDOW {
public:
    static constexpr int32_t PAGES = 4, SLOTS = 6;

    explicit WINDOW_TROPHIES(MAINMENU_HOST& menu) : MAINMENU_WINDOW(menu, MENU_TROPHIES_OPEN) {}
    void fBuild() override;
    int32_t fCloseId() const override { return ID_CLOSE; }
    void fBeforeOpen() override { fFillPage(); }
    void fOnEvent(const TVK::TS_GUI_EVENT& event) override;
    void fDraw(float offset) override;

    // The six trophies of the current page on their slots, with their texts.
    void fFillPage();
    // Trophy number (1-24) on slot s of the current page.
    int32_t fTrophyOn(int32_t slot) const { return page * SLOTS + slot + 1; }
    // Slot s's trophy is not the current player's yet: it is drawn under the cover.
    bool fCovered(int32_t slot) const { return !getTrophy(fTrophyOn(slot)); }

    enum ID : int32_t {
        ID_CLOSE = 57, ID_PREVIOUS = 58, ID_NEXT = 59, ID_TITLE = 60, ID_STATISTICS = 61, ID_NAME_FIRST = 69,
    };

    int32_t page = 0;
    std::array<TVK::TC_GUI_WLABEL*, SLOTS> names{}, descriptions{};

private:
    std::array<TVK::TC_SPRITE*, TROPHY_COUNT> pictures{};
    TVK::TC_SPRITE* background = nullptr;
    TVK::TC_SPRITE* slotFrame = nullptr;
    TVK::TC_SPRITE* cover = nullptr;
    TVK::TC_SPRITE* pageMarker = nullptr;
};
