#include "game/menus/WINDOW_CHANGE_PLAYER.h"

#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/GUI/TC_GUI_MANAGER.h"
#include "framework/GUI/TC_GUI_WLABEL.h"
#include "framework/PRIMITIVES/TC_SPRITE.h"
#include "framework/SERVICE/TC_INPUT.h"
#include "game/menus/MAINMENU_HOST.h"
#include "game/shell/SHARED_FONTS.h"
#include "game/shell/TEXTS.h"

using namespace TVK;

namespace {
constexpr float PARKED_X = 2681;
}

void WINDOW_CHANGE_PLAYER::fBuild() {
    windowSprite = fAddSprite("main_menu/change_player window.png", 153, 45);
    rowLine = fAddSprite("main_menu/change_player line.png", 326, 224);
    fAddLabel(ID_TITLE, sharedFont(42, 0), 523, 92, getText("change_player"));
    fAddButton(ID_CLOSE, "interface button_close.png", 688, 628);
    addButton = fAddButton(ID_ADD, "main_menu/change_player button_plus.png", 687, 205);
    for (int32_t i = 0; i < MAX_PLAYERS; ++i) {
        deleteButtons[i] = fAddButton(ID_DELETE_FIRST + i, "main_menu/change_player button_minus.png", PARKED_X,
                                      186.0f + 80.0f * i);
        names[i] = fAddLabel(ID_NAME_FIRST + i, sharedFont(33, 0), 328, 184.0f + 80.0f * i, u"", 7);
    }
    fLayout(false);
}

void WINDOW_CHANGE_PLAYER::fLayout(bool afterChange) {
    for (int32_t i = 0; i < MAX_PLAYERS; ++i) {
        bool present = i < numberOfPlayers;
        // A name written into the file by hand may be longer than the field allows:
        // the list shows what the field would have taken.
        names[i]->fSetText(present ? players[i].name.substr(0, MAINMENU_HOST::NAME_LENGTH) : u"");
        names[i]->fSetFont(sharedFont(33, present && i == currentPlayer ? 1 : 0));
        deleteButtons[i]->fSetPosition(present ? 662 : PARKED_X, present ? 194.0f + 80.0f * i : 186.0f + 80.0f * i);
    }
    if (numberOfPlayers < MAX_PLAYERS)
        addButton->fSetPosition(687, (afterChange ? 197.0f : 205.0f) + 80.0f * numberOfPlayers);
    else
        addButton->fSetPosition(PARKED_X, -200);
}

void WINDOW_CHANGE_PLAYER::fDraw(float offset) {
    fDrawSprite(windowSprite, offset);
    for (int32_t j = 0; j < numberOfPlayers; ++j) {
        fSetPosition(rowLine, 326, 224.0f + 80.0f * j - offset);
        fDrawWorld(rowLine);
    }
    group->fSetPosition(0, -offset);
    group->fDraw();
}

void WINDOW_CHANGE_PLAYER::fOnEvent(const TS_GUI_EVENT& event) {
    if (event.code != GUI_EVENT::CLICK) return;
    if (event.id == ID_CLOSE) {
        fClickSound();
        fCloseTo(VIEW_MENU);
    } else if (event.id == ID_ADD) {
        fClickSound();
        if (numberOfPlayers < MAX_PLAYERS) menu.fOpenDialog(DIALOG_ADD_PLAYER);
    } else if (event.id >= ID_DELETE_FIRST && event.id < ID_DELETE_FIRST + MAX_PLAYERS) {
        int32_t slot = event.id - ID_DELETE_FIRST;
        fClickSound();
        if (slot < numberOfPlayers) menu.fOpenDialog(DIALOG_DELETE_PLAYER, slot);
    }
}

void WINDOW_CHANGE_PLAYER::fOnLeftButtonDown() {
    if (!fIsOpen()) return;
    TC_INPUT* input = TC_INPUT::fCurrent();
    if (input) fSwitchByMouse(input->mouse.position.x, input->mouse.position.y);
}
