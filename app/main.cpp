// The process entry: find the game's data beside the executable (the folder the
// build assembles) or at ../share/pinvale (an installed system layout), choose the
// desktop platform and fire the game's entry, which the game registered before main ran.
#include "framework/PLATFORM/TC_PLATFORM.h"
#include "framework/PLATFORM/TC_PLATFORM_DESKTOP.h"
#include "framework/SERVICE/TC_CALLBACK.h"
#include "framework/SERVICE/TC_FILE_SYSTEM.h"

#ifndef PINVALE_APP_ID
#error "PINVALE_APP_ID (the desktop entry's name) comes from the build"
#endif

int main() {
    if (auto folder = TVK::fExecutableFolder())
        TVK::TC_FILE_SYSTEM::fChooseResourcesFolder(TVK::TC_FILE_SYSTEM::fFindDataFolder(*folder));
    TVK::fSetApplicationId(PINVALE_APP_ID);
    TVK::fUseDesktopPlatform();
    return TVK::fFireGameEntry();
}
