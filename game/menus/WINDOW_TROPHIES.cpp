#include "game/menus/WINDOW_TROPHIES.h"

#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/GUI/TC_GUI_OBJECT.h"
#include "game/menus/SCENE_CARD_GAME_MAINMENU.h"
#include "game/shell/SHARED_FONTS.h"
#include "game/shell/TEXTS.h"

using namespace TVK;

void WINDOW_TROPHIES::fBuild() {
    fAddSprite("main_menu/trophies background.png", 6, 46);
    fAddLabel(ID_TITLE, sharedFont(42, 0), 341, 92, getText("trophies"));
    fAddButton(ID_CLOSE, "interface button_close.png", 883, 628);
}

void WINDOW_TROPHIES::fOnEvent(const TS_GUI_EVENT& event) {
    if (event.code == GUI_EVENT::CLICK && event.id == ID_CLOSE) {
        fClickSound();
        fCloseTo(VIEW_MENU);
    }
}
