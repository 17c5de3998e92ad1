/*
 * Lays out and draws a player's statistics for one game mode. fBuild makes every sprite and label
 * once. fBeforeOpen starts from the mode last played, and the mode button switches modes; both
 * paths call fRefresh. fRefresh reads the history, builds `figures` and the two chart scales, then
 * fills and places the labels. Each frame, fDraw paints the bars and the line from that same
 * `figures` state, reusing two sprites for every shape. fRefresh must therefore run before the
 * window is drawn.
 */
#include "game/menus/WINDOW_STATISTICS.h"

#include <algorithm>
#include <cmath>

#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/GUI/TC_GUI_MANAGER.h"
#include "framework/GUI/TC_GUI_OBJECT.h"
#include "framework/GUI/TC_GUI_WLABEL.h"
#include "framework/PRIMITIVES/TC_SPRITE.h"
#include "framework/CORE/TC_LOG.h"
#include "game/level/BOWLING.h"
#include "game/shell/PACK_RULES.h"
#include "game/menus/SCENE_CARD_GAME_MAINMENU.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/SHARED_FONTS.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/TEXTS.h"

using namespace TVK;

namespace {
// Sprites and labels wait at this point, outside the game area, until fRefresh or a draw places
// them.
constexpr float PARKED = -200.0f;

// The plates, and the plotting area of each chart inside its plate.
constexpr float FIGURES_X = 40, FIGURES_Y = 165;
// Both chart plates share one x, with the bars plate above the line plate; each chart's TOP and
// BASE bound its plotting band, 136 high for the bars and 143 for the line.
constexpr float CHARTS_X = 420, BARS_Y = 165, LINE_Y = 392;
constexpr float PLOT_LEFT = 478, PLOT_RIGHT = 975;
constexpr float BARS_TOP = 212, BARS_BASE = 348;
constexpr float LINE_TOP = 442, LINE_BASE = 585;
constexpr float BAR_WIDTH = 24;

constexpr uint32_t COLOR_BAR = 0xFF3A78C8, COLOR_REACHED = 0xFF3C9A48, COLOR_GOAL = 0xFFC8322A;
constexpr uint32_t COLOR_BASE = 0xFF6A4A2A, COLOR_POINT = 0xFF1F4F8F;

const char* const FIGURE_KEYS[WINDOW_STATISTICS::FIGURES] = {
    "stat_frames_played", "stat_strikes",         "stat_spares",         "stat_open_frames",
    "stat_pins_per_ball", "stat_best_pack_total", "stat_best_strike_run", "stat_time_played",
};

// Row 0 lands at 200 and each later row 52 lower, so row 7 lands at 564.
float figureY(int32_t row) { return FIGURES_Y + 35 + 52.0f * static_cast<float>(row); }
float slotWidth() { return (PLOT_RIGHT - PLOT_LEFT) / PACK_COUNT; }
// Each pack owns an equal slot of the 497-wide plot, and its bar and labels stand in the slot's
// middle: pack 0 sits half a slot right of 478.
float barCentre(int32_t pack) { return PLOT_LEFT + slotWidth() * (static_cast<float>(pack) + 0.5f); }

// Rounds up to a multiple of fifty with a floor of fifty: 0 gives 50, 123 gives 150, 150 stays 150
// and 151 gives 200.
int32_t roundedScale(int32_t highest) { return std::max(50, (highest + 49) / 50 * 50); }

// Copies each byte as one UTF-16 unit, which suits the digits and signs written here.
std::u16string wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }
}  // namespace

