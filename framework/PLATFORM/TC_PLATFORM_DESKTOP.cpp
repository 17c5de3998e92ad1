#include "framework/PLATFORM/TC_PLATFORM_DESKTOP.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "framework/PLATFORM/TC_IMAGE_DECODER.h"
#include "framework/PLATFORM/TC_RENDER_BACKEND_GL.h"
#include "framework/CORE/TC_KEYS.h"
#include "framework/CORE/TC_LOG.h"

namespace TVK {
namespace {
std::atomic<bool> closeSignalled{false};

void onTerminationSignal(int) { closeSignalled.store(true); }

#if defined(SDL_VIDEO_DRIVER_X11)
// Whether a window manager runs on the window's X display: one that follows the
// desktop conventions names its check window on the root window. (True when that
// cannot be told, as on other video drivers.)
bool fWindowManagerRuns(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    // SDL loads the X library itself; take the calls needed from it.
    using INTERN_ATOM = Atom (*)(Display*, const char*, Bool);
    using GET_PROPERTY = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                                 unsigned long*, unsigned char**);
    using FREE = int (*)(void*);
    static void* library = SDL_LoadObject("libX11.so.6");
    static auto internAtom = library ? reinterpret_cast<INTERN_ATOM>(SDL_LoadFunction(library, "XInternAtom")) : nullptr;
    static auto getProperty =
        library ? reinterpret_cast<GET_PROPERTY>(SDL_LoadFunction(library, "XGetWindowProperty")) : nullptr;
    static auto release = library ? reinterpret_cast<FREE>(SDL_LoadFunction(library, "XFree")) : nullptr;
    if (!internAtom || !getProperty || !release) return true;
    Display* display = info.info.x11.display;
    const Atom check = internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    const int status =
        getProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format, &items, &left, &data);
    if (data) release(data);
    return status == Success && type == XA_WINDOW && format == 32 && items == 1;
}
#else
bool fWindowManagerRuns(SDL_Window*) { return true; }
#endif

// A surface over decoded RGBA pixels (the pixels must outlive it).
SDL_Surface* fSurfaceOf(std::vector<uint8_t>& rgba, int width, int height) {
    return SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
}
}  // namespace

