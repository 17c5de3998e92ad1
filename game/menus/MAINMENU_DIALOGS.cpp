// The main menu's dialogs: add player, delete player and quit share one panel;
// the information dialog has its own. A dialog slides down over everything and
// blocks the menu and the window beneath it until it has closed.
#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/GUI/TC_GUI_LINEBOX.h"
#include "framework/GUI/TC_GUI_MANAGER.h"
#include "framework/GUI/TC_GUI_WLABEL.h"
#include "framework/PRIMITIVES/TC_SPRITE.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/CORE/TC_LOG.h"
#include "game/menus/SCENE_CARD_GAME_MAINMENU.h"
#include "game/shell/ENTRY.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/SHARED_FONTS.h"
#include "game/shell/SHARED_SOUNDS.h"
#include "game/shell/TEXTS.h"

using namespace TVK;

namespace {
// Every dialog but add player parks the name field here, far to the right of its shown place, so
// the field stays in the group without sitting in the panel.
const TS_VEC2 NAME_FIELD_SHOWN{515, 328};
const TS_VEC2 NAME_FIELD_PARKED{1515, 350};

// The label goes straight into the group; callers keep the returned pointer only where they change
// the text later (title, message and error line).
TC_GUI_WLABEL* fDialogLabel(TC_GUI_MANAGER* group, int32_t id, TC_FONT* font, float x, float y,
                            const std::u16string& text = u"") {
    auto* label = new TC_GUI_WLABEL(id, font, text);
    label->fSetPosition(x, y);
    group->fAdd(label);
    return label;
}

// With no game service the button is made with a null image.
TC_GUI_BUTTON5* fDialogButton(TC_GUI_MANAGER* group, int32_t id, const std::string& image, float x, float y) {
    auto* button = new TC_GUI_BUTTON5(id, tcGAME ? tcGAME->fGetImage(image) : nullptr);
    button->fSetPosition(x, y);
    group->fAdd(button);
    return button;
}
}  // namespace

// Both groups have a button with ID_DIALOG_OK; fHandleDialogEvent tells them apart by dialogKind,
// not by the group. The name field starts parked, and only fOpenDialog moves it into view.
void SCENE_CARD_GAME_MAINMENU::fBuildDialogs() {
    dialogPanel = fSprite("main_menu/change_player/panel background.png");
    fieldBackdrop = fSprite("main_menu/change_player/panel panel_textbox.png");
    infoPanel = fSprite("main_menu/change_player/panel background.png");

    dialogGroup = std::make_unique<TC_GUI_MANAGER>();
    fDialogButton(dialogGroup.get(), ID_DIALOG_OK, "main_menu/change_player/panel button_confirm.png", 304, 478);
    fDialogButton(dialogGroup.get(), ID_DIALOG_CANCEL, "interface button_close2.png", 686, 478);
    dialogTitle = fDialogLabel(dialogGroup.get(), ID_DIALOG_TITLE, sharedFont(42, 0), 523, 128);
    dialogMessage = fDialogLabel(dialogGroup.get(), ID_DIALOG_MESSAGE, sharedFont(36, 0), 510, 270);
    dialogError = fDialogLabel(dialogGroup.get(), ID_DIALOG_ERROR, sharedFont(25, 1), 510, 205);
    nameField = new TC_GUI_LINEBOX(ID_NAME_FIELD, tcGAME ? tcGAME->fGetImage("main_menu/change_player textbox.png") : nullptr,
                                   sharedFont(30, 0));
    // Typing past NAME_LENGTH (12) characters or any character in REFUSED_IN_NAMES is left to the
    // line box; fConfirmDialog checks only for an empty or duplicate name.
    nameField->fSetMaxLength(NAME_LENGTH);
    nameField->fSetForbidden(REFUSED_IN_NAMES);
    nameField->fSetPosition(NAME_FIELD_PARKED.x, NAME_FIELD_PARKED.y);
    dialogGroup->fAdd(nameField);
    // Escape answers as cancel, which asks nothing: a stray press deletes no one
    // and quits nothing.
    dialogGroup->fSetBackId(ID_DIALOG_CANCEL);

    // The information texts are set once here, unlike the shared panel, whose title and message
    // fOpenDialog writes again for each kind.
    infoGroup = std::make_unique<TC_GUI_MANAGER>();
    fDialogButton(infoGroup.get(), ID_DIALOG_OK, "main_menu/change_player/panel button_confirm.png", 685, 443);
    infoGroup->fSetBackId(ID_DIALOG_OK);  // the information has no other way out
    fDialogLabel(infoGroup.get(), ID_INFO_TITLE, sharedFont(42, 0), 523, 94, getText("information"));
    fDialogLabel(infoGroup.get(), ID_INFO_MESSAGE, sharedFont(25, 0), 510, 258, lineBreaks(getText("hint_30")));
}