void WINDOW_STATISTICS::fBuild() {
    background = fAddSprite("main_menu/statistics background.png", 6, 46);
    figuresPanel = fAddSprite("main_menu/statistics figures_panel.png", FIGURES_X, FIGURES_Y);
    barsPanel = fAddSprite("main_menu/statistics chart_panel.png", CHARTS_X, BARS_Y);
    linePanel = fAddSprite("main_menu/statistics chart_panel.png", CHARTS_X, LINE_Y);
    // Both sprites are drawn only through fRect and fSegment, which size, colour and place them
    // anew for every shape.
    bar = fAddSprite("main_menu/statistics bar.png", PARKED, PARKED);
    segment = fAddSprite("main_menu/statistics bar.png", PARKED, PARKED);

    fAddLabel(ID_TITLE, sharedFont(42, 0), 512, 92, getText("statistics"));
    fAddButton(ID_CLOSE, "interface button_close.png", 900, 655);
    TC_GUI_BUTTON5* mode = fAddButton(ID_MODE, "main_menu/modeselection button_modeSelect.png", 512, 655);
    // The caption is created on the mode button; fRefresh fills its text with the mode's name.
    modeCaption = fAddLabel(ID_MODE_CAPTION, sharedFont(20, 0), 2, 3, u"", 0, mode);
    for (int32_t row = 0; row < FIGURES; ++row) {
        const float y = figureY(row);
        figureNames[row] =
            fAddLabel(ID_FIGURE_NAME_FIRST + row, sharedFont(18, 0), FIGURES_X + 20, y, getText(FIGURE_KEYS[row]), 7);
        figureValues[row] = fAddLabel(ID_FIGURE_VALUE_FIRST + row, sharedFont(20, 0), FIGURES_X + 340, y, u"", 8);
    }
    barsCaption =
        fAddLabel(ID_BARS_CAPTION, sharedFont(18, 0), CHARTS_X + 285, BARS_Y + 22, getText("stat_pack_totals"));
    lineCaption = fAddLabel(ID_LINE_CAPTION, sharedFont(18, 0), CHARTS_X + 285, LINE_Y + 24, u"");
    barsTop = fAddLabel(ID_BARS_TOP, sharedFont(14, 0), PLOT_LEFT - 8, BARS_TOP, u"", 8);
    lineTop = fAddLabel(ID_LINE_TOP, sharedFont(14, 0), PLOT_LEFT - 8, LINE_TOP, u"", 8);
    for (int32_t p = 0; p < PACK_COUNT; ++p) {
        packNumbers[p] = fAddLabel(ID_PACK_NUMBER_FIRST + p, sharedFont(14, 0), barCentre(p), BARS_BASE + 16,
                                   wide(std::to_string(p + 1)));
        // Totals stay parked and blank until fRefresh places each one over its bar.
        packTotals[p] = fAddLabel(ID_PACK_TOTAL_FIRST + p, sharedFont(14, 0), barCentre(p), PARKED, u"");
    }
    emptyLine = fAddLabel(ID_EMPTY, sharedFont(20, 0), CHARTS_X + 285, 386, u"");
    goalLegend = fAddLabel(ID_GOAL, sharedFont(18, 0), 98, 655, getText("stat_goal"), 7);
    // The history is read when the window opens, not with every visit of the menu.
}

void WINDOW_STATISTICS::fBeforeOpen() {
    // shownMode tracks the mode being viewed, apart from gameMode, so the mode button never
    // changes the mode being played.
    shownMode = gameMode;
    fRefresh();
}

