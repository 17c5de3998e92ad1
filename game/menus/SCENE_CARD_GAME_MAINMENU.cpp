/*
 * Runs the main menu scene, which loads the image packs, builds the sprites, the six-button group
 * and seven windows, then moves everything by slides each frame. A menu click stores the target
 * view in nextView and sends every menu element away. When the last element stops, fRoute opens
 * the chosen window, brings the menu back, or sets leavingScene, after which fUpdate hands over to
 * the level packs and deletes this scene. Input reaches only the top layer: the open dialog, else
 * the open window, else the idle menu. Sprites live in ownedSprites until the destructor releases
 * their textures.
 */
#include "game/menus/SCENE_CARD_GAME_MAINMENU.h"

#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/GUI/TC_GUI_LINEBOX.h"
#include "framework/GUI/TC_GUI_MANAGER.h"
#include "framework/GUI/TC_GUI_WLABEL.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/PRIMITIVES/TC_SPRITE.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_INPUT.h"
#include "framework/CORE/TC_KEYS.h"
#include "framework/CORE/TC_LOG.h"
#include "framework/SERVICE/TC_RESOURCE_LOADER.h"
#include "framework/SERVICE/TC_WINDOW.h"
#include "game/shell/SCENE_ROUTES.h"
#include "game/menus/WINDOW_CHANGE_PLAYER.h"
#include "game/menus/WINDOW_CREDITS.h"
#include "game/menus/WINDOW_HELP.h"
#include "game/menus/WINDOW_MODE_SELECTION.h"
#include "game/menus/WINDOW_OPTIONS.h"
#include "game/menus/WINDOW_STATISTICS.h"
#include "game/menus/WINDOW_TROPHIES.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/SHARED_FONTS.h"
#include "game/shell/SHARED_SOUNDS.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/SWITCHES.h"
#include "game/shell/TEXTS.h"

using namespace TVK;

// The scene is not deleted by the caller in the level-packs case: fUpdate deletes it once it has
// switched to its successor.
BASE_SCENE* newMainMenuScene() { return new SCENE_CARD_GAME_MAINMENU; }
// Kept in a variable, so the successor that fUpdate creates can be swapped without changing this
// scene.
MAINMENU_EXIT_ROUTE mainMenuToLevelPacks = newLevelPacksScene;

namespace {
// A full pace of about 3.33 slide distances per second makes a slide last 0.3 s. A pace of
// FULL_PACE - 0.8, about 2.53, makes it last about 0.40 s.
constexpr float FULL_PACE = 1.0f / 0.3f;

// The moving elements of the menu: where each rests, and how fast it comes in and
// goes away (in slide distances per second), so the buttons arrive and leave one
// after another rather than as a block.
struct MENU_ELEMENT_PACE {
    // Each pace is inverted into seconds by fEnterMenu and fLeaveMenu, so every entry must stay
    // above zero; the smallest here is about 2.53.
    float enteringPace, leavingPace;
};
// Indexed by the MENU_ELEMENT values EL_LOGO to EL_EXIT, so the order of rows must follow that
// enum. For example, the help button comes in over about 0.40 s but leaves over 0.3 s.
const MENU_ELEMENT_PACE menuPaces[SCENE_CARD_GAME_MAINMENU::MENU_ELEMENTS] = {
    {FULL_PACE, FULL_PACE - 0.7f},        // logo and name plate
    {FULL_PACE, FULL_PACE - 0.6f},        // play
    {FULL_PACE, FULL_PACE - 0.6f},        // player's name
    {FULL_PACE - 0.8f, FULL_PACE},        // help
    {FULL_PACE - 0.6f, FULL_PACE - 0.3f}, // trophies
    {FULL_PACE - 0.4f, FULL_PACE - 0.6f}, // player
    {FULL_PACE - 0.6f, FULL_PACE - 0.3f}, // options
    {FULL_PACE - 0.8f, FULL_PACE},        // exit
};

// element is the index into menuSlides whose offset moves this button; x and y are its resting
// place.
struct MENU_BUTTON {
    int32_t id;
    const char* image;
    float x, y;
    int32_t element;
};
// Entry i becomes menuButtons[i]. Play must stay first, because the caption is attached to
// menuButtons[0].
const MENU_BUTTON menuButtonLayout[6] = {
    {ID_PLAY, "main_menu button_play.png", 515, 418, 1},
    {ID_HELP, "main_menu button_help.png", 136, 677, 3},
    {ID_TROPHIES, "main_menu button_trophies.png", 325, 676, 4},
    {ID_PLAYER, "main_menu button_player.png", 514, 674, 5},
    {ID_OPTIONS, "main_menu button_options.png", 703, 677, 6},
    {ID_EXIT, "main_menu button_exit.png", 895, 673, 7},
};

}  // namespace

