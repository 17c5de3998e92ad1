#pragma once
// The platform layer: everything the engine needs from the operating system, behind
// one interface. Two implementations exist: the desktop one (real clock, SDL window,
// OpenGL) and the headless one (virtual clock, injected events) for tests.
// Nothing outside framework/PLATFORM includes SDL or GL headers.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/CORE/TS_MATH.h"

namespace TVK {

class TC_RENDER_BACKEND;

// A window-system event, already reduced to what the engine's message pump acts on.
struct TS_PLATFORM_EVENT {
    enum KIND {
        CLOSE,         // close request (window close button, SIGINT/SIGTERM)
        KEY_DOWN,      // code = Windows virtual-key number (mouse buttons 1, 2, 4);
                       // text = what the key types on the current layout, unshifted
        KEY_UP,
        MOUSE_MOVE,    // position = cursor in screen pixels
        FOCUS_LOST,
        FOCUS_GAINED,
        RESIZED,       // the window's client area changed size: position = its new size
        EXPOSED,       // the window's picture was lost (uncovered, remapped) and must be drawn again
        TEXT,          // typed = text that came without a key press of its own
                       // (an input method, a character composed after its key)
        TOGGLE_FULLSCREEN,  // the desktop's shortcut for full screen (F11, Alt+Enter):
                            // it reaches the game as a request, not as a key
    };
    KIND kind = CLOSE;
    int code = 0;
    TS_POINT position;
    std::u16string text;
    // What the key actually typed on the player's layout (Shift, AltGr and dead
    // keys applied); empty when it typed nothing.
    std::u16string typed;
};

class TC_PLATFORM {
public:
    virtual ~TC_PLATFORM() = default;

    // Millisecond clock truncated to 32 bits; it wraps like the original timer.
    virtual uint32_t fNowMs() = 0;
    virtual void fSleepMs(uint32_t milliseconds) = 0;
    // Sleeps for a time given to the precision the system offers (well below a
    // millisecond on Linux); never returns at once for a positive time.
    virtual void fSleepSeconds(double seconds) = 0;
    // Sleeps until a window-system event is pending or the time has passed, whichever
    // comes first; true when an event is waiting for fPollEvents. Without a window to
    // wait on it sleeps the whole time.
    virtual bool fWaitForEvents(double seconds) {
        fSleepSeconds(seconds);
        return false;
    }
    // Size of the primary screen in pixels.
    virtual TS_POINT fScreenSize() = 0;
    // The part of the primary screen windows may cover (the desktop's panels and
    // docks left out), in screen pixels: the whole screen unless told otherwise.
    virtual void fWorkArea(TS_POINT& position, TS_POINT& size) {
        position = {0, 0};
        size = fScreenSize();
    }
    // A blocking message box on the desktop; a log line when headless or when the
    // environment variable PINVALE_NO_DIALOGS is set (tests never block on a dialog).
    virtual void fMessageBox(const std::string& text, const std::string& title) = 0;
    // Takes every pending window-system event, oldest first.
    virtual void fPollEvents(std::vector<TS_PLATFORM_EVENT>& out) = 0;
    // Creates the game window with the given client size; false when there is none.
    virtual bool fCreateWindow(const std::string& title, TS_POINT clientSize) { return false; }
    // Windowed: a fixed client size, the outer window (frame included) with its
    // top-left corner at position (screen pixels), with caption and minimise box. Full screen: the window covers the
    // whole desktop at its own resolution (clientSize and position are not used).
    virtual void fPlaceWindow(bool fullscreen, TS_POINT clientSize, TS_POINT position) {}
    // Takes a full-screen window back to a window where it is, so that the frame,
    // caption and sizing it gets as a window can be read and set before it is placed.
    virtual void fLeaveFullscreen() {}
    // The size the window's client area really has, in pixels, which is not always
    // the size asked for: a window manager may refuse full screen or settle it later
    // (which then arrives as an event). 0 x 0 when unknown.
    virtual TS_POINT fClientSize() { return {0, 0}; }
    // The window manager's frame around the client area: left, top, right, bottom
    // (all 0 without a frame or a window).
    virtual void fWindowFrameExtents(int& left, int& top, int& right, int& bottom) { left = top = right = bottom = 0; }
    // Caption on or off, sizing frame on or off (windowed mode).
    virtual void fSetWindowFrame(bool border, bool resizable) {}
    // Whether the player has maximised the window (its size is then the desktop's
    // choice, not one to remember).
    virtual bool fWindowMaximized() { return false; }
    virtual void fSetWindowTitle(const std::string& title) {}
    // Screen pixels to the window's client pixels; false when there is no window to
    // convert against (the point is then left as it was).
    virtual bool fScreenToClient(TS_POINT& point) { return true; }
    // The window icon from an image file's bytes (PNG); false when it does not decode.
    virtual bool fSetWindowIcon(const void* imageFile, size_t size) { return false; }
    // The game's own cursor from an image file's bytes, shown from now on; false when
    // it does not decode (the cursor then stays as it was).
    virtual bool fSetImageCursor(const void* imageFile, size_t size, TS_POINT hotSpot) { return false; }
    // Back to the system arrow.
    virtual void fSetArrowCursor() {}
    // The drawing backend for the render device: OpenGL on the window on the desktop,
    // a recording one when headless. None when drawing is impossible.
    virtual std::unique_ptr<TC_RENDER_BACKEND> fCreateRenderBackend();

    // Opens a file with the desktop's default application (xdg-open), without a
    // shell and without waiting. False when it could not be started.
    virtual bool fShellOpen(const std::string& path);
    // The user's documents folder (XDG), or none.
    virtual std::optional<std::string> fDocumentsFolder();
    // The user's data folder (XDG_DATA_HOME, else ~/.local/share), or none.
    virtual std::optional<std::string> fDataHomeFolder();
    // The user's home folder (HOME), or none.
    virtual std::optional<std::string> fHomeFolder();
};

// The platform in use. Defaults to the headless one until the executable installs
// the desktop platform, so that tests and tools never open a window by accident.
TC_PLATFORM* fPlatform();
// Installs a platform (not owned: platforms live until the process ends).
void fSetPlatform(TC_PLATFORM* platform);

// The folder the running executable lies in (from /proc/self/exe, links resolved),
// without a trailing "/"; none when the system does not tell.
std::optional<std::string> fExecutableFolder();
// The name the desktop knows the game by (its desktop entry's name without
// ".desktop"). Given before the first window: the desktop platform hands it to the
// window system as the window's class / application id, so the running window gets
// the entry's icon and name. Empty: the window system's default (the program name).
void fSetApplicationId(const std::string& id);
const std::string& fApplicationId();
// True when dialogs must be replaced by log lines (PINVALE_NO_DIALOGS set).
bool fDialogsSuppressed();
// The XDG documents folder from an environment and a home folder: XDG_DOCUMENTS_DIR,
// then the user-dirs file below XDG_CONFIG_HOME or ~/.config, then home + "/Documents".
// Separated from the environment so tests can feed it.
std::optional<std::string> fResolveDocumentsFolder(const char* xdgDocumentsDir, const char* xdgConfigHome,
                                                   const char* home);
// The XDG data folder from an environment: XDG_DATA_HOME when it is an absolute path
// (relative values are ignored, as the XDG rules say), else home + "/.local/share".
std::optional<std::string> fResolveDataHomeFolder(const char* xdgDataHome, const char* home);
// Starts a program with arguments without a shell (posix_spawnp); the child is not
// waited for. False when it could not be started.
bool fSpawnDetached(const std::vector<std::string>& arguments);

}  // namespace TVK
