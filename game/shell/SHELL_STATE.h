#pragma once
// Game-wide state that every scene shares.
#include <array>
#include <cstdint>

class BASE_SCENE;
class INTRO_SPLASH;

namespace TVK {
class TC_SPRITE;
}

enum SCENE_KIND : int32_t {
    SCENE_KIND_INTRO = 0,
    SCENE_KIND_MAINMENU = 1,
    SCENE_KIND_LEVELPACKS = 2,
    SCENE_KIND_FRAMES = 3,
    SCENE_KIND_LEVEL = 4,
    SCENE_KIND_EDITOR = 5,
};

constexpr int LEVEL_COUNT = 120;
constexpr int HINT_KINDS = 35;

extern BASE_SCENE* currentScene;
extern int32_t currentSceneKind;
// The intro, made by the start-up; it runs while introRunning is set (the main menu
// already exists during its last phases but receives nothing until it is cleared).
extern INTRO_SPLASH* introScene;
extern bool introRunning;
extern bool scenesStarted;
extern bool pauseRequested;
extern int32_t gameMode;  // 0 junior, 1 professional
extern int32_t currentPack;
extern int32_t currentLevel;  // currentPack * 10 + frame - 1
extern std::array<int32_t, LEVEL_COUNT> levelAttempts;
extern std::array<bool, HINT_KINDS> hintShown;
extern int32_t currentMusic;
extern std::array<TVK::TC_SPRITE*, 4> borderImages;
extern bool debugMode;
extern bool cheatMode;
extern bool sandboxMode;
extern bool sandboxToggleRequest;

// The scene-switch rule in one place: the successor becomes current and is
// initialised; the caller must delete itself right after and touch nothing of its own.
void switchScene(BASE_SCENE* successor);
