#include "game/shell/ENTRY.h"

#include <array>
#include <cstdio>
#include <memory>

#include "framework/PLATFORM/TC_PLATFORM.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/CORE/TC_CALLBACK.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/CORE/TC_KEYS.h"
#include "framework/CORE/TC_LOG.h"
#include "framework/SERVICE/TC_RESOURCE_LOADER.h"
#include "framework/SERVICE/TC_WINDOW.h"
#include "game/shell/SCENE_ROUTES.h"
#include "game/shell/BASE_SCENE.h"
#include "game/shell/BORDER_IMAGES.h"
#include "game/shell/INTRO_SPLASH.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/PLAYER_OPTIONS.h"
#include "game/shell/PROGRESS.h"
#include "game/shell/SHARED_FONTS.h"
#include "game/shell/SHARED_SOUNDS.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/SWITCHES.h"
#include "game/shell/TEXTS.h"
#include "game/shell/USER_FOLDER.h"

using namespace TVK;

namespace {
// What start-up loads once the first picture is on screen, one piece (a sound, a
// font) per update while the intro's first logo shows: the first frame waits for
// none of it, and no later frame for more than one piece. The main menu needs all
// of it, so it is finished at once if the menu comes first.
size_t laterPieces() { return sharedSoundPieces() + sharedFontPieces(); }
void loadLaterPiece(size_t piece) {
    if (piece < sharedSoundPieces()) loadSharedSoundPiece(piece);
    else loadSharedFontPiece(piece - sharedSoundPieces());
}
bool laterPiecesPending = false;
size_t laterPiecesDone = 0;
// Frames presented when start-up had done what the first frame needs.
int32_t framesAtStart = 0;
// The entry makes and locks the user folder before anything starts; a start-up
// without the entry (tests) has the after-start handler do it.
bool userFolderReady = false;

// Another running copy has the saves: this one tells the player and touches nothing.
void refuseSecondCopy() {
    std::string text = getTextUtf8("already_running");
    if (text.empty()) text = "Pinvale is already running. Only one copy at a time can keep your saves.";
    std::string title = getTextUtf8("game_name");
    if (title.empty()) title = "Pinvale";
    std::fprintf(stderr, "%s\n", text.c_str());
    fPlatform()->fMessageBox(text, title);
}

void loadNextLaterPiece() {
    loadLaterPiece(laterPiecesDone++);
    if (laterPiecesDone >= laterPieces()) laterPiecesPending = false;
}

// Registered before main runs. The game library is linked whole into the
// executable, so this object survives even though nothing refers to it.
struct ENTRY_REGISTRATION {
    std::unique_ptr<TC_CALLBACK> entry{fCreate([](void*) { EntryPointer(); })};
    ENTRY_REGISTRATION() {
        callbackGameEntry = entry.get();
        introToMainMenu = switchToMainMenu;
    }
    ~ENTRY_REGISTRATION() {
        if (callbackGameEntry == entry.get()) callbackGameEntry = nullptr;
    }
} entryRegistration;

// The engine slots the game fills, each with the holder registerHandlers made for it.
struct HANDLER_SLOT {
    TC_CALLBACK** slot;
    TF_CALLBACK_FUNCTION handler;
    std::unique_ptr<TC_CALLBACK> holder;
};
std::array<HANDLER_SLOT, 11> handlerSlots = {{
    {&callbackUpdate, onUpdate, nullptr},
    {&callbackDraw, onDraw, nullptr},
    {&callbackAfterStart, onAfterStart, nullptr},
    {&callbackKeyDown, onKeyDown, nullptr},
    {&callbackKeyUp, onKeyUp, nullptr},
    {&callbackMouseMove, onMouseMove, nullptr},
    {&callbackEngineError, onEngineError, nullptr},
    {&callbackFocusLost, onFocusLost, nullptr},
    {&callbackFocusGained, onFocusGained, nullptr},
    {&callbackClose, onClose, nullptr},
    {&callbackToggleFullscreen, onToggleFullscreen, nullptr},
}};

}  // namespace

void registerHandlers() {
    // A second start-up in the same process (tests) replaces the holders it made.
    unregisterHandlers();
    for (HANDLER_SLOT& entry : handlerSlots) {
        entry.holder.reset(fCreate(entry.handler));
        *entry.slot = entry.holder.get();
    }
}

void unregisterHandlers() {
    for (HANDLER_SLOT& entry : handlerSlots) {
        // A slot someone else has filled since keeps that holder.
        if (*entry.slot == entry.holder.get()) *entry.slot = nullptr;
        entry.holder.reset();
    }
}

void shutDownGame() {
    // Scenes first: their widgets hand their textures back to the loader as they go.
    delete introScene;
    introScene = nullptr;
    delete currentScene;
    currentScene = nullptr;
    releaseBorderImages();
    releaseSharedFonts();
    // The mixer owns the sounds and frees them with itself.
    releaseSharedSounds();
    laterPiecesPending = false;
    fShutdown(tcGAME);
    unregisterHandlers();
    userFolderReady = false;
}

