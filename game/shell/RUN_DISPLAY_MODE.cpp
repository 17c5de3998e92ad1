/*
 * Keeps the command-line display mode in a file-local optional. While it is set, it is put into
 * each player record, and the record's own choice waits in savedFullscreen until
 * endFullscreenForThisRun puts it back.
 */
#include "game/shell/RUN_DISPLAY_MODE.h"

#include "framework/CORE/TC_LOG.h"
#include "game/shell/PLAYERS.h"

namespace {
std::optional<bool> runMode;
}

void setFullscreenForThisRun(std::optional<bool> fullscreen) {
    runMode = fullscreen;
    if (fullscreen) TVK::fLog(std::string("Display mode for this run: ") + (*fullscreen ? "full screen" : "windowed"));
}

std::optional<bool> fullscreenForThisRun() { return runMode; }

void applyFullscreenForThisRun(PLAYER& player) {
    if (!runMode) return;
    // Only the first application keeps the player's own choice, so applying twice never overwrites
    // it with the run's mode.
    if (!player.savedFullscreen) player.savedFullscreen = player.isFullscreen;
    player.isFullscreen = *runMode;
}

void applyFullscreenForThisRunToAll() {
    for (PLAYER& player : players) applyFullscreenForThisRun(player);
}

void endFullscreenForThisRun() {
    runMode.reset();
    for (PLAYER& player : players) {
        if (!player.savedFullscreen) continue;
        player.isFullscreen = *player.savedFullscreen;
        player.savedFullscreen.reset();
    }
}

bool fullscreenToSave(const PLAYER& player) { return player.savedFullscreen.value_or(player.isFullscreen); }
