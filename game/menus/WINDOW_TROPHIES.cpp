/*
 * Shows the trophies a page of six slots at a time. `page` picks the trophies: fTrophyOn turns a
 * slot into a trophy number, fFillPage sets that page's names and descriptions, and fDraw draws
 * each slot's frame and picture, covering a trophy that has not been earned. The next button steps
 * through the pages in a circle, and the statistics button closes this window for the statistics
 * one.
 */
#include "game/menus/WINDOW_TROPHIES.h"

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
constexpr float PARKED = -200.0f;

// Even slots go in the left column and odd slots in the right.
float slotX(int32_t slot) { return slot % 2 == 0 ? 176.0f : 571.0f; }
// Two slots share each row: slot 5 falls in row 2, at 173 + 278 = 451.
float slotY(int32_t slot) { return 173.0f + 139.0f * static_cast<float>(slot / 2); }
}  // namespace

void WINDOW_TROPHIES::fBuild() {
    background = fAddSprite("main_menu/trophies background.png", 6, 46);
    slotFrame = fAddSprite("main_menu/trophies trophy_image_background.png", PARKED, PARKED);
    cover = fAddSprite("main_menu/trophies hidden_trophy.png", PARKED, PARKED);
    pageMarker = fAddSprite("main_menu/trophies progress_ball.png", PARKED, PARKED);
    fSetAnchor(pageMarker, 0);
    for (int32_t n = 1; n <= TROPHY_COUNT; ++n)
        pictures[n - 1] = fAddSprite("main_menu/trophies/trophy_images " + std::to_string(n) + ".png", PARKED, PARKED);
    fAddLabel(ID_TITLE, sharedFont(42, 0), 341, 92, getText("trophies"));
    fAddButton(ID_CLOSE, "interface button_close.png", 883, 628);
    fAddButton(ID_NEXT, "main_menu/trophies button_right.png", 760, 633);
    fAddButton(ID_STATISTICS, "main_menu/trophies button_statistics.png", 300, 633);
    // Pages only go round forwards: the previous button stays out of sight.
    fAddButton(ID_PREVIOUS, "main_menu/trophies button_left.png", PARKED, PARKED);
    for (int32_t s = 0; s < SLOTS; ++s) {
        // Each slot takes three IDs starting at ID_NAME_FIRST: names take the first and
        // descriptions the second, so slot 5 uses 84 and 85.
        names[s] = fAddLabel(ID_NAME_FIRST + 3 * s, sharedFont(14, 0), slotX(s) + 182, slotY(s) + 9, u"", 7);
        descriptions[s] = fAddLabel(ID_NAME_FIRST + 1 + 3 * s, sharedFont(13, 1), slotX(s) + 182, slotY(s) + 49, u"", 7);
    }
    fFillPage();
}

void WINDOW_TROPHIES::fFillPage() {
    for (int32_t s = 0; s < SLOTS; ++s) {
        // Texts are looked up as "trophy_N_name" and "trophy_N_description"; on page 2, slot 3
        // gives trophy 16.
        const std::string key = "trophy_" + std::to_string(fTrophyOn(s));
        names[s]->fSetText(lineBreaks(getText(key + "_name")));
        descriptions[s]->fSetText(lineBreaks(getText(key + "_description")));
    }
}

void WINDOW_TROPHIES::fOnEvent(const TS_GUI_EVENT& event) {
    if (event.code != GUI_EVENT::CLICK) return;
    if (event.id == ID_CLOSE) {
        fClickSound();
        fCloseTo(VIEW_MENU);
    } else if (event.id == ID_NEXT) {
        fClickSound();
        // After the last page the count wraps back: (3 + 1) % 4 gives page 0.
        page = (page + 1) % PAGES;
        fLog("Trophies page = " + std::to_string(page));
        fFillPage();
    } else if (event.id == ID_STATISTICS) {
        fClickSound();
        fCloseTo(VIEW_STATISTICS);
    }
}

void WINDOW_TROPHIES::fDraw(float offset) {
    fDrawSprite(background, offset);
    for (int32_t s = 0; s < SLOTS; ++s) {
        const float x = slotX(s), y = slotY(s) - offset;
        const int32_t trophy = fTrophyOn(s);
        fSetPosition(slotFrame, x - 34, y - 20);
        fDrawWorld(slotFrame);
        // The same frame and cover sprites are moved and drawn again for each slot; only the
        // picture is specific to the trophy.
        TC_SPRITE* picture = pictures[trophy - 1];
        fSetPosition(picture, x - 7, y);
        fDrawWorld(picture);
        if (fCovered(s)) {
            fSetPosition(cover, x - 25, y - 10);
            fDrawWorld(cover);
        }
    }
    // The marker steps 91 to the right for each page, so page 3 puts it at 651.
    fSetPosition(pageMarker, 378.0f + 91.0f * static_cast<float>(page), 632.0f - offset);
    fDrawWorld(pageMarker);
    group->fSetPosition(0, -offset);
    group->fDraw();
}
