#pragma once
// The platform the game runs on: the real monotonic clock, real sleeps, and the
// desktop's window system through SDL2 (window, events, cursors, icon, message
// boxes) with an OpenGL context for drawing.
#include <array>
#include <cstdint>
#include <string>

#include "framework/PLATFORM/TC_PLATFORM.h"

struct SDL_Window;
struct SDL_Cursor;

namespace TVK {

// For tests: a window-system event described without SDL's types. Injected, it
// joins the real event queue addressed to the game's window, and fPollEvents
// translates it exactly as it would one the window system sent.
struct TS_NATIVE_EVENT {
    enum KIND { KEY_DOWN, KEY_UP, MOUSE_MOTION, BUTTON_DOWN, BUTTON_UP, FOCUS_LOST, FOCUS_GAINED, WINDOW_CLOSE, QUIT };
    // Modifier keys held with a key event.
    enum MODIFIER : uint16_t { LEFT_SHIFT = 1, RIGHT_SHIFT = 2, LEFT_CTRL = 4, RIGHT_CTRL = 8, LEFT_ALT = 16, RIGHT_ALT = 32 };
    enum BUTTON { LEFT = 1, MIDDLE = 2, RIGHT = 3 };
    KIND kind = KEY_DOWN;
    // A key: what it means on the player's layout, by the window system's key name
    // ("A", "Left Alt", "F10", "Keypad 5", "Return", "-"), or for a character key
    // of any script the character it types; and which physical key was pressed, by
    // its name on a US layout.
    std::string key;
    char32_t character = 0;
    std::string physicalKey;
    uint16_t modifiers = 0;
    // The mouse: a place in the window's client area, or a button.
    TS_POINT position;
    int button = LEFT;
};

// For tests: what the window system shows of the game's window now.
struct TS_WINDOW_FACTS {
    enum CURSOR { CURSOR_UNKNOWN, CURSOR_ARROW, CURSOR_IMAGE };
    bool exists = false;
    std::string title;
    TS_POINT size, position, drawableSize;
    int frameLeft = 0, frameTop = 0, frameRight = 0, frameBottom = 0;
    bool resizable = false, bordered = false;
    // The cursor shown over the window: the system arrow or the game's own image as
    // this platform made them, or another one (the window system's first cursor).
    CURSOR cursor = CURSOR_UNKNOWN;
};

class TC_PLATFORM_DESKTOP : public TC_PLATFORM {
public:
    TC_PLATFORM_DESKTOP();
    uint32_t fNowMs() override;
    void fSleepMs(uint32_t milliseconds) override;
    void fSleepSeconds(double seconds) override;
    bool fWaitForEvents(double seconds) override;
    TS_POINT fScreenSize() override;
    void fWorkArea(TS_POINT& position, TS_POINT& size) override;
    bool fWindowMaximized() override;
    void fMessageBox(const std::string& text, const std::string& title) override;
    void fPollEvents(std::vector<TS_PLATFORM_EVENT>& out) override;
    bool fCreateWindow(const std::string& title, TS_POINT clientSize) override;
    void fPlaceWindow(bool fullscreen, TS_POINT clientSize, TS_POINT position) override;
    void fLeaveFullscreen() override;
    void fSetWindowFrame(bool border, bool resizable) override;
    void fWindowFrameExtents(int& left, int& top, int& right, int& bottom) override;
    void fSetWindowTitle(const std::string& title) override;
    TS_POINT fClientSize() override { return clientSize; }
    bool fScreenToClient(TS_POINT& point) override;
    bool fSetWindowIcon(const void* imageFile, size_t size) override;
    bool fSetImageCursor(const void* imageFile, size_t size, TS_POINT hotSpot) override;
    void fSetArrowCursor() override;
    std::unique_ptr<TC_RENDER_BACKEND> fCreateRenderBackend() override;

    // Connects to the desktop's display now. False, with the reason, when there is
    // none: SDL would otherwise fall back to a window nobody can see. A driver
    // without a display (offscreen, dummy) is taken only when SDL_VIDEODRIVER asks
    // for it.
    bool fOpenDisplay(std::string& reason);

    // Test hooks (TC_PLATFORM_DESKTOP_TESTING.cpp). False when there is no window
    // to address or a key name is not known.
    bool fInjectNativeEvent(const TS_NATIVE_EVENT& event);
    TS_WINDOW_FACTS fWindowFacts();

private:
    bool fVideoReady();
    // Asks the window system for the client area's size: SDL reports the size it
    // asked for, which a desktop without a window manager never gives.
    TS_POINT fQueryClientSize();
    // Reads the size again; a change is reported as a RESIZED event.
    void fRefreshClientSize(std::vector<TS_PLATFORM_EVENT>* out);
    // Moves a just placed window when its frame changes (framePending).
    void fFollowFrame();
    SDL_Window* window = nullptr;
    SDL_Cursor* imageCursor = nullptr;
    SDL_Cursor* arrowCursor = nullptr;
    bool videoFailed = false;
    std::string noDisplayReason;
    // The window manager's frame was waited for once (fWindowFrameExtents).
    bool frameAwaited = false;
    // Virtual keys whose press reached the engine and whose release has not yet.
    std::array<bool, 256> keysDelivered{};
    TS_POINT clientSize{0, 0};
    // A windowed placement is made with the frame known at that moment; the window
    // manager may frame the window only later, or change the frame when the window
    // becomes resizable (a sizing handle). For a short while after the placement
    // the outer window is moved on such a change so that its centre stays put.
    bool framePending = false;
    uint32_t placedAt = 0;
    TS_POINT pendingPosition, pendingFrame;
    // The event a wait took off the queue, kept for the next fPollEvents (an SDL_Event,
    // held as bytes so that this header stays free of SDL).
    alignas(8) unsigned char heldEvent[64];
    bool eventHeld = false;
    // The next event: the held one first, then the queue's.
    bool fTakeEvent(void* sdlEvent);
};

// Installs the desktop platform as the current one.
TC_PLATFORM_DESKTOP* fUseDesktopPlatform();

// Windows virtual-key number for an SDL key (layout-aware key code first, the key's
// position as fallback); 0 for keys the game has no number for.
int fVirtualKeyOfSdlKey(int32_t keyCode, int32_t scanCode);
// Whether a press is a system key message, which the game does not use: Alt itself,
// F10, and any key pressed while Alt (without Ctrl) is held.
bool fIsSystemKeyPress(int32_t keyCode, uint16_t modifiers);
// Whether a press is the desktop's shortcut for full screen: F11 (without Ctrl or
// Alt), or Enter with Alt (without Ctrl).
bool fIsFullscreenShortcut(int32_t keyCode, uint16_t modifiers);
// What the key types on the current layout without Shift; empty when nothing.
std::u16string fUnshiftedTextOfSdlKey(int32_t keyCode);

}  // namespace TVK
