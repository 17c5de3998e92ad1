#include "game/menus/WINDOW_MODE_SELECTION.h"

#include <cmath>

#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/GUI/TC_GUI_MANAGER.h"
#include "framework/GUI/TC_GUI_OBJECT.h"
#include "framework/GUI/TC_GUI_WLABEL.h"
#include "framework/PRIMITIVES/TC_SPRITE.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_INPUT.h"
#include "framework/CORE/TC_LOG.h"
#include "framework/SERVICE/TC_RESOURCE_LOADER.h"
#include "game/menus/MAINMENU_HOST.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/PROGRESS.h"
#include "game/shell/SHARED_FONTS.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/TEXTS.h"

using namespace TVK;

namespace {
constexpr float PROFESSIONAL_X = 662, MODE_BUTTON_Y = 600;
constexpr float JUNIOR_PICTURE_X = 226, JUNIOR_PICTURE_Y = 155;
// The first-visit hint's arrow, by its top-left corner, from the junior picture:
// below the junior button, its tip clear of the button's caption.
constexpr float ARROW_DX = 110, ARROW_DY = 466;
// The first-visit hint's strip runs along the bottom of the screen, under the
// window's buttons: at the top it covered the window's title (and the title of the
// information dialog that explains the locked mode). Its text sits 40 below its top.
constexpr float HINT_STRIP_Y = 698, HINT_STRIP_HEIGHT = 70, HINT_TEXT_DY = 40;
// A press this close to the locked professional button explains the lock.
constexpr float LOCK_HALF_WIDTH = 88, LOCK_HALF_HEIGHT = 40;
}  // namespace

WINDOW_MODE_SELECTION::WINDOW_MODE_SELECTION(MAINMENU_HOST& menu)
    : MAINMENU_WINDOW(menu, MENU_MODE_SELECTION_OPEN), hintGroup(std::make_unique<TC_GUI_MANAGER>()) {}

WINDOW_MODE_SELECTION::~WINDOW_MODE_SELECTION() {
    hintGroup.reset();
    for (TC_SPRITE* sprite : {hintStrip, hintArrow}) {
        if (sprite && sprite->texture && tcRESOURCE_LOADER) tcRESOURCE_LOADER->fUnscribeImage(sprite->texture);
        delete sprite;
    }
}

void WINDOW_MODE_SELECTION::fBuild() {
    fAddSprite("main_menu/modeselection background.png", 7, 45);
    fAddSprite("main_menu/modeselection junior.png", JUNIOR_PICTURE_X, JUNIOR_PICTURE_Y);
    fAddSprite("main_menu/modeselection professional.png", 548, 155);
    fAddSprite("main_menu/modeselection text_background.png", 183, 372);
    fAddSprite("main_menu/modeselection text_background.png", 506, 372);
    fAddLabel(ID_TITLE, sharedFont(42, 0), 363, 93, getText("game_modes"));
    fAddButton(ID_CLOSE, "main_menu/modeselection button_close.png", 883, 643);
    TC_GUI_BUTTON5* junior = fAddButton(ID_JUNIOR, "main_menu/modeselection button_modeSelect.png", 340, MODE_BUTTON_Y);
    fAddLabel(ID_JUNIOR_CAPTION, sharedFont(20, 0), 2, 3, getText("junior"), 0, junior);
    professionalButton =
        fAddButton(ID_PROFESSIONAL, "main_menu/modeselection button_modeSelect.png", PROFESSIONAL_X, MODE_BUTTON_Y);
    professionalButton->pressableWhenDisabled = true;  // locked, it explains the lock
    fAddLabel(ID_PROFESSIONAL_CAPTION, sharedFont(20, 0), 2, 3, getText("professional"), 0, professionalButton);
    juniorText = fAddLabel(ID_JUNIOR_TEXT, sharedFont(18, 1), 340, 475, u"");
    professionalText = fAddLabel(ID_PROFESSIONAL_TEXT, sharedFont(18, 1), 662, 475, u"");

    hintStrip = new TC_SPRITE(tcGAME ? tcGAME->fGetImage("interface shadow_black_square.png") : nullptr);
    fSetAnchor(hintStrip, 1);
    fSetSize(hintStrip, 1024, HINT_STRIP_HEIGHT);
    fSetColor(hintStrip, 0xD2000000);
    fSetPosition(hintStrip, 0, HINT_STRIP_Y);
    auto* hintLabel = new TC_GUI_WLABEL(0, sharedFont(20, 2), stripBars(getText("hint_30")));
    hintLabel->fSetPosition(512, HINT_STRIP_Y + HINT_TEXT_DY);
    hintGroup->fAdd(hintLabel);
    hintArrow = new TC_SPRITE(tcGAME ? tcGAME->fGetImage("interface/hints arrow.png") : nullptr);
    fSetAnchor(hintArrow, 1);
    fSetPosition(hintArrow, JUNIOR_PICTURE_X + ARROW_DX, JUNIOR_PICTURE_Y + ARROW_DY);

    fBuildModeTexts();
    fUpdateProfessionalButton();
}

