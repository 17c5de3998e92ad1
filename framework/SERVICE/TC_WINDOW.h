#pragma once
// The game window: client size, windowed or full-screen mode, the mapping from
// screen pixels to game pixels, the icon and the mouse cursor.
#include <cstdint>
#include <string>

#include "framework/CORE/TS_MATH.h"

namespace TVK {

class TC_WINDOW {
public:
    TC_WINDOW();

    // Always 1; a window the platform cannot create is logged.
    int32_t fStart(const std::string& title);
    void fSetMode(int width, int height, bool fullscreen, bool scaling);
    // The client area's real size, whenever it is known or changes. When scaling,
    // the game is fitted into it, centred: in full screen (a desktop may leave the
    // window smaller than the screen) and in a window, whose size the player may
    // change. A windowed size the window system reported (changed) is remembered,
    // not a maximised one. Unscaled modes ignore it.
    void fFollowClientSize(TS_POINT size, bool changed = false);
    // The windowed window's client size for the current resolution, used from the
    // next windowed placement on when scaling ({0, 0}: chosen to fit the desktop's
    // work area, fChooseWindowSize). A size that no longer fits the work area is
    // chosen anew then.
    void fSetWindowedSize(TS_POINT size);
    // The windowed size to remember for the resolution it was chosen or given for:
    // the player's last one, {0, 0} when none is known yet.
    TS_POINT fWindowedSize() const { return windowSize; }
    void fSetTitle(const std::string& title);
    TS_POINT fScreenToGame(TS_POINT screen) const;
    void fSleep(uint32_t milliseconds);

    // Frame options of windowed mode. In full-screen mode they do nothing; in windowed
    // mode each stores its flag and re-applies the mode. The platform has no separate
    // minimise and maximise boxes: a fixed-size window gets a minimise box and no
    // maximise box from the window manager, so those two flags are only kept. A
    // window whose picture scales can take any size: it has a sizing frame (and so
    // a maximise box) whatever the flags say.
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

    // Screen position of the outer window in windowed mode for a client size: the
    // outer window (frame included) is centred on the desktop's work area, and never
    // put above or left of it (the title bar stays reachable).
    TS_POINT fWindowedPosition(TS_POINT client) const;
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
    // Places the window in windowed mode at its size (scaled: its own size, fitted
    // with the game; unscaled: the game's resolution).
    void fPlaceWindowed();
    // The client size the windowed window gets now.
    TS_POINT fWindowedClientSize();
    // The frame's extra width and height.
    TS_POINT fFrameSize() const;
    // The windowed size for the resolution windowResolution ({0, 0}: none yet).
    TS_POINT windowSize{0, 0}, windowResolution{0, 0};
    // The window was placed windowed and has not left that mode since.
    bool placedWindowed = false;
    // scale and offset that fit the game's resolution, centred, into an area.
    void fFitInto(TS_POINT area);
    bool created = false;
    std::string cursorFile;  // bytes of the loaded game cursor image
    TS_POINT cursorHotSpot;
    bool gameCursorShown = false;
};

}  // namespace TVK
