/*
 * Defines the shared state the header declares, starting with no scene, the intro as scene kind
 * and every flag off, plus the scene-switch routine.
 */
#include "game/shell/SHELL_STATE.h"

#include "game/shell/BASE_SCENE.h"

BASE_SCENE* currentScene = nullptr;
int32_t currentSceneKind = SCENE_KIND_INTRO;
INTRO_SPLASH* introScene = nullptr;
bool introRunning = false;
bool scenesStarted = false;
bool pauseRequested = false;
int32_t gameMode = 0;
int32_t currentPack = 0;
int32_t currentLevel = 0;
std::array<int32_t, LEVEL_COUNT> levelAttempts{};
std::array<bool, HINT_KINDS> hintShown{};
int32_t currentMusic = 0;
std::array<TVK::TC_SPRITE*, 4> borderImages{};
bool debugMode = false;
bool cheatMode = false;
bool sandboxMode = false;
bool sandboxToggleRequest = false;

void switchScene(BASE_SCENE* successor) {
    // Set before fInit, so anything fInit calls already sees the successor as the current scene.
    currentScene = successor;
    successor->fInit();
}
