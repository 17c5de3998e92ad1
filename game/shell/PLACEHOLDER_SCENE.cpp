#include "game/shell/PLACEHOLDER_SCENE.h"

#include "framework/SERVICE/TC_LOG.h"
#include "game/shell/SHELL_STATE.h"

void SCENE_PLACEHOLDER::fInit() {
    currentSceneKind = SCENE_KIND_MAINMENU;
    TVK::fLog("Placeholder scene started");
}

void SCENE_PLACEHOLDER::fOnKeyDown(int code) {
    ++keyDowns;
    TVK::fLog("Placeholder scene key down: " + std::to_string(code));
}
