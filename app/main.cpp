// The process entry: find the game's data beside the executable (the folder the
// build assembles) or where the installation puts it relative to the executable
// (../share/games/pinvale from games/), choose the desktop platform and fire the
// game's entry, which the game registered before main ran.
#include "framework/PLATFORM/TC_PLATFORM.h"
#include "framework/PLATFORM/TC_PLATFORM_DESKTOP.h"
#include "framework/SERVICE/TC_CALLBACK.h"
#include "framework/SERVICE/TC_FILE_SYSTEM.h"

#ifndef PINVALE_APP_ID
#error "PINVALE_APP_ID (the desktop entry's name) comes from the build"
#endif
#ifndef PINVALE_DATA_FROM_BINDIR
#error "PINVALE_DATA_FROM_BINDIR (the installed data folder seen from the executable's) comes from the build"
#endif

int main() {
    using TVK::TC_FILE_SYSTEM;
    if (auto folder = TVK::fExecutableFolder())
        TC_FILE_SYSTEM::fChooseResourcesFolder(TC_FILE_SYSTEM::fFindDataFolder(*folder, PINVALE_DATA_FROM_BINDIR));
    TVK::fSetApplicationId(PINVALE_APP_ID);
    TVK::fUseDesktopPlatform();
    return TVK::fFireGameEntry();
}
