// The process entry: find Resources beside the executable, choose the desktop
// platform and fire the game's entry, which the game registered before main ran.
#include "framework/PLATFORM/TC_PLATFORM.h"
#include "framework/PLATFORM/TC_PLATFORM_DESKTOP.h"
#include "framework/SERVICE/TC_CALLBACK.h"

int main() {
    TVK::fMakeExecutableFolderCurrent();
    TVK::fUseDesktopPlatform();
    return TVK::fFireGameEntry();
}