void WINDOW_STATISTICS::fRefresh() {
    // Any shownMode other than 1 reads as mode 0.
    const int32_t mode = shownMode == 1 ? 1 : 0;
    std::vector<HISTORY_RECORD> records;
    // With no players the record list stays empty and every total stays 0, so the figures come out
    // empty.
    if (numberOfPlayers > 0) loadHistory(currentPlayer, mode, records);
    std::array<int32_t, PACK_COUNT> goals{}, totals{};
    for (int32_t p = 0; p < PACK_COUNT; ++p) {
        goals[p] = getTextInt(packGoalKey(mode, p));
        totals[p] = numberOfPlayers > 0 ? getPackTotalOf(currentPlayer, mode, p) : 0;
    }
    // statisticsFigures does all the counting; the rest of this method only formats and places its
    // results.
    figures = statisticsFigures(records, goals, totals);

    // An empty decimal_mark text falls back to a point.
    const std::string mark = getTextUtf8("decimal_mark");
    // Entries follow the order of FIGURE_KEYS, so row n's value lines up with row n's name.
    const std::string values[FIGURES] = {
        std::to_string(figures.framesPlayed),
        shareText(figures.strikes, figures.framesPlayed),
        shareText(figures.spares, figures.framesPlayed),
        shareText(figures.openFrames, figures.framesPlayed),
        averageText(figures.pins, figures.balls, mark.empty() ? "." : mark),
        figures.bestPackTotal < 0 ? "-" : std::to_string(figures.bestPackTotal),
        std::to_string(figures.bestStrikeRun),
        durationText(figures.seconds),
    };
    for (int32_t row = 0; row < FIGURES; ++row) figureValues[row]->fSetText(wide(values[row]));
    modeCaption->fSetText(getText(mode == 1 ? "professional" : "junior"));
    lineCaption->fSetText(getText(figures.lineByFrames ? "stat_last_frames" : "stat_last_packs"));

    int32_t highest = 0;
    // Goals count toward the scale as well, so a goal above every total still fits inside the
    // plot.
    for (const PACK_BAR& pack : figures.packs) highest = std::max({highest, pack.total, pack.goal});
    barsScale = roundedScale(highest);
    highest = 0;
    for (const CHART_POINT& point : figures.line) highest = std::max({highest, point.value, point.goal});
    lineScale = roundedScale(highest);

    // An empty history shows one friendly line where the charts would be.
    const bool empty = figures.fEmpty();
    // An empty history hides the chart labels and shows only emptyLine; otherwise emptyLine is
    // cleared.
    emptyLine->fSetText(empty ? lineBreaks(getText("stat_empty")) : u"");
    for (TC_GUI_WLABEL* label : {barsCaption, lineCaption, barsTop, lineTop, goalLegend}) label->visible = !empty;
    barsTop->fSetText(wide(std::to_string(barsScale)));
    lineTop->fSetText(wide(std::to_string(lineScale)));
    for (int32_t p = 0; p < PACK_COUNT; ++p) {
        // The total stands over its bar, or over the goal's mark when that is higher.
        const int32_t total = figures.packs[p].total;
        const int32_t above = std::max(total, figures.packs[p].goal);
        // Taking the higher of the total and the goal keeps the number clear of both marks; for
        // example, 120 on a scale of 150 gives 348 − 108.8 − 2 = 237.2, and the label goes 9
        // higher.
        const float top =
            BARS_BASE - (BARS_BASE - BARS_TOP) * static_cast<float>(above) / static_cast<float>(barsScale) - 2;
        // A total of 0 draws no bar, so it also shows no number.
        packTotals[p]->fSetText(total > 0 ? wide(std::to_string(total)) : u"");
        packTotals[p]->fSetPosition(barCentre(p), top - 9);
        packTotals[p]->visible = !empty;
        packNumbers[p]->visible = !empty;
    }
    fLog("Statistics: mode " + std::to_string(mode) + ", " + std::to_string(records.size()) + " plays, " +
         std::to_string(figures.framesPlayed) + " frames, " + std::to_string(figures.strikes) + " strikes, " +
         std::to_string(figures.spares) + " spares, " + std::to_string(figures.openFrames) + " open, " +
         std::to_string(figures.line.size()) + (figures.lineByFrames ? " frames" : " packs") + " in the line");
}

void WINDOW_STATISTICS::fOnEvent(const TS_GUI_EVENT& event) {
    // Only clicks are handled; every other event code is ignored.
    if (event.code != GUI_EVENT::CLICK) return;
    if (event.id == ID_CLOSE) {
        fClickSound();
        fCloseTo(VIEW_TROPHIES);
    } else if (event.id == ID_MODE) {
        fClickSound();
        // The toggle flips between modes 0 and 1, then reads the new mode's history at once.
        shownMode = shownMode == 1 ? 0 : 1;
        fRefresh();
    }
}

// Every call reuses the one `bar` sprite and draws it straight away, so each rectangle must be
// drawn before the next call reshapes the sprite.
void WINDOW_STATISTICS::fRect(float x, float y, float w, float h, uint32_t color) {
    fSetSize(bar, w, h);
    fSetColor(bar, color);
    fSetPosition(bar, x, y);
    fDrawWorld(bar);
}

void WINDOW_STATISTICS::fSegment(float x1, float y1, float x2, float y2, float width, uint32_t color) {
    const float length = std::hypot(x2 - x1, y2 - y1);
    // Ends closer than half a pixel draw nothing, since the segment would have no length to show.
    if (length < 0.5f) return;
    fSetSize(segment, length, width);
    fSetAnchor(segment, 7);
    // The sprite is stretched to the distance between the ends and turned to the angle from the
    // first end to the second.
    fSetRotation(segment, std::atan2(y2 - y1, x2 - x1));
    fSetColor(segment, color);
    fSetPosition(segment, x1, y1);
    fDrawWorld(segment);
}