const char16_t* const SCENE_CARD_GAME_MAINMENU::REFUSED_IN_NAMES = u"!@#$%^&*()><\"'[]{}|?/+=~`.,;:-_ ";

SCENE_CARD_GAME_MAINMENU::SCENE_CARD_GAME_MAINMENU() {
    // Every menu element slides over MENU_DISTANCE (500 units). fEnterMenu and fLeaveMenu set the
    // duration of each slide.
    for (SLIDE_PANEL& slide : menuSlides) slide = SLIDE_PANEL(MENU_DISTANCE);
}

SCENE_CARD_GAME_MAINMENU::~SCENE_CARD_GAME_MAINMENU() {
    fLog("START - ~SCENE_CARD_GAME_MAINMENU()");
    // The windows are released first, before the GUI groups and the sprites they were built
    // beside.
    changePlayerWindow.reset();
    optionsWindow.reset();
    helpWindow.reset();
    trophiesWindow.reset();
    modeSelectionWindow.reset();
    creditsWindow.reset();
    statisticsWindow.reset();
    menuGroup.reset();
    dialogGroup.reset();
    infoGroup.reset();
    // Textures are released only while the resource loader still exists; without it, the sprites
    // are simply destroyed.
    if (tcRESOURCE_LOADER)
        for (auto& sprite : ownedSprites)
            if (sprite->texture) tcRESOURCE_LOADER->fUnscribeImage(sprite->texture);
    ownedSprites.clear();
    fLog("END - ~SCENE_CARD_GAME_MAINMENU()");
}

TC_SPRITE* SCENE_CARD_GAME_MAINMENU::fSprite(const std::string& image, int32_t anchor) {
    // Without a game service the sprite gets a null texture; it is still created and owned, so
    // callers never receive null.
    TC_TEXTURE* texture = tcGAME ? tcGAME->fGetImage(image) : nullptr;
    ownedSprites.push_back(std::make_unique<TC_SPRITE>(texture));
    fSetAnchor(ownedSprites.back().get(), anchor);
    // The pointer stays valid as long as the scene, since ownedSprites is emptied only in the
    // destructor.
    return ownedSprites.back().get();
}

std::vector<MAINMENU_WINDOW*> SCENE_CARD_GAME_MAINMENU::fWindows() const {
    // Before fInit creates the windows, every entry is null, which is why fWindow checks each one.
    return {changePlayerWindow.get(), optionsWindow.get(),       helpWindow.get(),
            trophiesWindow.get(),     modeSelectionWindow.get(), creditsWindow.get(),
            statisticsWindow.get()};
}

MAINMENU_WINDOW* SCENE_CARD_GAME_MAINMENU::fWindow(int32_t openCode) const {
    // Returns the first window whose openCode matches.
    for (MAINMENU_WINDOW* window : fWindows())
        if (window && window->openCode == openCode) return window;
    return nullptr;
}