// The shared panel is reset before each use: the field is parked and loses focus and the error
// line is cleared, so a refusal from an earlier add-player dialog never shows in a delete or quit
// dialog. The information dialog has its own group and needs no reset.
void SCENE_CARD_GAME_MAINMENU::fOpenDialog(int32_t kind, int32_t argument) {
    fLog("openDialog: " + std::to_string(kind));
    dialogKind = kind;
    dialogArgument = argument;
    if (kind != DIALOG_INFORMATION) {
        nameField->fSetPosition(NAME_FIELD_PARKED.x, NAME_FIELD_PARKED.y);
        nameField->focused = 0;
        dialogError->fSetText(u"");
    }
    switch (kind) {
        case DIALOG_ADD_PLAYER:
            nameField->fSetPosition(NAME_FIELD_SHOWN.x, NAME_FIELD_SHOWN.y);
            nameField->fClear();
            nameField->focused = 1;
            dialogTitle->fSetText(getText("add_player"));
            dialogMessage->fSetText(getText("enter_your_name"));
            break;
        case DIALOG_DELETE_PLAYER: {
            // argument is a player slot; a slot outside 0..MAX_PLAYERS-1 puts an empty name into
            // the question instead of reading outside players.
            const std::u16string name = argument >= 0 && argument < MAX_PLAYERS ? players[argument].name : u"";
            dialogTitle->fSetText(getText("delete_player"));
            dialogMessage->fSetText(lineBreaks(fillPlaceholder(getText("do_you_want_to_delete_player"), u"%name", name)));
            break;
        }
        case DIALOG_QUIT:
            dialogTitle->fSetText(getText("quit"));
            dialogMessage->fSetText(lineBreaks(getText("hint_17")));
            break;
        default: break;
    }
    // Only the slide is started; the state becomes DIALOG_OPEN in fDialogOpened.
    dialogState = DIALOG_OPENING;
    dialogSlide.fOpen();
}

void SCENE_CARD_GAME_MAINMENU::fDialogOpened() {
    fLog("dialog open: " + std::to_string(dialogKind));
    dialogState = DIALOG_OPEN;
    // Add player gets the keyboard back here as well as in fOpenDialog, so the field is focused
    // once the panel is in place.
    if (dialogKind == DIALOG_ADD_PLAYER) nameField->focused = 1;
}

// The dialog stays in DIALOG_CLOSING until fDialogClosed resets the state and the slide.
void SCENE_CARD_GAME_MAINMENU::fCloseDialog() {
    dialogState = DIALOG_CLOSING;
    dialogSlide.fClose();
}

// With no players left, for example after the only one was deleted, the add-player dialog opens
// again at once, so it cannot stay closed until a player exists.
void SCENE_CARD_GAME_MAINMENU::fDialogClosed() {
    fLog("dialog closed");
    dialogState = DIALOG_NONE;
    dialogSlide.fSetClosed();
    nameField->focused = 0;
    // Nobody can use the game unnamed: the first player must give a name.
    if (numberOfPlayers == 0) fOpenDialog(DIALOG_ADD_PLAYER);
}

// OK confirms, and confirming may refuse and keep the dialog open. Cancel, which Escape also
// sends, closes only while at least one player exists; with none it does nothing.
void SCENE_CARD_GAME_MAINMENU::fHandleDialogEvent(int32_t id) {
    if (dialogKind == DIALOG_INFORMATION) {
        if (id == ID_DIALOG_OK) {
            fPlay(SOUND_BUTTON_CLICK);
            fCloseDialog();
        }
        return;
    }
    if (id == ID_DIALOG_OK) {
        fPlay(SOUND_BUTTON_CLICK);
        fConfirmDialog();
    } else if (id == ID_DIALOG_CANCEL && numberOfPlayers > 0) {
        fPlay(SOUND_BUTTON_CLICK);
        fCloseDialog();
    }
}

// Delete and quit act and then close. Add player returns without closing on an empty name or one
// equal to a current player's. With players "Ann" and "Bob", typing "Bob" is refused with
// player_exists, while "bob" is added, since the names are compared as exact strings.
void SCENE_CARD_GAME_MAINMENU::fConfirmDialog() {
    switch (dialogKind) {
        case DIALOG_DELETE_PLAYER: fDeletePlayer(dialogArgument); break;
        // The quit dialog still runs fCloseDialog after onClose.
        case DIALOG_QUIT: onClose(nullptr); break;
        case DIALOG_ADD_PLAYER: {
            const std::u16string name = nameField->fGetText();
            if (name.empty()) {
                fRefuseName("player_name_empty");
                return;
            }
            for (int32_t i = 0; i < numberOfPlayers; ++i)
                if (players[i].name == name) {
                    fRefuseName("player_exists");
                    return;
                }
            fAddPlayer(name);
            break;
        }
        default: break;
    }
    fCloseDialog();
}

void SCENE_CARD_GAME_MAINMENU::fRefuseName(const char* reasonKey) {
    // The dialog stays open with the reason on its error line. The click on OK
    // took the keyboard from the field; it gets it back, so the player can mend
    // the name at once.
    dialogError->fSetText(getText(reasonKey));
    fPlay(SOUND_ERROR);
    nameField->focused = 1;
}

// The slide offset is subtracted from every y, so panels and widgets rise together as the offset
// grows. The information panel rests at (156, 44), the shared one at (153, 81), and the field
// backdrop is drawn only for add player.
void SCENE_CARD_GAME_MAINMENU::fDrawDialog() {
    const float offset = dialogSlide.offset;
    if (dialogKind == DIALOG_INFORMATION) {
        fSetPosition(infoPanel, 156, 44 - offset);
        fDrawWorld(infoPanel);
        infoGroup->fSetPosition(0, -offset);
        infoGroup->fDraw();
        return;
    }
    fSetPosition(dialogPanel, 153, 81 - offset);
    fDrawWorld(dialogPanel);
    if (dialogKind == DIALOG_ADD_PLAYER) {
        fSetPosition(fieldBackdrop, 271, 302 - offset);
        fDrawWorld(fieldBackdrop);
    }
    // Shifting the whole group moves its buttons, labels and the name field with the panel.
    dialogGroup->fSetPosition(0, -offset);
    dialogGroup->fDraw();
}