void WINDOW_MODE_SELECTION::fBeforeOpen() {
    // Sandbox mode or a level played since may have changed the totals.
    fBuildModeTexts();
    fUpdateProfessionalButton();
}

void WINDOW_MODE_SELECTION::fPlayerChanged() {
    fBuildModeTexts();
    fUpdateProfessionalButton();
}

bool WINDOW_MODE_SELECTION::fProfessionalOpen() { return getLevelField(currentPlayer, 10, FIELD_RESULT, 0) > RESULT_LOCKED; }

int32_t WINDOW_MODE_SELECTION::fModeTotal(int32_t mode) {
    // Which packs count is judged by isPackOpen (in gameMode); each open pack's
    // total comes from the mode's own table.
    return getTotalScore(mode);
}

void WINDOW_MODE_SELECTION::fBuildModeTexts() {
    if (!juniorText || !professionalText) return;
    auto text = [](int32_t mode, const char* hint) {
        return getText("total_score") + u": " + numberToText(fModeTotal(mode)) + u"\n\n" + lineBreaks(getText(hint));
    };
    juniorText->fSetText(text(0, "hint_19"));
    professionalText->fSetText(text(1, "hint_20"));
}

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
    // Only the keys press the locked button (the mouse's press is taken below).
    if (event.code == GUI_EVENT::PRESS && event.id == ID_PROFESSIONAL && !fProfessionalOpen()) fExplainLock();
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

void WINDOW_MODE_SELECTION::fOnLeftButtonDown() {
    // Shown (open or sliding) and no dialog: the menu only calls in that case.
    if (fProfessionalOpen()) return;
    TC_INPUT* input = TC_INPUT::fCurrent();
    if (!input) return;
    // The button moves with the window.
    const float x = static_cast<float>(input->mouse.position.x), y = static_cast<float>(input->mouse.position.y);
    const float buttonY = MODE_BUTTON_Y - slide.offset;
    if (std::fabs(x - PROFESSIONAL_X) <= LOCK_HALF_WIDTH && std::fabs(y - buttonY) <= LOCK_HALF_HEIGHT) fExplainLock();
}

void WINDOW_MODE_SELECTION::fExplainLock() {
    fLog("Professional mode is locked");
    menu.fOpenDialog(DIALOG_INFORMATION);
}

bool WINDOW_MODE_SELECTION::fHintShown() const {
    const PLAYER* player = currentPlayerRecord();
    return menu.fPlayPressed() && player && player->isShowedFirstHint == 0 && fIsOpen() &&
           menu.fActiveWindow() == this;
}

void WINDOW_MODE_SELECTION::fDrawOverlay() {
    if (!fHintShown()) return;
    fDrawWorld(hintStrip);
    hintGroup->fDraw();
    // The hint says to start with junior: the arrow points at its button.
    fDrawWorld(hintArrow);
}