void WINDOW_STATISTICS::fDrawBars(float offset) {
    const float height = BARS_BASE - BARS_TOP;
    const float scale = static_cast<float>(barsScale);
    for (int32_t p = 0; p < PACK_COUNT; ++p) {
        const PACK_BAR& pack = figures.packs[p];
        const float x = barCentre(p);
        // Bar height is the total's share of the scale: a total of 75 on a scale of 150 stands 68
        // high.
        const float h = height * static_cast<float>(pack.total) / scale;
        if (pack.total > 0)
            fRect(x - BAR_WIDTH / 2, BARS_BASE - h - offset, BAR_WIDTH, h,
                  pack.total >= pack.goal ? COLOR_REACHED : COLOR_BAR);
        const float goal = BARS_BASE - height * static_cast<float>(pack.goal) / scale;
        // The goal mark is drawn for every pack, even one with no bar: a strip 3 high and 10 wider
        // than a bar, centred on the goal's height.
        fRect(x - BAR_WIDTH / 2 - 5, goal - 1.5f - offset, BAR_WIDTH + 10, 3, COLOR_GOAL);
    }
    // The baseline is drawn last, over the feet of the bars.
    fRect(PLOT_LEFT, BARS_BASE - offset, PLOT_RIGHT - PLOT_LEFT, 2, COLOR_BASE);
}

void WINDOW_STATISTICS::fDrawLine(float offset) {
    const size_t n = figures.line.size();
    const float left = PLOT_LEFT + 12, right = PLOT_RIGHT - 12;
    const float height = LINE_BASE - LINE_TOP, scale = static_cast<float>(lineScale);
    // Points spread evenly between 490 and 963, and a single point sits in the middle; with 5
    // points the gap is 118.25, so point 2 falls at 726.5.
    auto xOf = [&](size_t i) {
        return n < 2 ? (left + right) / 2 : left + (right - left) * static_cast<float>(i) / static_cast<float>(n - 1);
    };
    // Every y subtracts offset, so the chart slides along with the window.
    auto yOf = [&](int32_t value) { return LINE_BASE - height * static_cast<float>(value) / scale - offset; };
    fRect(PLOT_LEFT, LINE_BASE - offset, PLOT_RIGHT - PLOT_LEFT, 2, COLOR_BASE);
    // Each goal segment goes down before its value segment, leaving the value line on top; fewer
    // than 2 points draw no segments.
    for (size_t i = 0; i + 1 < n; ++i) {
        fSegment(xOf(i), yOf(figures.line[i].goal), xOf(i + 1), yOf(figures.line[i + 1].goal), 2, COLOR_GOAL);
        fSegment(xOf(i), yOf(figures.line[i].value), xOf(i + 1), yOf(figures.line[i + 1].value), 3, COLOR_BAR);
    }
    // A single point still shows its goal as a short mark through it.
    if (n == 1) fRect(xOf(0) - 20, yOf(figures.line[0].goal) - 1, 40, 2, COLOR_GOAL);
    // Dots come last so they sit over both lines; an empty line leaves only the baseline.
    for (size_t i = 0; i < n; ++i) fRect(xOf(i) - 3.5f, yOf(figures.line[i].value) - 3.5f, 7, 7, COLOR_POINT);
}

void WINDOW_STATISTICS::fDraw(float offset) {
    fDrawSprite(background, offset);
    fDrawSprite(figuresPanel, offset);
    // Panels, charts and the legend swatch appear only when there is history, matching the labels
    // fRefresh hides.
    if (!figures.fEmpty()) {
        fDrawSprite(barsPanel, offset);
        fDrawSprite(linePanel, offset);
        fDrawBars(offset);
        fDrawLine(offset);
        fRect(60, 653 - offset, 30, 4, COLOR_GOAL);
    }
    // Labels and buttons follow the same offset, and they are drawn last so text lies over the
    // charts.
    group->fSetPosition(0, -offset);
    group->fDraw();
}