int fVirtualKeyOfSdlKey(int32_t key, int32_t scan) {
    if (key >= 'a' && key <= 'z') return int(key - 'a' + 'A');
    if (key >= '0' && key <= '9') return int(key);
    switch (key) {
        case SDLK_BACKSPACE: return KEY::BACKSPACE;
        case SDLK_TAB: return KEY::TAB;
        case SDLK_RETURN: case SDLK_KP_ENTER: return KEY::ENTER;
        case SDLK_LSHIFT: case SDLK_RSHIFT: return KEY::SHIFT;
        case SDLK_LCTRL: case SDLK_RCTRL: return KEY::CTRL;
        case SDLK_LALT: case SDLK_RALT: return KEY::ALT;
        case SDLK_PAUSE: return KEY::PAUSE;
        case SDLK_CAPSLOCK: return KEY::CAPS_LOCK;
        case SDLK_ESCAPE: return KEY::ESCAPE;
        case SDLK_SPACE: return KEY::SPACE;
        case SDLK_PAGEUP: return KEY::PAGE_UP;
        case SDLK_PAGEDOWN: return KEY::PAGE_DOWN;
        case SDLK_END: return KEY::END;
        case SDLK_HOME: return KEY::HOME;
        case SDLK_LEFT: return KEY::LEFT;
        case SDLK_UP: return KEY::UP;
        case SDLK_RIGHT: return KEY::RIGHT;
        case SDLK_DOWN: return KEY::DOWN;
        case SDLK_INSERT: return KEY::INSERT;
        case SDLK_DELETE: return KEY::DEL;
        case SDLK_KP_0: return KEY::NUMPAD_0;
        case SDLK_KP_1: return KEY::NUMPAD_0 + 1;
        case SDLK_KP_2: return KEY::NUMPAD_0 + 2;
        case SDLK_KP_3: return KEY::NUMPAD_0 + 3;
        case SDLK_KP_4: return KEY::NUMPAD_0 + 4;
        case SDLK_KP_5: return KEY::NUMPAD_0 + 5;
        case SDLK_KP_6: return KEY::NUMPAD_0 + 6;
        case SDLK_KP_7: return KEY::NUMPAD_0 + 7;
        case SDLK_KP_8: return KEY::NUMPAD_0 + 8;
        case SDLK_KP_9: return KEY::NUMPAD_0 + 9;
        case SDLK_KP_MULTIPLY: return KEY::NUMPAD_MULTIPLY;
        case SDLK_KP_PLUS: return KEY::NUMPAD_PLUS;
        case SDLK_KP_MINUS: return KEY::NUMPAD_MINUS;
        case SDLK_KP_PERIOD: return KEY::NUMPAD_PERIOD;
        case SDLK_KP_DIVIDE: return KEY::NUMPAD_DIVIDE;
        case SDLK_F1: return KEY::F1;
        case SDLK_F2: return KEY::F1 + 1;
        case SDLK_F3: return KEY::F1 + 2;
        case SDLK_F4: return KEY::F1 + 3;
        case SDLK_F5: return KEY::F1 + 4;
        case SDLK_F6: return KEY::F1 + 5;
        case SDLK_F7: return KEY::F1 + 6;
        case SDLK_F8: return KEY::F1 + 7;
        case SDLK_F9: return KEY::F1 + 8;
        case SDLK_F10: return KEY::F10;
        case SDLK_F11: return KEY::F11;
        case SDLK_F12: return KEY::F12;
        case SDLK_SEMICOLON: return KEY::SEMICOLON;
        case SDLK_EQUALS: return KEY::EQUALS;
        case SDLK_COMMA: return KEY::COMMA;
        case SDLK_MINUS: return KEY::MINUS;
        case SDLK_PERIOD: return KEY::PERIOD;
        case SDLK_SLASH: return KEY::SLASH;
        case SDLK_BACKQUOTE: return KEY::BACKQUOTE;
        case SDLK_LEFTBRACKET: return KEY::LEFT_BRACKET;
        case SDLK_BACKSLASH: return KEY::BACKSLASH;
        case SDLK_RIGHTBRACKET: return KEY::RIGHT_BRACKET;
        case SDLK_QUOTE: return KEY::QUOTE;
        default: break;
    }
    // Layouts whose keys type other letters (Cyrillic, Greek...) keep the key
    // numbers of the key's position, as the system's own virtual keys do.
    if (scan >= SDL_SCANCODE_A && scan <= SDL_SCANCODE_Z) return int(scan - SDL_SCANCODE_A + 'A');
    if (scan >= SDL_SCANCODE_1 && scan <= SDL_SCANCODE_9) return int(scan - SDL_SCANCODE_1 + '1');
    if (scan == SDL_SCANCODE_0) return '0';
    switch (scan) {
        case SDL_SCANCODE_SEMICOLON: return KEY::SEMICOLON;
        case SDL_SCANCODE_EQUALS: return KEY::EQUALS;
        case SDL_SCANCODE_COMMA: return KEY::COMMA;
        case SDL_SCANCODE_MINUS: return KEY::MINUS;
        case SDL_SCANCODE_PERIOD: return KEY::PERIOD;
        case SDL_SCANCODE_SLASH: return KEY::SLASH;
        case SDL_SCANCODE_GRAVE: return KEY::BACKQUOTE;
        case SDL_SCANCODE_LEFTBRACKET: return KEY::LEFT_BRACKET;
        case SDL_SCANCODE_BACKSLASH: return KEY::BACKSLASH;
        case SDL_SCANCODE_RIGHTBRACKET: return KEY::RIGHT_BRACKET;
        case SDL_SCANCODE_APOSTROPHE: return KEY::QUOTE;
        default: return 0;
    }
}