void SCENE_CARD_GAME_MAINMENU::fInit() {
    // Packs load first because fBuildMenu and the window builders fetch images by name through
    // fGetImage.
    if (tcGAME)
        for (const char* pack : {"", "main_menu", "main_menu/change_player", "main_menu/change_player/panel",
                                 "main_menu/help", "main_menu/trophies", "main_menu/trophies/trophy_images",
                                 "main_menu/statistics", "main_menu/modeselection", "interface", "interface/options",
                                 "interface/options/skittles", "interface/options/backs", "interface/options/types",
                                 "interface/credits", "interface/hints"})
            tcGAME->fLoadPack(pack);
    currentSceneKind = SCENE_KIND_MAINMENU;

    // The menu is built before the windows, and the windows before fRefreshPlayerNames, which
    // writes to playerNameLabel and to changePlayerWindow.
    fBuildMenu();
    changePlayerWindow = std::make_unique<WINDOW_CHANGE_PLAYER>(*this);
    optionsWindow = std::make_unique<WINDOW_OPTIONS>(*this);
    helpWindow = std::make_unique<WINDOW_HELP>(*this);
    trophiesWindow = std::make_unique<WINDOW_TROPHIES>(*this);
    modeSelectionWindow = std::make_unique<WINDOW_MODE_SELECTION>(*this);
    creditsWindow = std::make_unique<WINDOW_CREDITS>(*this);
    statisticsWindow = std::make_unique<WINDOW_STATISTICS>(*this);
    // The players come back from the file on every visit. Until the first player
    // is named, slot 0 keeps the first-run options the start-up gave it.
    loadPlayers();
    if (numberOfPlayers == 0) applyFirstRunDefaults();
    // The back ids can only be set after fBuild, which creates each window's group.
    for (MAINMENU_WINDOW* window : fWindows()) {
        window->fBuild();
        // Escape answers as the window's close button (the credits go back to
        // the options, as theirs does).
        window->fGroup()->fSetBackId(window->fCloseId());
    }
    fBuildDialogs();
    fRefreshPlayerNames();
    // Hints may show again on this visit.
    hintShown.fill(false);

    // The menu starts coming in at once. With no players, the add-player dialog is opened over it
    // right after the states are reset, so a first run asks for a name immediately.
    fEnterMenu();
    windowState = MENU_NO_WINDOW;
    dialogState = DIALOG_NONE;
    if (numberOfPlayers == 0) fOpenDialog(DIALOG_ADD_PLAYER);

    // A sandbox request left pending before this scene was created is applied once, then cleared.
    if (sandboxToggleRequest) {
        toggleSandbox(true);
        sandboxToggleRequest = false;
    }
    fLog("currentDistance_button_exit: " + std::to_string(static_cast<int>(menuSlides[EL_EXIT].offset)));
}

void SCENE_CARD_GAME_MAINMENU::fBuildMenu() {
    background = fSprite("main_menu background.png");
    logo = fSprite("main_menu logo.png");
    namePlate = fSprite("main_menu background_playerName.png");
    shade = fSprite("interface shadow_black_square.png");
    // The shade is stretched over the whole 1024 by 768 view and tinted, so that it darkens what
    // lies beneath a window or dialog.
    TVK::fSetSize(shade, 1024, 768);
    TVK::fSetColor(shade, 0x64000000);

    menuGroup = std::make_unique<TC_GUI_MANAGER>();
    for (int32_t i = 0; i < 6; ++i) {
        const MENU_BUTTON& layout = menuButtonLayout[i];
        // menuButtons keeps the raw pointers so that fPlaceMenu can move the buttons every frame.
        menuButtons[i] = new TC_GUI_BUTTON5(layout.id, tcGAME ? tcGAME->fGetImage(layout.image) : nullptr);
        menuButtons[i]->fSetPosition(layout.x, layout.y);
        menuGroup->fAdd(menuButtons[i]);
    }
    menuGroup->fSetBackId(ID_EXIT);  // Escape in the menu asks whether to quit
    auto* caption = new TC_GUI_WLABEL(ID_PLAY_CAPTION, sharedFont(62, 2), getText("play"));
    caption->fSetPosition(0, 5);
    // As a child, the caption moves with the play button as it slides.
    menuButtons[0]->fAddChild(caption);
    playerNameLabel = new TC_GUI_WLABEL(ID_PLAYER_NAME, sharedFont(20, 1), u"");
    playerNameLabel->fSetPosition(512, 604);
    menuGroup->fAdd(playerNameLabel);
}

void SCENE_CARD_GAME_MAINMENU::fRefreshPlayerNames() {
    // currentPlayerRecord is consulted only when at least one player exists; otherwise the label
    // is emptied.
    const PLAYER* player = numberOfPlayers > 0 ? currentPlayerRecord() : nullptr;
    if (playerNameLabel) playerNameLabel->fSetText(player ? player->name : u"");
    if (changePlayerWindow) changePlayerWindow->fLayout(false);
}

