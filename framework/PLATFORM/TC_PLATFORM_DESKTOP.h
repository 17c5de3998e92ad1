#pragma once
// The platform the game runs on: the real monotonic clock, real sleeps, and the
// desktop's window system through SDL2 (window, events, cursors, icon, message
// boxes) with an OpenGL context for drawing.
#include <array>

#include "framework/PLATFORM/TC_PLATFORM.h"

struct SDL_Window;
struct SDL_Cursor;

namespace TVK {

class TC_PLATFORM_DESKTOP : public TC_PLATFORM {
public:
    TC_PLATFORM_DESKTOP();
    uint32_t fNowMs() override;
    void fSleepMs(uint32_t milliseconds) override;
    void fSleepSeconds(double seconds) override;
    TS_POINT fScreenSize() override;
    void fMessageBox(const std::string& text, const std::string& title) override;
    void fPollEvents(std::vector<TS_PLATFORM_EVENT>& out) override;
    bool fCreateWindow(const std::string& title, TS_POINT clientSize) override;
    void fPlaceWindow(bool fullscreen, TS_POINT clientSize, TS_POINT position) override;
    void fSetWindowFrame(bool border, bool resizable) override;
    void fWindowFrameExtents(int& left, int& top, int& right, int& bottom) override;
    void fSetWindowTitle(const std::string& title) override;
    TS_POINT fClientSize() override { return clientSize; }
    bool fScreenToClient(TS_POINT& point) override;
    bool fSetWindowIcon(const void* imageFile, size_t size) override;
    bool fSetImageCursor(const void* imageFile, size_t size, TS_POINT hotSpot) override;
    void fSetArrowCursor() override;
    std::unique_ptr<TC_RENDER_BACKEND> fCreateRenderBackend() override;

    SDL_Window* fWindow() const { return window; }

private:
    bool fVideoReady();
    // Asks the window system for the client area's size: SDL reports the size it
    // asked for, which a desktop without a window manager never gives.
    TS_POINT fQueryClientSize();
    // Reads the size again; a change is reported as a RESIZED event.
    void fRefreshClientSize(std::vector<TS_PLATFORM_EVENT>* out);
    SDL_Window* window = nullptr;
    SDL_Cursor* imageCursor = nullptr;
    SDL_Cursor* arrowCursor = nullptr;
    bool videoFailed = false;
    // Virtual keys whose press reached the engine and whose release has not yet.
    std::array<bool, 256> keysDelivered{};
    TS_POINT clientSize{0, 0};
    // A windowed placement made before the window manager framed the window: once
    // the frame is known, the outer window is moved so that its centre stays put.
    bool framePending = false;
    TS_POINT pendingPosition, pendingFrame;
};

// Installs the desktop platform as the current one.
void fUseDesktopPlatform();

// Windows virtual-key number for an SDL key (layout-aware key code first, the key's
// position as fallback); 0 for keys the game has no number for.
int fVirtualKeyOfSdlKey(int32_t keyCode, int32_t scanCode);
// Whether a press is a system key message, which the game does not use: Alt itself,
// F10, and any key pressed while Alt (without Ctrl) is held.
bool fIsSystemKeyPress(int32_t keyCode, uint16_t modifiers);
// What the key types on the current layout without Shift; empty when nothing.
std::u16string fUnshiftedTextOfSdlKey(int32_t keyCode);

}  // namespace TVK