bool fIsSystemKeyPress(int32_t key, uint16_t modifiers) {
    if (key == SDLK_F10 || key == SDLK_LALT || key == SDLK_RALT) return true;
    // Ctrl with Alt is how some desktops type AltGr characters: those are ordinary keys.
    return (modifiers & KMOD_ALT) != 0 && (modifiers & KMOD_CTRL) == 0;
}

bool fIsFullscreenShortcut(int32_t key, uint16_t modifiers) {
    if (modifiers & KMOD_CTRL) return false;
    if (key == SDLK_F11) return (modifiers & (KMOD_ALT | KMOD_GUI)) == 0;
    return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT) != 0;
}

std::u16string fUnshiftedTextOfSdlKey(int32_t key) {
    // Characters typed by keys carry their code point as the key code.
    if ((key & SDLK_SCANCODE_MASK) == 0 && key >= 32 && key != 127 && key < 0x10000)
        return std::u16string(1, char16_t(key));
    switch (key) {
        case SDLK_KP_0: return u"0";
        case SDLK_KP_1: return u"1";
        case SDLK_KP_2: return u"2";
        case SDLK_KP_3: return u"3";
        case SDLK_KP_4: return u"4";
        case SDLK_KP_5: return u"5";
        case SDLK_KP_6: return u"6";
        case SDLK_KP_7: return u"7";
        case SDLK_KP_8: return u"8";
        case SDLK_KP_9: return u"9";
        case SDLK_KP_MULTIPLY: return u"*";
        case SDLK_KP_PLUS: return u"+";
        case SDLK_KP_MINUS: return u"-";
        case SDLK_KP_PERIOD: return u".";
        case SDLK_KP_DIVIDE: return u"/";
        case SDLK_TAB: return u"\t";
        case SDLK_ESCAPE: return u"\x1b";
        default: return {};
    }
}

// Characters outside the basic multilingual plane have no glyph in the game's
// fonts and are left out.
std::u16string fUtf16OfUtf8(const char* text) {
    std::u16string out;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    for (size_t i = 0; bytes[i];) {
        unsigned char c = bytes[i];
        uint32_t code = c;
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra) code = c & (0x3F >> extra);
        ++i;
        for (int k = 0; k < extra && bytes[i]; ++k, ++i) code = (code << 6) | (bytes[i] & 0x3F);
        if (code < 0x10000) out.push_back(char16_t(code));
    }
    return out;
}

TC_PLATFORM_DESKTOP::TC_PLATFORM_DESKTOP() {
    // Until a window exists, SIGINT and SIGTERM are the way to ask the game to close.
    // SDL keeps handlers it finds installed, so they stay ours afterwards as well.
    std::signal(SIGINT, onTerminationSignal);
    std::signal(SIGTERM, onTerminationSignal);
}

bool TC_PLATFORM_DESKTOP::fVideoReady() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (videoFailed) return false;
    // The window's class (X11) and application id (Wayland) are read once, when the
    // video subsystem starts. SDL 2 reads them from the environment in some versions
    // and as hints in others, so both are given; a value the user set is kept.
    if (!fApplicationId().empty()) {
        setenv("SDL_VIDEO_X11_WMCLASS", fApplicationId().c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", fApplicationId().c_str(), 0);
        SDL_SetHint("SDL_VIDEO_X11_WMCLASS", std::getenv("SDL_VIDEO_X11_WMCLASS"));
        SDL_SetHint("SDL_VIDEO_WAYLAND_WMCLASS", std::getenv("SDL_VIDEO_WAYLAND_WMCLASS"));
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        videoFailed = true;
        noDisplayReason = SDL_GetError();
        fLog(std::string("SDL video: ") + noDisplayReason);
        return false;
    }
    // With no display SDL goes on to its offscreen driver, and the game would play
    // on in a window that nobody sees.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoFailed = true;
        const char* x11 = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if ((!x11 || !*x11) && (!wayland || !*wayland))
            noDisplayReason = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        else
            noDisplayReason = std::string("no display: cannot connect to ") +
                              (x11 && *x11 ? std::string("DISPLAY=") + x11 : std::string("WAYLAND_DISPLAY=") + wayland);
        fLog("SDL video: " + noDisplayReason);
        return false;
    }
    return true;
}

