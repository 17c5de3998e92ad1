#include "game/menus/WINDOW_MODE_SELECTION.h"

#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/GUI/TC_GUI_OBJECT.h"
#include "game/menus/SCENE_CARD_GAME_MAINMENU.h"
#include "game/shell/SHARED_FONTS.h"
#include "game/shell/TEXTS.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/PROGRESS.h"
#include "game/shell/SHARED_SOUNDS.h"
#include "game/shell/SHELL_STATE.h"

using namespace TVK;

void WINDOW_MODE_SELECTION::fBuild() {
    fAddSprite("main_menu/modeselection background.png", 7, 45);
    fAddLabel(ID_TITLE, sharedFont(42, 0), 363, 93, getText("game_modes"));
    fAddButton(ID_CLOSE, "main_menu/modeselection button_close.png", 883, 643);
    TC_GUI_BUTTON5* junior = fAddButton(ID_JUNIOR, "main_menu/modeselection button_modeSelect.png", 340, 600);
    fAddLabel(ID_JUNIOR_CAPTION, sharedFont(20, 0), 2, 3, getText("junior"), 0, junior);
    professionalButton = fAddButton(ID_PROFESSIONAL, "main_menu/modeselection button_modeSelect.png", 662, 600);
    fAddLabel(ID_PROFESSIONAL_CAPTION, sharedFont(20, 0), 2, 3, getText("professional"), 0, professionalButton);
    fUpdateProfessionalButton();
}

bool WINDOW_MODE_SELECTION::fProfessionalOpen() { return getLevelField(currentPlayer, 10, FIELD_RESULT, 0) > 0; }

void WINDOW_MODE_SELECTION::fUpdateProfessionalButton() {
    if (!professionalButton) return;
    if (fProfessionalOpen()) {
        if (professionalButton->state == TC_GUI_BUTTON5::DISABLED) professionalButton->fEnable();
    } else {
        professionalButton->fDisable();
    }
}

void WINDOW_MODE_SELECTION::fChooseMode(int32_t mode) {
    fClickSound();
    gameMode = mode;
    if (mode == 0) {
        // Choosing junior once retires the first-visit hint for good.
        if (PLAYER* player = currentPlayerRecord()) {
            player->isShowedFirstHint = 1;
            saveOptions(currentPlayer);
        }
    }
    if (!sandboxMode) loadLevelsInfo(gameMode);
    fCloseTo(VIEW_LEVEL_PACKS);
}

void WINDOW_MODE_SELECTION::fOnEvent(const TS_GUI_EVENT& event) {
    if (event.code != GUI_EVENT::CLICK) return;
    if (event.id == ID_CLOSE) {
        fClickSound();
        fCloseTo(VIEW_MENU);
    } else if (event.id == ID_JUNIOR) {
        fChooseMode(0);
    } else if (event.id == ID_PROFESSIONAL && fProfessionalOpen()) {
        fChooseMode(1);
    }
}