int32_t EntryPointer() {
    pauseRequested = false;
    scenesStarted = false;
    tcGAME = TC_GAME::fGetGame();
    registerHandlers();
    fLog("------------------------------------------- DWORD EntryPointer(DWORD) -------------------------------------------");
    loadTexts();
    // Before any window, sound or save: a second copy leaves at once.
    if (!makeUserFolders()) {
        refuseSecondCopy();
        unregisterHandlers();
        return -100500;
    }
    userFolderReady = true;
    fStart(tcGAME, "Pinvale");
    // An installation without its texts keeps the start-up name rather than a blank title.
    std::string gameName = getTextUtf8("game_name");
    if (tcWINDOW && !gameName.empty()) tcWINDOW->fSetTitle(gameName);
    fRun(tcGAME);
    // The close handler has saved everything while it was all alive; what the game
    // and the engine made is freed now, the game's side first.
    shutDownGame();
    return -100500;
}

bool startUpLoadingPending() { return laterPiecesPending; }

void finishStartUpLoading() {
    while (laterPiecesPending) loadNextLaterPiece();
}

void switchToMainMenu() {
    finishStartUpLoading();
    switchScene(newMainMenuScene());
    scenesStarted = true;
}

void onAfterStart(void*) {
    tcRESOURCE_LOADER->fLoadPack("splash");
    tcRESOURCE_LOADER->fLoadPack("interface");
    // The game's own cursor; each player's options say whether it shows.
    if (tcWINDOW) tcWINDOW->fLoadGameCursor("interface/cursor.png", TS_POINT(1, 1));
    // A second start-up in the same process (tests) begins with a fresh intro.
    delete introScene;
    introScene = new INTRO_SPLASH;
    introRunning = true;
    currentSceneKind = SCENE_KIND_INTRO;

    if (!userFolderReady) makeUserFolders();
    readMarkers();

    currentPack = 0;
    currentLevel = 0;
    sandboxToggleRequest = false;
    hintShown.fill(false);
    gameMode = 0;

    loadPlayers();

    tcGAME->targetUpdateRate = 60;
    tcGAME->updateAccumulator = 0;
    tcGAME->updateCount = 0;
    tcRENDER->clearColor = 0xFF000000;
    tcGAME->fullscreenScaling = true;

    if (numberOfPlayers > 0) {
        applyPlayerWindowSize();
        fSetDisplayMode(tcGAME, 1024, 768, players[currentPlayer].isFullscreen);
    } else {
        // Full screen, unless the command line asked for a window this time.
        applyFirstRunDefaults();
        fSetDisplayMode(tcGAME, 1024, 768, players[0].isFullscreen);
    }
    applyPlayerCursor();

    sandboxMode = false;
    countLaunch();
    levelAttempts.fill(0);

    createBorderImages();

    loadLevelsInfo(0);
    loadLevelsInfo(1);
    // The shared sounds and fonts follow once the intro's first picture is on
    // screen (onUpdate). The intro makes the main menu when its landscape has
    // faded in.
    laterPiecesDone = 0;
    laterPiecesPending = true;
    framesAtStart = tcRENDER ? tcRENDER->framesPresented : 0;
}

void onUpdate(void*) {
    if (laterPiecesPending && (!tcRENDER || tcRENDER->framesPresented > framesAtStart)) loadNextLaterPiece();
    if (introRunning) {
        if (introScene) introScene->fUpdate();
        // Once it has ended the intro is never used again.
        if (!introRunning) {
            delete introScene;
            introScene = nullptr;
        }
        return;
    }
    // Skipped between two updates.
    if (introScene) {
        delete introScene;
        introScene = nullptr;
    }
    if (currentScene) currentScene->fUpdate();
    updateMusicRotation();
}

void onDraw(void*) {
    if (introRunning) {
        if (introScene) introScene->fDraw();
    } else if (currentScene) {
        currentScene->fDraw();
    }
    // Over whatever the scene drew outside the play area; debugging sees it all.
    if (!debugMode) drawBorderImages();
}

bool skipsIntro(int code) {
    if (numberOfPlayers <= 0) return false;
    return code == KEY::LEFT_BUTTON || code == KEY::ENTER || code == KEY::SPACE || code == KEY::ESCAPE;
}

void onKeyDown(void* code) {
    if (introRunning) {
        // The key that ends the intro is not the main menu's: it arrives sliding in.
        if (introScene && skipsIntro(fArgumentCode(code))) introScene->fSkip();
        return;
    }
    if (currentScene) currentScene->fOnKeyDown(fArgumentCode(code));
}

void onKeyUp(void* code) {
    if (!introRunning && currentScene) currentScene->fOnKeyUp(fArgumentCode(code));
}

void onMouseMove(void*) {
    if (!introRunning && currentScene) currentScene->fOnMouseMove();
}

void onEngineError(void* argument) {
    if (currentScene) currentScene->fOnError(argument);
}

void onFocusGained(void*) {
    fLog("FocusGAIN!");
    if (scenesStarted) applyPlayerGains();
}

void onFocusLost(void*) {
    fLog("FocusLost!");
    if (scenesStarted) {
        // Silent while the game is in the background.
        setMusicGain(0);
        setEffectGain(0);
    }
    if (scenesStarted && currentSceneKind == SCENE_KIND_LEVEL && !pauseRequested) pauseRequested = true;
}

void onToggleFullscreen(void*) {
    togglePlayerFullscreen();
    if (!introRunning && currentScene) currentScene->fOnDisplayModeChanged();
}

void onClose(void*) {
    // A game closed during its intro has no use for what start-up had yet to load.
    laterPiecesPending = false;
    // The window's size as the player left it is kept for the next start.
    rememberWindowSize();
    saveOptions(currentPlayer);
    exitLink();
    tcGAME->running = false;
}
