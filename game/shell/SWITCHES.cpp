#include "game/shell/SWITCHES.h"

#include <filesystem>

#include "framework/PLATFORM/TC_PLATFORM.h"
#include "framework/SERVICE/TC_FILE_SYSTEM.h"
#include "framework/CORE/TC_LOG.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/PROGRESS.h"
#include "game/shell/SHELL_STATE.h"

using TVK::TC_FILE_SYSTEM;

namespace {
bool markerExists(const char* path) { return TC_FILE_SYSTEM::fExists(path) != TC_FILE_SYSTEM::IS_MISSING; }

// Opens one of the installation's fixed files. The path is a constant relative to
// Resources, made absolute, so nothing from outside the game can change what is
// opened and the opener never takes it for an option.
void openIfPresent(const char* relativeToResources) {
    if (TC_FILE_SYSTEM::fExists(relativeToResources) != TC_FILE_SYSTEM::IS_FILE) return;
    std::error_code error;
    std::filesystem::path path = std::filesystem::weakly_canonical(relativeToResources, error);
    if (error || !path.is_absolute()) return;
    TVK::fPlatform()->fShellOpen(path.string());
}
}  // namespace

void readMarkers() {
    cheatMode = markerExists("../cheat.txt");
    debugMode = markerExists("../debug_test.txt");
}

void toggleSandbox(bool bothModes) {
    if (!sandboxMode) {
        sandboxMode = true;
        openAllLevels();
        return;
    }
    sandboxMode = false;
    loadPlayers();
    if (bothModes) {
        loadLevelsInfo(0);
        loadLevelsInfo(1);
    } else {
        loadLevelsInfo(gameMode);
    }
}

void exitLink() {
    openIfPresent("../play.url");
    openIfPresent("../fscommand/runvo.exe");
}
