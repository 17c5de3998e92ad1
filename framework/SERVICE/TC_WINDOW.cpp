#include "framework/SERVICE/TC_WINDOW.h"

#include <algorithm>

#include "framework/PLATFORM/TC_PLATFORM.h"
#include "framework/SERVICE/TC_LOG.h"

namespace TVK {

TC_WINDOW::TC_WINDOW() {
    TS_POINT screen = fPlatform()->fScreenSize();
    screenWidth = screen.x;
    screenHeight = screen.y;
}

int32_t TC_WINDOW::fStart(const std::string& windowTitle) {
    fLog("===========================\nWindowInit");
    title = windowTitle;
    created = fPlatform()->fCreateWindow(title, clientSize);
    fLog(created ? "Window created\n===========================" : " Window create error ");
    fApplyWindowedStyle();
    fSetMode(clientSize.x, clientSize.y, fullscreen, scaling);
    return 1;
}

void TC_WINDOW::fApplyWindowedStyle() {
    if (fullscreen) return;
    fLog(std::string("border= ") + (border ? "1" : "0"));
    fLog(std::string("minimize= ") + (minimize ? "1" : "0"));
    fLog(std::string("maximize= ") + (maximize ? "1" : "0"));
    fLog(std::string("resize= ") + (resize ? "1" : "0"));
}

void TC_WINDOW::fSetMode(int width, int height, bool fullscreenMode, bool scalingMode) {
    clientSize = {width, height};
    fullscreen = fullscreenMode;
    scaling = scalingMode;
    if (!fullscreen) {
        fApplyWindowedStyle();
        return;  // windowed mode keeps the last full-screen scale and offset
    }
    if (width == screenWidth && height == screenHeight) {
        scale = 1.0f;
        offset = {0, 0};
    } else {
        scale = std::min(float(screenWidth) / float(width), float(screenHeight) / float(height));
        offset = (TS_VEC2(float(screenWidth), float(screenHeight)) - TS_VEC2(float(width), float(height)) * scale) / 2.0f;
    }
}

void TC_WINDOW::fSetTitle(const std::string& windowTitle) { title = windowTitle; }

TS_POINT TC_WINDOW::fScreenToGame(TS_POINT screen) const {
    if (fullscreen && scaling)
        return {int((float(screen.x) - offset.x) / scale), int((float(screen.y) - offset.y) / scale)};
    return screen;
}

void TC_WINDOW::fSleep(uint32_t milliseconds) { fPlatform()->fSleepMs(milliseconds); }

}  // namespace TVK
