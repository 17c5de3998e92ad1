#pragma once
// The main menu: the logo, the current player's name and six buttons that slide
// in from below (the logo from above), each at its own pace. It hosts seven windows
// and four dialogs that slide down over it. A click on a menu button sends the menu
// away and chooses the next view; when the menu (or a window) is out of sight the
// next view is acted on: a window opens, the menu comes back, or the level packs
// follow.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/menus/MAINMENU_HOST.h"
#include "game/menus/MAINMENU_WINDOW.h"
#include "game/shell/BASE_SCENE.h"
#include "game/shell/SLIDE_PANEL.h"

namespace TVK {
class TC_SPRITE;
class TC_GUI_MANAGER;
class TC_GUI_BUTTON5;
class TC_GUI_WLABEL;
class TC_GUI_LINEBOX;
}  // namespace TVK

class WINDOW_CHANGE_PLAYER;
class WINDOW_OPTIONS;
class WINDOW_HELP;
class WINDOW_TROPHIES;
class WINDOW_MODE_SELECTION;
class WINDOW_CREDITS;
class WINDOW_STATISTICS;

enum MAINMENU_STATE : int32_t { MENU_IDLE = 0, MENU_ENTERING = 1, MENU_AWAY = 2 };
enum DIALOG_STATE : int32_t { DIALOG_NONE = 0, DIALOG_OPEN = 1, DIALOG_OPENING = 2, DIALOG_CLOSING = 3 };

// Widget ids of the menu and of the dialogs.
enum MAINMENU_ID : int32_t {
    ID_PLAY = 0, ID_HELP = 1, ID_TROPHIES = 2, ID_PLAYER = 3, ID_OPTIONS = 4, ID_EXIT = 5,
    ID_PLAYER_NAME = 14, ID_PLAY_CAPTION = 21,
    ID_INFO_MESSAGE = 104, ID_INFO_TITLE = 105,
    ID_DIALOG_OK = 108, ID_DIALOG_CANCEL = 109, ID_DIALOG_MESSAGE = 110, ID_DIALOG_TITLE = 111,
    ID_DIALOG_ERROR = 112, ID_NAME_FIELD = 113,
};

class SCENE_CARD_GAME_MAINMENU : public BASE_SCENE, public MAINMENU_HOST {
public:
    static constexpr float MENU_DISTANCE = 500.0f;
    static constexpr float DIALOG_DISTANCE = 750.0f;
    static constexpr int32_t MENU_ELEMENTS = 8;
    // The name field's rules: NAME_LENGTH characters, none of these.
    static const char16_t* const REFUSED_IN_NAMES;

    SCENE_CARD_GAME_MAINMENU();
    ~SCENE_CARD_GAME_MAINMENU() override;

    void fInit() override;
    void fUpdate() override;
    void fDraw() override;
    void fOnMouseMove() override;
    void fOnKeyDown(int code) override;
    void fOnKeyUp(int code) override;
    // The options window's full-screen box follows a switch by F11 or Alt+Enter.
    void fOnDisplayModeChanged() override;

    // --- the machinery the windows use ---
    // Starts the menu's slide away (from the idle menu) with the fly sound.
    void fLeaveMenu(int32_t view);
    // The window that is shown (opening, open or closing), or null.
    MAINMENU_WINDOW* fActiveWindow() const override { return activeWindow; }
    // The window whose state code while open is openCode, or null.
    MAINMENU_WINDOW* fWindow(int32_t openCode) const;
    // Starts the active window's slide out; routing by nextView follows.
    void fCloseWindow(int32_t view) override;
    void fOpenDialog(int32_t kind, int32_t argument = 0) override;
    bool fDialogActive() const { return dialogState != DIALOG_NONE; }
    // Every sound the menu asks for goes through here (tests read the list).
    void fPlay(int32_t effectSlot) override;
    // Label 14 and the change-player window follow the players table.
    void fRefreshPlayerNames();
    void fPlayerChanged() override;

    // --- state ---
    int32_t menuState = MENU_ENTERING;
    std::array<SLIDE_PANEL, MENU_ELEMENTS> menuSlides;
    int32_t windowState = MENU_NO_WINDOW;  // see MAINMENU_WINDOW_CODE
    int32_t dialogState = DIALOG_NONE;
    int32_t dialogKind = 0;
    int32_t dialogArgument = 0;
    SLIDE_PANEL dialogSlide{DIALOG_DISTANCE};
    float nextView = VIEW_MENU;
    bool playPressed = false;
    bool fPlayPressed() const override { return playPressed; }
    float frameStep = 0;
    // Set when the next view leads out of the menu; the update then hands over.
    bool leavingScene = false;
    std::vector<int32_t> soundsPlayed;

    std::unique_ptr<WINDOW_CHANGE_PLAYER> changePlayerWindow;
    std::unique_ptr<WINDOW_OPTIONS> optionsWindow;
    std::unique_ptr<WINDOW_HELP> helpWindow;
    std::unique_ptr<WINDOW_TROPHIES> trophiesWindow;
    std::unique_ptr<WINDOW_MODE_SELECTION> modeSelectionWindow;
    std::unique_ptr<WINDOW_CREDITS> creditsWindow;
    std::unique_ptr<WINDOW_STATISTICS> statisticsWindow;

    std::unique_ptr<TVK::TC_GUI_MANAGER> menuGroup, dialogGroup, infoGroup;
    TVK::TC_GUI_WLABEL* playerNameLabel = nullptr;
    TVK::TC_GUI_WLABEL* dialogTitle = nullptr;
    TVK::TC_GUI_WLABEL* dialogMessage = nullptr;
    TVK::TC_GUI_WLABEL* dialogError = nullptr;
    TVK::TC_GUI_LINEBOX* nameField = nullptr;

private:
    // Index of each moving element in menuSlides.
    enum MENU_ELEMENT : int32_t {
        EL_LOGO = 0, EL_PLAY = 1, EL_NAME = 2, EL_HELP = 3, EL_TROPHIES = 4, EL_PLAYER = 5, EL_OPTIONS = 6, EL_EXIT = 7,
    };
    void fBuildMenu();
    void fBuildDialogs();
    void fEnterMenu();
    void fAdvanceSlides();
    void fRoute();
    void fOpenWindow(MAINMENU_WINDOW* window);
    void fPlaceMenu();
    void fHandleMenuEvent(int32_t id);
    void fHandleDialogEvent(int32_t id);
    void fCloseDialog();
    void fDialogOpened();
    void fDialogClosed();
    void fConfirmDialog();
    // Keeps the add-player dialog open with the text of reasonKey as the reason.
    void fRefuseName(const char* reasonKey);
    void fAddPlayer(const std::u16string& name);
    void fDeletePlayer(int32_t slot);
    void fDrawDialog();
    void fDrawShade();
    std::vector<MAINMENU_WINDOW*> fWindows() const;

    MAINMENU_WINDOW* activeWindow = nullptr;
    std::vector<std::unique_ptr<TVK::TC_SPRITE>> ownedSprites;
    TVK::TC_SPRITE* fSprite(const std::string& image, int32_t anchor = 1);
    TVK::TC_SPRITE* background = nullptr;
    TVK::TC_SPRITE* logo = nullptr;
    TVK::TC_SPRITE* namePlate = nullptr;
    TVK::TC_SPRITE* shade = nullptr;
    TVK::TC_SPRITE* dialogPanel = nullptr;
    TVK::TC_SPRITE* fieldBackdrop = nullptr;
    TVK::TC_SPRITE* infoPanel = nullptr;
    std::array<TVK::TC_GUI_BUTTON5*, 6> menuButtons{};
};
