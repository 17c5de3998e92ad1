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
constexpr float NAME_X = 328, NAME_Y = 184, ROW_STEP = 80;
// A name's row as the focus ring frames it: the width of the click box, and the
// written name's height around the label's place (the click box reaches far below
// it), so the row lies inside the click box.
constexpr float ROW_WIDTH = WINDOW_CHANGE_PLAYER::NAME_BOX_LEFT + WINDOW_CHANGE_PLAYER::NAME_BOX_RIGHT;
constexpr float ROW_HALF_HEIGHT = 20;
static_assert(ROW_HALF_HEIGHT <= WINDOW_CHANGE_PLAYER::NAME_BOX_TOP && ROW_HALF_HEIGHT <= WINDOW_CHANGE_PLAYER::NAME_BOX_BOTTOM,
              "a click on the row is a click on the name");

// A name is clicked where it is written: its row is a button without an image of
// its own (the name label shows it).
class NAME_ROW : public TC_GUI_BUTTON5 {
public:
    explicit NAME_ROW(int32_t id) : TC_GUI_BUTTON5(id, nullptr) {
        hitArea = TC_HIT_ZONE(TC_HIT_ZONE::RECTANGLE, &transform, ROW_WIDTH, 2 * ROW_HALF_HEIGHT);
    }
    void fDraw() override {}
};
}  // namespace

void WINDOW_CHANGE_PLAYER::fBuild() {
    windowSprite = fAddSprite("main_menu/change_player window.png", 153, 45);
    rowLine = fAddSprite("main_menu/change_player line.png", 326, 224);
    fAddLabel(ID_TITLE, sharedFont(42, 0), 523, 92, getText("change_player"));
    // The rows come first, so the keyboard's focus reads the window as a page: from
    // the first name and its delete button down to the add and close buttons.
    for (int32_t i = 0; i < MAX_PLAYERS; ++i) {
        nameRows[i] = new NAME_ROW(ID_NAME_ROW_FIRST + i);
        nameRows[i]->fSetPosition(PARKED_X, NAME_Y + ROW_STEP * i);
        group->fAdd(nameRows[i]);
        deleteButtons[i] = fAddButton(ID_DELETE_FIRST + i, "main_menu/change_player button_minus.png", PARKED_X,
                                      186.0f + ROW_STEP * i);
        names[i] = fAddLabel(ID_NAME_FIRST + i, sharedFont(33, 0), NAME_X, NAME_Y + ROW_STEP * i, u"", 7);
    }
    addButton = fAddButton(ID_ADD, "main_menu/change_player button_plus.png", 687, 205);
    fAddButton(ID_CLOSE, "interface button_close.png", 688, 628);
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
        nameRows[i]->fSetPosition(present ? NAME_X - NAME_BOX_LEFT + ROW_WIDTH / 2 : PARKED_X, NAME_Y + ROW_STEP * i);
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
    } else if (event.id >= ID_NAME_ROW_FIRST && event.id < ID_NAME_ROW_FIRST + MAX_PLAYERS) {
        // The mouse's click on a name has switched already, at the press; the keys'
        // Enter or Space switch here, as that press does (without a sound, as it).
        fSwitchTo(event.id - ID_NAME_ROW_FIRST);
    }
}

void WINDOW_CHANGE_PLAYER::fOnLeftButtonDown() {
    if (!fIsOpen()) return;
    TC_INPUT* input = TC_INPUT::fCurrent();
    if (input) fSwitchByMouse(input->mouse.position.x, input->mouse.position.y);
}
