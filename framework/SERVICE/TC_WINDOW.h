#pragma once
// The game window: client size, windowed or full-screen mode, and the mapping
// from screen pixels to game pixels.
#include <cstdint>
#include <string>

#include "framework/PRIMITIVES/TS_MATH.h"

namespace TVK {

class TC_WINDOW {
public:
    TC_WINDOW();

    // Always 1; a window the platform cannot create is logged.
    int32_t fStart(const std::string& title);
    void fSetMode(int width, int height, bool fullscreen, bool scaling);
    void fSetTitle(const std::string& title);
    TS_POINT fScreenToGame(TS_POINT screen) const;
    void fSleep(uint32_t milliseconds);

    bool fHasWindow() const { return created; }

    TS_POINT clientSize{1024, 768};
    bool fullscreen = false;
    int32_t screenWidth = 0, screenHeight = 0;
    uint32_t style = 0, exStyle = 0;
    bool border = true;
    bool resize = false;
    bool minimize = true;
    bool maximize = false;
    float scale = 1.0f;
    TS_VEC2 offset;
    bool scaling = false;
    std::string title;

private:
    void fApplyWindowedStyle();
    bool created = false;
};

}  // namespace TVK