bool TC_PLATFORM_DESKTOP::fOpenDisplay(std::string& reason) {
    if (fVideoReady()) return true;
    reason = noDisplayReason.empty() ? std::string("no display") : noDisplayReason;
    return false;
}

uint32_t TC_PLATFORM_DESKTOP::fNowMs() {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<uint32_t>(static_cast<uint64_t>(ms));  // wraps at 2^32 like the original timer
}

void TC_PLATFORM_DESKTOP::fSleepMs(uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void TC_PLATFORM_DESKTOP::fSleepSeconds(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool TC_PLATFORM_DESKTOP::fWaitForEvents(double seconds) {
    if (closeSignalled.load() || eventHeld) return true;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !window) {
        fSleepSeconds(seconds);
        return false;
    }
    // SDL waits on the display connection itself: no polling while nothing happens.
    // A signal does not wake it, so the caller keeps its waits short.
    const int ms = std::max(1, int(std::ceil(seconds * 1000.0)));
    SDL_Event sdl;
    if (SDL_WaitEventTimeout(&sdl, ms) != 1) return closeSignalled.load();
    static_assert(sizeof(SDL_Event) <= sizeof(heldEvent), "an SDL event fits the held bytes");
    std::memcpy(heldEvent, &sdl, sizeof(sdl));
    eventHeld = true;
    return true;
}

bool TC_PLATFORM_DESKTOP::fTakeEvent(void* sdlEvent) {
    if (eventHeld) {
        std::memcpy(sdlEvent, heldEvent, sizeof(SDL_Event));
        eventHeld = false;
        return true;
    }
    return SDL_PollEvent(static_cast<SDL_Event*>(sdlEvent)) == 1;
}

TS_POINT TC_PLATFORM_DESKTOP::fScreenSize() {
    SDL_DisplayMode mode;
    if (fVideoReady() && SDL_GetDesktopDisplayMode(0, &mode) == 0) return {mode.w, mode.h};
    return {1024, 768};
}

void TC_PLATFORM_DESKTOP::fWorkArea(TS_POINT& position, TS_POINT& size) {
    // The usable bounds are the window manager's work area (_NET_WORKAREA on X11):
    // the screen without its panels and docks.
    SDL_Rect area;
    if (fVideoReady() && SDL_GetDisplayUsableBounds(0, &area) == 0 && area.w > 0 && area.h > 0) {
        position = {area.x, area.y};
        size = {area.w, area.h};
        return;
    }
    TC_PLATFORM::fWorkArea(position, size);
}

bool TC_PLATFORM_DESKTOP::fWindowMaximized() {
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) != 0;
}

void TC_PLATFORM_DESKTOP::fMessageBox(const std::string& text, const std::string& title) {
    const char* display = std::getenv("DISPLAY");
    if (fDialogsSuppressed() || !display || !*display) {
        fLog("MessageBox [" + title + "] " + text);
        return;
    }
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), window) != 0)
        fLog("MessageBox [" + title + "] " + text);
}

