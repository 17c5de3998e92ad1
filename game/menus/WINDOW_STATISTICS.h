#pragma once
// The statistics window (state codes 19-21), reached from the trophies window: a
// player's figures from his score history, the twelve pack totals against their
// goals as bars, and his recent totals as a line against the goal. The figures come
// from STATISTICS_FIGURES; this window only lays them out and draws them. Its mode
// button shows the other mode's history; closing goes back to the trophies.
#include <array>
#include <cstdint>

#include "game/menus/MAINMENU_WINDOW.h"
#include "game/menus/STATISTICS_FIGURES.h"

class WINDOW_STATISTICS : public MAINMENU_WINDOW {
public:
    static constexpr int32_t FIGURES = 8;

    explicit WINDOW_STATISTICS(MAINMENU_HOST& menu) : MAINMENU_WINDOW(menu, MENU_STATISTICS_OPEN) {}
    void fBuild() override;
    int32_t fCloseId() const override { return ID_CLOSE; }
    // Every visit starts in the mode last played and reads the history afresh.
    void fBeforeOpen() override;
    void fOnEvent(const TVK::TS_GUI_EVENT& event) override;
    void fDraw(float offset) override;

    // Reads the current player's history of shownMode and fills the labels.
    void fRefresh();

    enum ID : int32_t {
        ID_CLOSE = 130, ID_MODE = 131, ID_MODE_CAPTION = 132, ID_TITLE = 133, ID_BARS_CAPTION = 134,
        ID_LINE_CAPTION = 135, ID_EMPTY = 136, ID_GOAL = 137, ID_BARS_TOP = 138, ID_LINE_TOP = 139,
        ID_FIGURE_NAME_FIRST = 140, ID_FIGURE_VALUE_FIRST = 150, ID_PACK_TOTAL_FIRST = 160, ID_PACK_NUMBER_FIRST = 180,
    };

    int32_t shownMode = 0;
    STATISTICS_FIGURES figures;
    std::array<TVK::TC_GUI_WLABEL*, FIGURES> figureNames{}, figureValues{};
    std::array<TVK::TC_GUI_WLABEL*, PACK_COUNT> packTotals{}, packNumbers{};
    TVK::TC_GUI_WLABEL* modeCaption = nullptr;
    TVK::TC_GUI_WLABEL* barsCaption = nullptr;
    TVK::TC_GUI_WLABEL* lineCaption = nullptr;
    TVK::TC_GUI_WLABEL* emptyLine = nullptr;
    TVK::TC_GUI_WLABEL* goalLegend = nullptr;
    TVK::TC_GUI_WLABEL* barsTop = nullptr;
    TVK::TC_GUI_WLABEL* lineTop = nullptr;
    // The charts' top value: the highest total or goal, rounded up to fifty.
    int32_t barsScale = 50, lineScale = 50;

private:
    void fDrawBars(float offset);
    void fDrawLine(float offset);
    // A filled rectangle and a line of the given width, in the chart's colours.
    void fRect(float x, float y, float w, float h, uint32_t color);
    void fSegment(float x1, float y1, float x2, float y2, float width, uint32_t color);

    TVK::TC_SPRITE* background = nullptr;
    TVK::TC_SPRITE* figuresPanel = nullptr;
    TVK::TC_SPRITE* barsPanel = nullptr;
    TVK::TC_SPRITE* linePanel = nullptr;
    TVK::TC_SPRITE* bar = nullptr;
    TVK::TC_SPRITE* segment = nullptr;
};