void SCENE_CARD_GAME_MAINMENU::fPlay(int32_t effectSlot) {
    soundsPlayed.push_back(effectSlot);
    playEffect(effectSlot);
}

// ---------------------------------------------------------------- slides

void SCENE_CARD_GAME_MAINMENU::fEnterMenu() {
    menuState = MENU_ENTERING;
    for (int32_t i = 0; i < MENU_ELEMENTS; ++i) {
        // Seconds are the inverse of the pace: the logo takes 1 / 3.33 = 0.3 s, and the exit
        // button takes 1 / 2.53, about 0.40 s.
        menuSlides[i].seconds = 1.0f / menuPaces[i].enteringPace;
        menuSlides[i].fOpen();
    }
}

void SCENE_CARD_GAME_MAINMENU::fLeaveMenu(int32_t view) {
    // The view is kept as a float in nextView and truncated back to an integer by fRoute.
    nextView = static_cast<float>(view);
    menuState = MENU_AWAY;
    for (int32_t i = 0; i < MENU_ELEMENTS; ++i) {
        menuSlides[i].seconds = 1.0f / menuPaces[i].leavingPace;
        menuSlides[i].fClose();
    }
    fPlay(SOUND_GUI_FLY);
}

void SCENE_CARD_GAME_MAINMENU::fOpenWindow(MAINMENU_WINDOW* window) {
    if (!window) return;
    // fBeforeOpen runs before the slide starts, so the window is ready on the first frame it is
    // drawn.
    window->fBeforeOpen();
    activeWindow = window;
    window->slide.fOpen();
    windowState = window->fStateCode();
}

void SCENE_CARD_GAME_MAINMENU::fCloseWindow(int32_t view) {
    // Only a fully open window can start closing; a second click during a slide is ignored.
    if (!activeWindow || activeWindow->slide.state != SLIDE_PANEL::OPEN) return;
    nextView = static_cast<float>(view);
    activeWindow->slide.fClose();
    windowState = activeWindow->fStateCode();
    // Logged at the click, before the slide: a scripted player then knows its click
    // was taken and does not click again onto the menu coming in behind the window.
    fLog("closeWindow: " + std::to_string(view));
    fPlay(SOUND_GUI_FLY);
}

void SCENE_CARD_GAME_MAINMENU::fAdvanceSlides() {
    // The menu.
    bool menuMoving = false, menuEnded = false;
    for (SLIDE_PANEL& slide : menuSlides) {
        // menuEnded is set when any slide's fAdvance reports true this frame. Routing waits until
        // none is still moving, so the staggered elements all arrive before the next view is acted
        // on.
        if (slide.fAdvance(frameStep)) menuEnded = true;
        menuMoving = menuMoving || slide.fIsMoving();
    }
    if (menuEnded && !menuMoving) {
        if (menuState == MENU_ENTERING) {
            menuState = MENU_IDLE;
        } else if (menuState == MENU_AWAY) {
            fRoute();
            // Returning here leaves fUpdate to switch scenes before anything else runs.
            if (leavingScene) return;
        }
    }
    // The window.
    if (activeWindow && activeWindow->slide.fAdvance(frameStep)) {
        // Once a window has fully closed, nextView decides what follows: the menu comes back or
        // another window opens, such as the credits after the options.
        if (activeWindow->slide.state == SLIDE_PANEL::CLOSED) {
            activeWindow = nullptr;
            windowState = MENU_NO_WINDOW;
            fRoute();
            if (leavingScene) return;
        }
    }
    // windowState follows the window's slide on every frame, including while it opens or closes.
    if (activeWindow) windowState = activeWindow->fStateCode();
    // The dialog.
    if (dialogState != DIALOG_NONE && dialogSlide.fAdvance(frameStep)) {
        // A dialog slide that ends open calls fDialogOpened; any other end calls fDialogClosed.
        if (dialogSlide.state == SLIDE_PANEL::OPEN) fDialogOpened();
        else fDialogClosed();
    }
}