bool TC_PLATFORM_DESKTOP::fCreateWindow(const std::string& title, TS_POINT clientSize) {
    if (window) {
        // The process has one window: starting it again gives it the new caption and size.
        SDL_SetWindowTitle(window, title.c_str());
        SDL_SetWindowSize(window, clientSize.x, clientSize.y);
        return true;
    }
    if (!fVideoReady()) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // Made hidden and shown once placed (fPlaceWindow): a window manager then maps it
    // where and as large as asked, while moving a window already shown makes SDL
    // wait up to a tenth of a second for the manager to follow.
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, clientSize.x,
                              clientSize.y, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        fLog(std::string("SDL_CreateWindow: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowResizable(window, SDL_FALSE);
    // The size it has now: a hidden window gets no event that would report it.
    this->clientSize = fQueryClientSize();
    return true;
}

TS_POINT TC_PLATFORM_DESKTOP::fQueryClientSize() {
    if (!window) return {0, 0};
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
#if defined(SDL_VIDEO_DRIVER_X11)
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        // SDL loads the X library itself; take the one call needed from it.
        using GET_ATTRIBUTES = int (*)(Display*, Window, XWindowAttributes*);
        static GET_ATTRIBUTES getAttributes = [] {
            void* library = SDL_LoadObject("libX11.so.6");
            return library ? reinterpret_cast<GET_ATTRIBUTES>(SDL_LoadFunction(library, "XGetWindowAttributes"))
                           : nullptr;
        }();
        XWindowAttributes attributes;
        if (getAttributes && getAttributes(info.info.x11.display, info.info.x11.window, &attributes))
            return {attributes.width, attributes.height};
    }
#endif
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    return {width, height};
}

void TC_PLATFORM_DESKTOP::fRefreshClientSize(std::vector<TS_PLATFORM_EVENT>* out) {
    TS_POINT size = fQueryClientSize();
    if (size == clientSize) return;
    clientSize = size;
    if (!out) return;
    TS_PLATFORM_EVENT event;
    event.kind = TS_PLATFORM_EVENT::RESIZED;
    event.position = size;
    out->push_back(event);
}

void TC_PLATFORM_DESKTOP::fPlaceWindow(bool fullscreen, TS_POINT clientSize, TS_POINT position) {
    if (!window) return;
    if (fullscreen) {
        // The desktop keeps its resolution; the render device scales the game onto it.
        // Only a window manager acts on the request (SDL waits a tenth of a second for
        // it): on a bare X session the window covers the screen by itself, and the
        // windowed placement below puts it back.
        if (fWindowManagerRuns(window)) {
            SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
            SDL_Rect screen{0, 0, 0, 0};
            int index = SDL_GetWindowDisplayIndex(window);
            if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &screen) == 0 && screen.w > 0 && screen.h > 0) {
                SDL_SetWindowPosition(window, screen.x, screen.y);
                SDL_SetWindowSize(window, screen.w, screen.h);
            }
        }
    } else {
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowSize(window, clientSize.x, clientSize.y);
        // SDL places the client area; the position asked for is the outer window's.
        int left = 0, top = 0, right = 0, bottom = 0;
        fWindowFrameExtents(left, top, right, bottom);
        SDL_SetWindowPosition(window, position.x + left, position.y + top);
        pendingPosition = position;
        pendingFrame = {left + right, top + bottom};
        framePending = true;
        placedAt = SDL_GetTicks();
    }
    SDL_ShowWindow(window);
    // What the window has now; a window manager may still change it, which the
    // event that follows reports.
    fRefreshClientSize(nullptr);
}

void TC_PLATFORM_DESKTOP::fFollowFrame() {
    // Two seconds cover a window manager on a busy machine; later frame changes are
    // the player's doing (a maximised or moved window stays where it is).
    const Uint32 flags = SDL_GetWindowFlags(window);
    if (SDL_GetTicks() - placedAt > 2000 || (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN))) {
        framePending = false;
        return;
    }
    int left = 0, top = 0, right = 0, bottom = 0;
    fWindowFrameExtents(left, top, right, bottom);
    const TS_POINT frame(left + right, top + bottom);
    if (frame == TS_POINT(0, 0) || frame == pendingFrame) return;
    // The outer window grew or shrank by the difference: keep its centre where it
    // was asked to be (not above the work area), and the client area inside the frame.
    TS_POINT areaPosition, area;
    fWorkArea(areaPosition, area);
    TS_POINT outer = pendingPosition + pendingFrame / 2 - frame / 2;
    outer = {std::max(outer.x, areaPosition.x), std::max(outer.y, areaPosition.y)};
    SDL_SetWindowPosition(window, outer.x + left, outer.y + top);
    pendingPosition = outer;
    pendingFrame = frame;
}

void TC_PLATFORM_DESKTOP::fLeaveFullscreen() {
    // A full-screen window has no frame (its extents read 0), and SDL ignores caption
    // and sizing changes made to it: a window placed from the frame read then would
    // be centred as if it had none.
    if (window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN)) SDL_SetWindowFullscreen(window, 0);
}

