#include "game/menus/WINDOW_OPTIONS.h"

#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/GUI/TC_GUI_OBJECT.h"
#include "game/menus/SCENE_CARD_GAME_MAINMENU.h"
#include "game/shell/SHARED_FONTS.h"
#include "game/shell/TEXTS.h"

using namespace TVK;

void WINDOW_OPTIONS::fBuild() {
    fAddSprite("interface/options background.png", 6, 46);
    fAddLabel(ID_TITLE, sharedFont(42, 0), 496, 91, getText("options"));
    fAddButton(ID_CLOSE, "interface button_close.png", 874, 625);
    TC_GUI_BUTTON5* credits = fAddButton(ID_CREDITS, "interface/options button_credits.png", 177, 621);
    fAddLabel(ID_CREDITS_CAPTION, sharedFont(20, 0), 3, 3, getText("credits"), 0, credits);
}

void WINDOW_OPTIONS::fOnEvent(const TS_GUI_EVENT& event) {
    if (event.code != GUI_EVENT::CLICK) return;
    if (event.id == ID_CLOSE) {
        fClickSound();
        fCloseTo(VIEW_MENU);
    } else if (event.id == ID_CREDITS) {
        fClickSound();
        fCloseTo(VIEW_CREDITS);
    }
}
