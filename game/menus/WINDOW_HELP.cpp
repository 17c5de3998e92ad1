/*
 * Shows two help pages of pictures and texts, turned by the previous and next buttons. fBuild
 * creates all nine pictures and seven labels once, parked off screen. fShowPage then moves the
 * chosen page's pictures and labels into place and shows only the button that leads to the other
 * page. Picture places are kept in pictureX and pictureY, and fDraw skips any picture whose place
 * is parked.
 */
#include "game/menus/WINDOW_HELP.h"

#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/GUI/TC_GUI_MANAGER.h"
#include "framework/GUI/TC_GUI_OBJECT.h"
#include "framework/GUI/TC_GUI_WLABEL.h"
#include "framework/PRIMITIVES/TC_SPRITE.h"
#include "framework/CORE/TC_LOG.h"
#include "game/menus/MAINMENU_HOST.h"
#include "game/shell/SHARED_FONTS.h"
#include "game/shell/TEXTS.h"

using namespace TVK;

namespace {
// Also the mark fDraw uses to skip a picture.
constexpr float PARKED = -300.0f;
constexpr float KEYS_LINE_Y = 563.0f;  // clear of the close button below it

struct PLACE {
    float x, y;
};
// Pictures 1-5 make page 1, 6-9 page 2 (top-left corners). Pictures 3 and 5 stand
// in line with the others: at x 267 and 266 their right edges touched the texts
// beside them.
const PLACE picturePlaces[WINDOW_HELP::PICTURES] = {{255, 190}, {257, 267}, {257, 347}, {256, 425}, {256, 505},
                                                    {255, 255}, {256, 342}, {263, 428}, {247, 166}};
// Page p shows pictures firstPicture[p] to firstPicture[p] + pictureCount[p] - 1: 0-4 on page 0
// and 5-8 on page 1, all nine between them.
const int32_t firstPicture[2] = {0, 5}, pictureCount[2] = {5, 4};

// The texts of a page: message numbers and where their left ends stand.
// (Message 7 belongs to no page; message 13, the keys that play the game, stands
// under the last text of both pages.)
struct PAGE_TEXT {
    int32_t message;
    PLACE place;
};
// Each page sets all TEXTS labels. Message 0 leaves its label empty, which is how page 1, one text
// short, blanks its seventh label.
const PAGE_TEXT pageTexts[2][WINDOW_HELP::TEXTS] = {
    {{1, {340, 150}}, {2, {340, 202}}, {3, {340, 268}}, {4, {340, 364}}, {5, {340, 433}}, {6, {340, 523}}, {13, {340, KEYS_LINE_Y}}},
    {{8, {340, 190}}, {9, {340, 263}}, {10, {340, 346}}, {11, {340, 432}}, {12, {340, 520}}, {13, {340, KEYS_LINE_Y}}, {0, {340, 520}}},
};
}  // namespace

void WINDOW_HELP::fBuild() {
    background = fAddSprite("main_menu/help background.png", 153, 45);
    for (int32_t i = 0; i < PICTURES; ++i)
        pictures[i] = fAddSprite("main_menu/help image" + std::to_string(i + 1) + ".png", PARKED, PARKED);
    fAddLabel(ID_TITLE, sharedFont(42, 0), 505, 92, getText("help"));
    fAddButton(ID_CLOSE, "interface button_close.png", 688, 628);
    previousButton = fAddButton(ID_PREVIOUS, "main_menu/help button_left.png", PARKED, PARKED);
    nextButton = fAddButton(ID_NEXT, "main_menu/help button_right.png", PARKED, PARKED);
    for (int32_t i = 0; i < TEXTS; ++i)
        texts[i] = fAddLabel(ID_TEXT_FIRST + i, i == 0 ? sharedFont(20, 0) : sharedFont(16, 0), PARKED, PARKED, u"", 7);
    fShowPage(0);
}

void WINDOW_HELP::fShowPage(int32_t newPage) {
    // Any value but 1 falls back to page 0.
    page = newPage == 1 ? 1 : 0;
    fLog("Help page = " + std::to_string(page));
    // Reset first, so the other page's pictures stay parked.
    pictureX.fill(PARKED);
    pictureY.fill(PARKED);
    for (int32_t i = firstPicture[page]; i < firstPicture[page] + pictureCount[page]; ++i) {
        pictureX[i] = picturePlaces[i].x;
        pictureY[i] = picturePlaces[i].y;
    }
    for (int32_t i = 0; i < TEXTS; ++i) {
        const PAGE_TEXT& text = pageTexts[page][i];
        texts[i]->fSetPosition(text.place.x, text.place.y);
        // Message 3, for example, reads the text key help_message_3.
        texts[i]->fSetText(text.message > 0 ? lineBreaks(getText("help_message_" + std::to_string(text.message)))
                                            : std::u16string());
    }
    if (page == 0) {
        previousButton->fSetPosition(PARKED, PARKED);
        nextButton->fSetPosition(414, 644);
    } else {
        nextButton->fSetPosition(PARKED, PARKED);
        previousButton->fSetPosition(346, 644);
    }
}

void WINDOW_HELP::fOnEvent(const TS_GUI_EVENT& event) {
    if (event.code != GUI_EVENT::CLICK) return;
    if (event.id == ID_CLOSE) {
        fClickSound();
        fCloseTo(VIEW_MENU);
    } else if (event.id == ID_NEXT) {
        fClickSound();
        fShowPage(1);
    } else if (event.id == ID_PREVIOUS) {
        fClickSound();
        fShowPage(0);
    }
}

void WINDOW_HELP::fDraw(float offset) {
    fDrawSprite(background, offset);
    for (int32_t i = 0; i < PICTURES; ++i) {
        // An exact comparison holds, since parked places are set from the constant itself by fill
        // and are never computed.
        if (pictureX[i] == PARKED) continue;
        fSetPosition(pictures[i], pictureX[i], pictureY[i] - offset);
        fDrawWorld(pictures[i]);
    }
    group->fSetPosition(0, -offset);
    group->fDraw();
}
