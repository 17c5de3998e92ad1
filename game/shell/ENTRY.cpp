#include "game/shell/ENTRY.h"

#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/SERVICE/TC_CALLBACK.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_LOG.h"
#include "framework/SERVICE/TC_RESOURCE_LOADER.h"
#include "game/shell/BASE_SCENE.h"
#include "game/shell/PLACEHOLDER_SCENE.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/USER_FOLDER.h"

using namespace TVK;

namespace {
// Registered before main runs. The game library is linked whole into the
// executable, so this object survives even though nothing refers to it.
struct ENTRY_REGISTRATION {
    ENTRY_REGISTRATION() {
        callbackGameEntry = fCreate([](void*) { EntryPointer(); });
    }
} entryRegistration;
}  // namespace

void registerHandlers() {
    callbackUpdate = fCreate(onUpdate);
    callbackDraw = fCreate(onDraw);
    callbackAfterStart = fCreate(onAfterStart);
    callbackKeyDown = fCreate(onKeyDown);
    callbackKeyUp = fCreate(onKeyUp);
    callbackMouseMove = fCreate(onMouseMove);
    callbackEngineError = fCreate(onEngineError);
    callbackFocusLost = fCreate(onFocusLost);
    callbackFocusGained = fCreate(onFocusGained);
    callbackClose = fCreate(onClose);
}

int32_t EntryPointer() {
    pauseRequested = false;
    scenesStarted = false;
    tcGAME = TC_GAME::fGetGame();
    registerHandlers();
    fLog("------------------------------------------- DWORD EntryPointer(DWORD) -------------------------------------------");
    // The text table is loaded here once it exists.
    fStart(tcGAME, "Pinvale");
    fRun(tcGAME);
    return -100500;
}

void switchToMainMenu() {
    switchScene(new SCENE_PLACEHOLDER);
    scenesStarted = true;
}

void onAfterStart(void*) {
    tcRESOURCE_LOADER->fLoadPack("splash");
    tcRESOURCE_LOADER->fLoadPack("interface");
    // The intro is not built yet: the first scene starts at once instead.
    introRunning = false;
    currentSceneKind = SCENE_KIND_INTRO;

    makeUserFolders();

    currentPack = 0;
    currentLevel = 0;
    sandboxToggleRequest = false;
    hintShown.fill(false);
    gameMode = 0;

    tcGAME->targetUpdateRate = 60;
    tcGAME->updateAccumulator = 0;
    tcGAME->updateCount = 0;
    tcRENDER->clearColor = 0xFF000000;
    tcGAME->fullscreenScaling = true;

    fSetDisplayMode(tcGAME, 1024, 768, false);

    sandboxMode = false;
    levelAttempts.fill(0);

    switchToMainMenu();
}

void onUpdate(void*) {
    if (introRunning) return;
    if (currentScene) currentScene->fUpdate();
}

void onDraw(void*) {
    if (introRunning) return;
    if (currentScene) currentScene->fDraw();
}

void onKeyDown(void* code) {
    if (!introRunning && currentScene) currentScene->fOnKeyDown(fArgumentCode(code));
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
}

void onFocusLost(void*) {
    fLog("FocusLost!");
    if (scenesStarted && currentSceneKind == SCENE_KIND_LEVEL && !pauseRequested) pauseRequested = true;
}

void onClose(void*) {
    tcGAME->running = false;
}