void TC_PLATFORM_DESKTOP::fSetWindowFrame(bool border, bool resizable) {
    if (!window) return;
    SDL_SetWindowBordered(window, border ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowResizable(window, resizable ? SDL_TRUE : SDL_FALSE);
}

void TC_PLATFORM_DESKTOP::fWindowFrameExtents(int& left, int& top, int& right, int& bottom) {
    left = top = right = bottom = 0;
    if (!window) return;
    auto known = [&] {
        if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) left = top = right = bottom = 0;
        return left != 0 || top != 0 || right != 0 || bottom != 0;
    };
    if (known() || frameAwaited) return;
    // A window manager frames a window a moment after it is first shown, and the
    // frame counts when a window's size is chosen to fit the desktop: the frame is
    // waited for once (a few milliseconds) rather than guessed. Other events that
    // come meanwhile stay queued.
    const Uint32 flags = SDL_GetWindowFlags(window);
    if (!(flags & SDL_WINDOW_SHOWN) || (flags & (SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN)) ||
        !fWindowManagerRuns(window))
        return;
    frameAwaited = true;
    const Uint32 started = SDL_GetTicks();
    do {
        SDL_PumpEvents();
        if (known()) return;
        SDL_Delay(1);
    } while (SDL_GetTicks() - started < 250);
}

void TC_PLATFORM_DESKTOP::fSetWindowTitle(const std::string& title) {
    if (window) SDL_SetWindowTitle(window, title.c_str());
}

bool TC_PLATFORM_DESKTOP::fScreenToClient(TS_POINT& point) {
    if (!window) return false;
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    point -= TS_POINT(x, y);
    return true;
}

bool TC_PLATFORM_DESKTOP::fSetWindowIcon(const void* imageFile, size_t size) {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    if (!window || !fDecodeImage(imageFile, size, rgba, width, height)) return false;
    SDL_Surface* surface = fSurfaceOf(rgba, width, height);
    if (!surface) return false;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
    return true;
}

bool TC_PLATFORM_DESKTOP::fSetImageCursor(const void* imageFile, size_t size, TS_POINT hotSpot) {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    if (!fVideoReady() || !fDecodeImage(imageFile, size, rgba, width, height)) return false;
    SDL_Surface* surface = fSurfaceOf(rgba, width, height);
    if (!surface) return false;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hotSpot.x, hotSpot.y);
    SDL_FreeSurface(surface);
    if (!cursor) return false;
    SDL_SetCursor(cursor);
    if (imageCursor) SDL_FreeCursor(imageCursor);
    imageCursor = cursor;
    return true;
}

void TC_PLATFORM_DESKTOP::fSetArrowCursor() {
    if (!fVideoReady()) return;
    if (!arrowCursor) arrowCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    if (arrowCursor) SDL_SetCursor(arrowCursor);
}

std::unique_ptr<TC_RENDER_BACKEND> TC_PLATFORM_DESKTOP::fCreateRenderBackend() {
    if (!window) return nullptr;
    return std::make_unique<TC_RENDER_BACKEND_GL>(window, [this] { return clientSize; });
}

