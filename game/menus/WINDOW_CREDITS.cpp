#include "game/menus/WINDOW_CREDITS.h"

#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/GUI/TC_GUI_OBJECT.h"
#include "game/menus/SCENE_CARD_GAME_MAINMENU.h"
#include "game/shell/SHARED_FONTS.h"
#include "game/shell/TEXTS.h"

using namespace TVK;

void WINDOW_CREDITS::fBuild() {
    fAddSprite("interface/credits background.png", 153, 45);
    fAddLabel(ID_TEXT, sharedFont(42, 0), 495, 92, getText("credits"));
    fAddButton(ID_CLOSE, "interface button_close.png", 688, 628);
}

void WINDOW_CREDITS::fOnEvent(const TS_GUI_EVENT& event) {
    // The credits are reached from the options, and lead back there.
    if (event.code == GUI_EVENT::CLICK && event.id == ID_CLOSE) {
        fClickSound();
        fCloseTo(VIEW_OPTIONS);
    }
}