void SCENE_CARD_GAME_MAINMENU::fRoute() {
    int32_t view = static_cast<int32_t>(nextView);
    fLog("nextSceneType: " + std::to_string(view));
    // VIEW_MENU brings the menu back; any view not listed below does the same through the default
    // branch.
    if (view == VIEW_MENU) {
        fEnterMenu();
        return;
    }
    switch (view) {
        case VIEW_OPTIONS: fOpenWindow(optionsWindow.get()); break;
        case VIEW_CHANGE_PLAYER:
            // The players are reloaded from file and the hints reset before the change-player
            // window opens, so it shows the current table.
            loadPlayers();
            fRefreshPlayerNames();
            hintShown.fill(false);
            fOpenWindow(changePlayerWindow.get());
            break;
        case VIEW_HELP: fOpenWindow(helpWindow.get()); break;
        case VIEW_TROPHIES: fOpenWindow(trophiesWindow.get()); break;
        case VIEW_MODE_SELECTION: fOpenWindow(modeSelectionWindow.get()); break;
        case VIEW_CREDITS: fOpenWindow(creditsWindow.get()); break;
        case VIEW_STATISTICS: fOpenWindow(statisticsWindow.get()); break;
        // This only marks the hand-over; fUpdate performs it after fAdvanceSlides returns.
        case VIEW_LEVEL_PACKS: leavingScene = true; break;
        default: fEnterMenu(); break;
    }
}

// ---------------------------------------------------------------- update

void SCENE_CARD_GAME_MAINMENU::fUpdate() {
    int32_t rate = tcGAME ? tcGAME->measuredUpdateRate : 0;
    // At 60 updates per second frameStep is about 0.0167 s. A rate of zero gives 0, so the slides
    // stand still.
    frameStep = rate > 0 ? 1.0f / static_cast<float>(rate) : 0.0f;
    // A step over half a second, as at a rate of 1, is dropped to 0, so a stall does not make the
    // slides jump.
    if (frameStep > 0.5f) frameStep = 0;

    fAdvanceSlides();
    if (leavingScene) {
        // The scene-switch rule: the successor takes over and this scene goes.
        switchScene(mainMenuToLevelPacks());
        // Nothing after this may touch a member, so the method returns at once.
        delete this;
        return;
    }
    // Positions are set after the slides advance, so this frame draws the new offsets.
    fPlaceMenu();

    // The menu takes clicks only when it is idle and no window or dialog covers it.
    if (menuState == MENU_IDLE && !activeWindow && dialogState == DIALOG_NONE) {
        if (TS_GUI_EVENT* event = menuGroup->fUpdate())
            if (event->code == GUI_EVENT::CLICK) fHandleMenuEvent(event->id);
    }
    if (activeWindow && activeWindow->fIsOpen() && dialogState == DIALOG_NONE) {
        if (TS_GUI_EVENT* event = activeWindow->fGroup()->fUpdate()) activeWindow->fOnEvent(*event);
    }
    // A player types his name as soon as the dialog starts to come down: the field
    // takes what he types while it slides in (its buttons wait until it is open).
    if (dialogState == DIALOG_OPENING && dialogKind == DIALOG_ADD_PLAYER) nameField->fUpdate();
    if (dialogState == DIALOG_OPEN) {
        // The information dialog has its own group; every other dialog kind shares dialogGroup.
        TC_GUI_MANAGER* group = dialogKind == DIALOG_INFORMATION ? infoGroup.get() : dialogGroup.get();
        if (TS_GUI_EVENT* event = group->fUpdate())
            if (event->code == GUI_EVENT::CLICK) fHandleDialogEvent(event->id);
    }
}

void SCENE_CARD_GAME_MAINMENU::fPlaceMenu() {
    for (int32_t i = 0; i < 6; ++i) {
        const MENU_BUTTON& layout = menuButtonLayout[i];
        // The offset is added to y, so an offset of 500 draws the button 500 units below its
        // resting place.
        menuButtons[i]->fSetPosition(layout.x, layout.y + menuSlides[layout.element].offset);
    }
    playerNameLabel->fSetPosition(512, 604 + menuSlides[EL_NAME].offset);
}

