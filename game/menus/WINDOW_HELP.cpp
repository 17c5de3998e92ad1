#include "game/menus/WINDOW_HELP.h"

#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/GUI/TC_GUI_OBJECT.h"
#include "game/menus/SCENE_CARD_GAME_MAINMENU.h"
#include "game/shell/SHARED_FONTS.h"
#include "game/shell/TEXTS.h"

using namespace TVK;

void WINDOW_HELP::fBuild() {
    fAddSprite("main_menu/help background.png", 153, 45);
    fAddLabel(ID_TITLE, sharedFont(42, 0), 505, 92, getText("help"));
    fAddButton(ID_CLOSE, "interface button_close.png", 688, 628);
}

void WINDOW_HELP::fOnEvent(const TS_GUI_EVENT& event) {
    if (event.code == GUI_EVENT::CLICK && event.id == ID_CLOSE) {
        fClickSound();
        fCloseTo(VIEW_MENU);
    }
}
