// The process entry: answer the command line, find the game's data beside the
// executable (the folder the build assembles) or where the installation puts it
// relative to the executable (../share/games/pinvale from games/), choose the
// desktop platform, make sure there is a display to show the game on, and fire the
// game's entry, which the game registered before main ran.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "framework/PLATFORM/TC_PLATFORM.h"
#include "framework/PLATFORM/TC_PLATFORM_DESKTOP.h"
#include "framework/CORE/TC_CALLBACK.h"
#include "framework/SERVICE/TC_FILE_SYSTEM.h"
#include "game/shell/COMMAND_LINE.h"
#include "game/shell/RUN_DISPLAY_MODE.h"

#ifndef PINVALE_APP_ID
#error "PINVALE_APP_ID (the desktop entry's name) comes from the build"
#endif
#ifndef PINVALE_DATA_FROM_BINDIR
#error "PINVALE_DATA_FROM_BINDIR (the installed data folder seen from the executable's) comes from the build"
#endif
#ifndef PINVALE_VERSION
#error "PINVALE_VERSION (the project's version) comes from the build"
#endif

int main(int argc, char** argv) {
    using TVK::TC_FILE_SYSTEM;
    // Help and version come before anything is started: no window, no sound, no saves.
    const COMMAND_LINE line = parseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (auto code = answerCommandLine(line, PINVALE_VERSION, std::cout, std::cerr)) return *code;

    if (auto folder = TVK::fExecutableFolder())
        TC_FILE_SYSTEM::fChooseResourcesFolder(TC_FILE_SYSTEM::fFindDataFolder(*folder, PINVALE_DATA_FROM_BINDIR));
    TVK::fSetApplicationId(PINVALE_APP_ID);
    std::string reason;
    if (!TVK::fUseDesktopPlatform()->fOpenDisplay(reason)) {
        std::fprintf(stderr, "pinvale: %s. The game needs a graphical desktop to show its window.\n", reason.c_str());
        return 1;
    }
    setFullscreenForThisRun(line.fullscreen);
    return TVK::fFireGameEntry();
}