void SCENE_CARD_GAME_MAINMENU::fHandleMenuEvent(int32_t id) {
    fPlay(SOUND_BUTTON_CLICK);
    switch (id) {
        case ID_PLAY:
            // The mode-selection window is brought up to date before the menu starts leaving
            // toward it, and playPressed is set for windows that read fPlayPressed.
            modeSelectionWindow->fUpdateProfessionalButton();
            playPressed = true;
            fLeaveMenu(VIEW_MODE_SELECTION);
            break;
        case ID_HELP: fLeaveMenu(VIEW_HELP); break;
        case ID_TROPHIES: fLeaveMenu(VIEW_TROPHIES); break;
        case ID_PLAYER: fLeaveMenu(VIEW_CHANGE_PLAYER); break;
        case ID_OPTIONS: fLeaveMenu(VIEW_OPTIONS); break;
        // Exit does not send the menu away; the quit dialog comes down over the idle menu.
        case ID_EXIT: fOpenDialog(DIALOG_QUIT); break;
        default: break;
    }
}

// ---------------------------------------------------------------- input

void SCENE_CARD_GAME_MAINMENU::fOnMouseMove() {
    if (activeWindow && dialogState == DIALOG_NONE) activeWindow->fOnMouseMove();
}

void SCENE_CARD_GAME_MAINMENU::fOnKeyDown(int code) {
    // A left click reaches the window only while no dialog is shown.
    if (code == KEY::LEFT_BUTTON && activeWindow && dialogState == DIALOG_NONE) activeWindow->fOnLeftButtonDown();
    // Enter without a focus ring takes a typed name as OK does and closes the
    // information; with the ring it presses the button the ring is on. Escape is
    // each group's back button (set where the groups are built).
    if (dialogState == DIALOG_OPEN && code == KEY::ENTER) {
        TC_GUI_MANAGER* group = dialogKind == DIALOG_INFORMATION ? infoGroup.get() : dialogGroup.get();
        // While the focus ring is shown, the group handles Enter itself, so it is not handled
        // twice.
        if (group->fShowsKeyFocus()) return;
        // Other dialog kinds, such as quitting, ignore Enter without the ring.
        if (dialogKind == DIALOG_INFORMATION || dialogKind == DIALOG_ADD_PLAYER) fHandleDialogEvent(ID_DIALOG_OK);
    }
    if (code == 'O' && cheatMode && dialogState == DIALOG_NONE) {
        // Sandbox on: every level opens in memory; off: the players and the progress
        // of the current mode come back from disk.
        toggleSandbox(false);
        // The name label is refreshed because the sandbox toggle can reload the players.
        fRefreshPlayerNames();
    }
}

void SCENE_CARD_GAME_MAINMENU::fOnDisplayModeChanged() {
    if (optionsWindow) optionsWindow->fRefresh();
}

void SCENE_CARD_GAME_MAINMENU::fOnKeyUp(int code) {
    if (activeWindow) activeWindow->fOnKeyUp(code);
}

// ---------------------------------------------------------------- drawing

void SCENE_CARD_GAME_MAINMENU::fDrawShade() {
    fSetPosition(shade, 0, 0);
    fDrawWorld(shade);
}

void SCENE_CARD_GAME_MAINMENU::fDraw() {
    fSetPosition(background, 0, 0);
    fDrawWorld(background);
    const float logoOffset = menuSlides[EL_LOGO].offset;
    // The logo rises by the same offset by which the name plate sinks, since both follow EL_LOGO.
    fSetPosition(logo, 261, 27 - logoOffset);
    fDrawWorld(logo);
    fSetPosition(namePlate, 358, 563 + logoOffset);
    fDrawWorld(namePlate);
    menuGroup->fDraw();

    if (activeWindow) {
        // The shade is drawn under the window and again under a dialog, so a dialog over a window
        // darkens the scene twice.
        fDrawShade();
        activeWindow->fDraw(activeWindow->slide.offset);
    }
    if (dialogState != DIALOG_NONE) {
        fDrawShade();
        fDrawDialog();
    }
    // Every window is asked for its overlay after all the rest, whether or not it is shown.
    for (MAINMENU_WINDOW* window : fWindows()) window->fDrawOverlay();
}