void TC_PLATFORM_DESKTOP::fPollEvents(std::vector<TS_PLATFORM_EVENT>& out) {
    if (closeSignalled.exchange(false)) {
        TS_PLATFORM_EVENT event;
        event.kind = TS_PLATFORM_EVENT::CLOSE;
        out.push_back(event);
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Event sdl;
    while (fTakeEvent(&sdl)) {
        TS_PLATFORM_EVENT event;
        switch (sdl.type) {
            case SDL_QUIT:
                // Closing the last window arrives as quit (after its own window
                // event, which is ignored so that one request fires one close).
                event.kind = TS_PLATFORM_EVENT::CLOSE;
                out.push_back(event);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (sdl.type == SDL_KEYDOWN && fIsFullscreenShortcut(sdl.key.keysym.sym, sdl.key.keysym.mod)) {
                    // One switch per press: a held key's repeats ask nothing more.
                    if (!sdl.key.repeat) {
                        event.kind = TS_PLATFORM_EVENT::TOGGLE_FULLSCREEN;
                        out.push_back(event);
                    }
                    break;
                }
                int code = fVirtualKeyOfSdlKey(sdl.key.keysym.sym, sdl.key.keysym.scancode);
                if (code == 0) break;
                if (sdl.type == SDL_KEYDOWN) {
                    // Keys sent with Alt, Alt itself and F10 belong to the desktop
                    // (Alt+F4, Alt+Tab, menus): the game does not use them.
                    if (fIsSystemKeyPress(sdl.key.keysym.sym, sdl.key.keysym.mod)) break;
                    keysDelivered[size_t(code)] = true;
                } else {
                    // A release follows its press: a key pressed before Alt still comes
                    // up, and one pressed with Alt does not come up alone.
                    if (!keysDelivered[size_t(code)]) break;
                    keysDelivered[size_t(code)] = false;
                }
                event.kind = sdl.type == SDL_KEYDOWN ? TS_PLATFORM_EVENT::KEY_DOWN : TS_PLATFORM_EVENT::KEY_UP;
                event.code = code;
                if (sdl.type == SDL_KEYDOWN) event.text = fUnshiftedTextOfSdlKey(sdl.key.keysym.sym);
                out.push_back(event);
                break;
            }
            case SDL_TEXTINPUT: {
                // The text of a key press follows its key event: it belongs to it.
                // Text with no key of its own (an input method) comes alone.
                std::u16string typed = fUtf16OfUtf8(sdl.text.text);
                if (typed.empty()) break;
                if (!out.empty() && out.back().kind == TS_PLATFORM_EVENT::KEY_DOWN && out.back().typed.empty() &&
                    out.back().code > 4) {
                    out.back().typed = typed;
                } else {
                    event.kind = TS_PLATFORM_EVENT::TEXT;
                    event.typed = typed;
                    out.push_back(event);
                }
                break;
            }
            case SDL_MOUSEMOTION: {
                // Screen pixels, as the window's conversion expects them.
                int x = 0, y = 0;
                if (SDL_Window* from = SDL_GetWindowFromID(sdl.motion.windowID)) SDL_GetWindowPosition(from, &x, &y);
                event.kind = TS_PLATFORM_EVENT::MOUSE_MOVE;
                event.position = {sdl.motion.x + x, sdl.motion.y + y};
                out.push_back(event);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                int code = sdl.button.button == SDL_BUTTON_LEFT     ? KEY::LEFT_BUTTON
                           : sdl.button.button == SDL_BUTTON_RIGHT  ? KEY::RIGHT_BUTTON
                           : sdl.button.button == SDL_BUTTON_MIDDLE ? KEY::MIDDLE_BUTTON
                                                                    : 0;
                if (code == 0) break;
                event.kind = sdl.type == SDL_MOUSEBUTTONDOWN ? TS_PLATFORM_EVENT::KEY_DOWN : TS_PLATFORM_EVENT::KEY_UP;
                event.code = code;
                out.push_back(event);
                break;
            }
            case SDL_WINDOWEVENT:
                if (framePending) fFollowFrame();
                // Size changes arrive as configure and expose events; SDL's own size
                // events are not enough, since SDL announces full screen whether or
                // not the window got it.
                fRefreshClientSize(&out);
                if (sdl.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    event.kind = TS_PLATFORM_EVENT::EXPOSED;
                    out.push_back(event);
                } else if (sdl.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    event.kind = TS_PLATFORM_EVENT::FOCUS_GAINED;
                    out.push_back(event);
                } else if (sdl.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    event.kind = TS_PLATFORM_EVENT::FOCUS_LOST;
                    out.push_back(event);
                }
                break;
            default:
                break;
        }
    }
}

TC_PLATFORM_DESKTOP* fUseDesktopPlatform() {
    static TC_PLATFORM_DESKTOP* desktop = new TC_PLATFORM_DESKTOP;
    fSetPlatform(desktop);
    return desktop;
}

}  // namespace TVK
