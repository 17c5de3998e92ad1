#pragma once
// The game window: client size, windowed or full-screen mode, the mapping from
// screen pixels to game pixels, the icon and the mouse cursor.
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
    // The client area's real size, whenever it is known or changes. In scaled full
    // screen the game is fitted into it (a desktop may leave the window smaller than
    // the screen); other modes ignore it.
    void fFollowClientSize(TS_POINT size);
    void fSetTitle(const std::string& title);
    TS_POINT fScreenToGame(TS_POINT screen) const;
    void fSleep(uint32_t milliseconds);

    // Frame options of windowed mode. In full-screen mode they do nothing; in windowed
    // mode each stores its flag and re-applies the mode. The platform has no separate
    // minimise and maximise boxes: a fixed-size window gets a minimise box and no
    // maximise box from the window manager, so those two flags are only kept.
    void fSetBorder(bool on);
    void fSetResize(bool on);
    void fSetMinimize(bool on);
    void fSetMaximize(bool on);

    // Loads the game's own mouse cursor from an image file below Resources; false (and
    // a log line) when it is missing or does not decode. The cursor shown does not
    // change: fUseGameCursor chooses.
    bool fLoadGameCursor(const std::string& path, TS_POINT hotSpot);
    // true: the game's cursor (when one was loaded), false: the system arrow.
    void fUseGameCursor(bool gameCursor);
    bool fGameCursorShown() const { return gameCursorShown; }

    bool fHasWindow() const { return created; }

    // Screen position of the outer window in windowed mode: the outer window (frame
    // included) is centred on the primary screen.
    TS_POINT fWindowedPosition() const;
    // The outer size of a window with that client size under the current frame.
    TS_POINT fOuterSize(TS_POINT client) const;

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
    // scale and offset that fit the game's resolution, centred, into an area.
    void fFitInto(TS_POINT area);
    bool created = false;
    std::string cursorFile;  // bytes of the loaded game cursor image
    TS_POINT cursorHotSpot;
    bool gameCursorShown = false;
};

}  // namespace TVK
