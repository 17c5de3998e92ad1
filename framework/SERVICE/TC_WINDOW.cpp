#include "framework/SERVICE/TC_WINDOW.h"

#include <algorithm>
#include <vector>

#include "framework/PLATFORM/TC_IMAGE_DECODER.h"
#include "framework/PLATFORM/TC_PLATFORM.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/CORE/TC_LOG.h"
#include "framework/CORE/TC_REGULAR_FILE.h"
#include "framework/SERVICE/TC_WINDOW_SIZE.h"

namespace TVK {
namespace {
// Window style bits as the frame options are kept: caption, minimise box, maximise
// box, sizing frame, visible; popup and topmost in full screen.
constexpr uint32_t styleCaption = 0x00C00000, styleSizingFrame = 0x00040000, styleMinimizeBox = 0x00020000,
                   styleMaximizeBox = 0x00010000, styleSystemMenu = 0x00080000, styleVisible = 0x10000000,
                   stylePopup = 0x80000000, exStyleTopmost = 0x00000008;
constexpr uint32_t styleOverlappedWindow =
    styleCaption | styleSystemMenu | styleSizingFrame | styleMinimizeBox | styleMaximizeBox;

std::string fSizeText(TS_POINT size) { return std::to_string(size.x) + "x" + std::to_string(size.y); }

// The window's icon and the game's cursor are a few KB; a file beyond this is none
// of them, and is not read further.
constexpr size_t SMALL_IMAGE_BYTES = 4 * 1024 * 1024;

// A small image file (icon, cursor) whole, when it is a regular file within the
// bound above and its header gives a size the game can use; otherwise a log line
// says why, and nothing is decoded.
bool fReadSmallImage(const std::string& path, std::string& out) {
    std::vector<uint8_t> bytes;
    std::string reason;
    const FILE_READ read = fReadRegularFile(path, SMALL_IMAGE_BYTES, bytes, &reason);
    if (read != FILE_READ_OK) {
        if (read == FILE_READ_TOO_LARGE) fLog("Image " + path + " is not read: " + reason);
        return false;
    }
    int width = 0, height = 0;
    if (!fImageSize(bytes.data(), bytes.size(), width, height)) {
        fLog("Image " + path + " is not an image the game can read");
        return false;
    }
    if (!fImageFitsCurrentDevice(width, height, path)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}
}  // namespace

TC_WINDOW::TC_WINDOW() {
    TS_POINT screen = fPlatform()->fScreenSize();
    screenWidth = screen.x;
    screenHeight = screen.y;
}

int32_t TC_WINDOW::fStart(const std::string& windowTitle) {
    fLog("===========================\nWindowInit");
    title = windowTitle;
    style = styleOverlappedWindow;
    created = fPlatform()->fCreateWindow(title, clientSize);
    fLog(created ? "Window created\n===========================" : " Window create error ");
    if (created) {
        std::string icon;
        if (!fReadSmallImage("interface/icon.png", icon) || !fPlatform()->fSetWindowIcon(icon.data(), icon.size()))
            fLog("Window icon not loaded: interface/icon.png");
        fPlatform()->fSetArrowCursor();
    }
    fApplyWindowedStyle();
    fSetMode(clientSize.x, clientSize.y, fullscreen, scaling);
    return 1;
}

void TC_WINDOW::fApplyWindowedStyle() {
    if (fullscreen) return;
    style = styleVisible | styleOverlappedWindow;
    exStyle = 0;
    fLog(std::string("border= ") + (border ? "1" : "0"));
    fLog(std::string("minimize= ") + (minimize ? "1" : "0"));
    fLog(std::string("maximize= ") + (maximize ? "1" : "0"));
    fLog(std::string("resize= ") + (resize ? "1" : "0"));
    // A picture that scales fills whatever size the window is given.
    const bool sizable = resize || scaling;
    if (border) {
        if (!minimize) style &= ~styleMinimizeBox;
        if (!maximize && !sizable) style &= ~styleMaximizeBox;
        if (!sizable) style &= ~styleSizingFrame;
    } else {
        style &= ~(styleCaption | styleSizingFrame);
    }
    fPlatform()->fSetWindowFrame(border, border && sizable);
}

TS_POINT TC_WINDOW::fFrameSize() const {
    int left = 0, top = 0, right = 0, bottom = 0;
    fPlatform()->fWindowFrameExtents(left, top, right, bottom);
    return {left + right, top + bottom};
}

TS_POINT TC_WINDOW::fOuterSize(TS_POINT client) const { return client + fFrameSize(); }

TS_POINT TC_WINDOW::fWindowedPosition(TS_POINT client) const {
    TS_POINT outer = fOuterSize(client);
    TS_POINT areaPosition, area;
    fPlatform()->fWorkArea(areaPosition, area);
    TS_POINT position(areaPosition.x + area.x / 2 - outer.x / 2, areaPosition.y + area.y / 2 - outer.y / 2);
    return {std::max(position.x, areaPosition.x), std::max(position.y, areaPosition.y)};
}

void TC_WINDOW::fSetWindowedSize(TS_POINT size) {
    if (size.x <= 0 || size.y <= 0) size = {0, 0};
    windowSize = size;
    windowResolution = clientSize;
}

TS_POINT TC_WINDOW::fWindowedClientSize() {
    TS_POINT areaPosition, area;
    fPlatform()->fWorkArea(areaPosition, area);
    const TS_POINT frame = fFrameSize();
    if (windowSize != TS_POINT(0, 0)) {
        TS_POINT size = windowSize;
        if (windowResolution != clientSize && windowResolution.x > 0 && windowResolution.y > 0) {
            // Another resolution (the editor's wider picture) keeps the window's scale.
            const float factor = std::min(float(windowSize.x) / float(windowResolution.x),
                                          float(windowSize.y) / float(windowResolution.y));
            size = {int(float(clientSize.x) * factor + 0.5f), int(float(clientSize.y) * factor + 0.5f)};
        }
        if (fWindowFits(size, frame, area)) return size;
        fLog("Window size " + fSizeText(size) + " does not fit the desktop's work area " + fSizeText(area) +
             ": chosen anew");
        if (windowResolution != clientSize) return fChooseWindowSize(area, frame, clientSize);
    }
    windowSize = fChooseWindowSize(area, frame, clientSize);
    windowResolution = clientSize;
    fLog("Window size chosen: " + fSizeText(windowSize) + " in a work area of " + fSizeText(area) +
         " with a frame of " + fSizeText(frame));
    return windowSize;
}

void TC_WINDOW::fPlaceWindowed() {
    const TS_POINT size = scaling ? fWindowedClientSize() : clientSize;
    fPlatform()->fPlaceWindow(false, size, fWindowedPosition(size));
    placedWindowed = true;
    if (scaling) fFitInto(size);
}

void TC_WINDOW::fSetMode(int width, int height, bool fullscreenMode, bool scalingMode) {
    // Asked again for the window it already is (a level starting in a window): it
    // stays where and as large as the player has put it.
    const bool unchanged = placedWindowed && !fullscreen && !fullscreenMode && scaling == scalingMode &&
                           clientSize == TS_POINT(width, height);
    clientSize = {width, height};
    fullscreen = fullscreenMode;
    scaling = scalingMode;
    if (!fullscreen) {
        // Out of full screen first: the style applies to a window, and the window's
        // size and centre count its frame, which only a window has.
        fPlatform()->fLeaveFullscreen();
        fApplyWindowedStyle();
        if (!unchanged) fPlaceWindowed();
        // Unscaled, windowed mode keeps the last full-screen scale and offset.
        return;
    }
    placedWindowed = false;
    style = stylePopup;
    exStyle = exStyleTopmost;
    fPlatform()->fPlaceWindow(true, {screenWidth, screenHeight}, {0, 0});
    fFitInto({screenWidth, screenHeight});
}

void TC_WINDOW::fFitInto(TS_POINT area) {
    int width = clientSize.x, height = clientSize.y;
    if (width <= 0 || height <= 0) return;
    if (width == area.x && height == area.y) {
        scale = 1.0f;
        offset = {0, 0};
    } else {
        scale = std::min(float(area.x) / float(width), float(area.y) / float(height));
        offset = (TS_VEC2(float(area.x), float(area.y)) - TS_VEC2(float(width), float(height)) * scale) / 2.0f;
    }
}

void TC_WINDOW::fFollowClientSize(TS_POINT size, bool changed) {
    if (!scaling || size.x <= 0 || size.y <= 0) return;
    if (!fullscreen) {
        if (!placedWindowed) return;
        // Read right after a placement, the size may be the one before it.
        if (changed && clientSize == windowResolution && size != windowSize && !fPlatform()->fWindowMaximized()) {
            windowSize = size;
            fLog("Window size: " + fSizeText(size));
        }
    }
    fFitInto(size);
}

void TC_WINDOW::fSetTitle(const std::string& windowTitle) {
    title = windowTitle;
    fPlatform()->fSetWindowTitle(title);
}

TS_POINT TC_WINDOW::fScreenToGame(TS_POINT screen) const {
    TS_POINT client = screen;
    if (!fPlatform()->fScreenToClient(client)) {
        fLog("ERROR ScreenToClient");
        client = screen;
    }
    if (scaling && (fullscreen || placedWindowed))
        return {int((float(client.x) - offset.x) / scale), int((float(client.y) - offset.y) / scale)};
    return client;
}

void TC_WINDOW::fSleep(uint32_t milliseconds) { fPlatform()->fSleepMs(milliseconds); }

void TC_WINDOW::fSetBorder(bool on) {
    if (fullscreen) return;
    border = on;
    fApplyWindowedStyle();
    fPlaceWindowed();
}

void TC_WINDOW::fSetResize(bool on) {
    if (fullscreen) return;
    resize = on;
    fApplyWindowedStyle();
    fPlaceWindowed();
}

void TC_WINDOW::fSetMinimize(bool on) {
    if (fullscreen) return;
    minimize = on;
    fApplyWindowedStyle();
    fPlaceWindowed();
}

void TC_WINDOW::fSetMaximize(bool on) {
    if (fullscreen) return;
    maximize = on;
    fApplyWindowedStyle();
    fPlaceWindowed();
}

bool TC_WINDOW::fLoadGameCursor(const std::string& path, TS_POINT hotSpot) {
    std::string bytes;
    if (!fReadSmallImage(path, bytes) || !fPlatform()->fSetImageCursor(bytes.data(), bytes.size(), hotSpot)) {
        fLog("Cursor not loaded: " + path);
        return false;
    }
    cursorFile = std::move(bytes);
    cursorHotSpot = hotSpot;
    // Making the cursor showed it: keep what was chosen before.
    if (!gameCursorShown) fPlatform()->fSetArrowCursor();
    return true;
}

void TC_WINDOW::fUseGameCursor(bool gameCursor) {
    gameCursorShown = gameCursor && !cursorFile.empty() &&
                      fPlatform()->fSetImageCursor(cursorFile.data(), cursorFile.size(), cursorHotSpot);
    if (!gameCursorShown) fPlatform()->fSetArrowCursor();
}

}  // namespace TVK
