// The desktop platform's test hooks: native events pushed into SDL's own queue and
// the window's state read back, so tests outside this folder need no SDL header.
#include <SDL.h>

#include "framework/PLATFORM/TC_PLATFORM_DESKTOP.h"

namespace TVK {

namespace {
// Each of our modifier bits that is set adds SDL's matching side-specific flag; other bits are
// dropped. For example LEFT_SHIFT|RIGHT_CTRL (9) gives KMOD_LSHIFT|KMOD_RCTRL.
Uint16 sdlModifiers(uint16_t modifiers) {
    const struct {
        uint16_t ours;
        Uint16 sdl;
    } table[] = {{TS_NATIVE_EVENT::LEFT_SHIFT, KMOD_LSHIFT}, {TS_NATIVE_EVENT::RIGHT_SHIFT, KMOD_RSHIFT},
                 {TS_NATIVE_EVENT::LEFT_CTRL, KMOD_LCTRL},   {TS_NATIVE_EVENT::RIGHT_CTRL, KMOD_RCTRL},
                 {TS_NATIVE_EVENT::LEFT_ALT, KMOD_LALT},     {TS_NATIVE_EVENT::RIGHT_ALT, KMOD_RALT}};
    Uint16 out = KMOD_NONE;
    for (const auto& entry : table)
        if (modifiers & entry.ours) out |= entry.sdl;
    return out;
}

// Any number other than MIDDLE or RIGHT, unknown ones included, becomes the left button.
Uint8 sdlButton(int button) {
    return button == TS_NATIVE_EVENT::MIDDLE ? SDL_BUTTON_MIDDLE
           : button == TS_NATIVE_EVENT::RIGHT ? SDL_BUTTON_RIGHT
                                              : SDL_BUTTON_LEFT;
}
}  // namespace

// Builds one SDL event from the description and pushes it onto SDL's queue, where fPollEvents
// takes it as it would a real one. Nothing is pushed when there is no window or a key name does
// not resolve.
bool TC_PLATFORM_DESKTOP::fInjectNativeEvent(const TS_NATIVE_EVENT& native) {
    if (!window) return false;
    const Uint32 id = SDL_GetWindowID(window);
    // Zero-filled, so every field not set below (timestamp, repeat, mouse button state, relative
    // motion) is 0.
    SDL_Event event{};
    switch (native.kind) {
        case TS_NATIVE_EVENT::KEY_DOWN:
        case TS_NATIVE_EVENT::KEY_UP: {
            // A character's key code is the character itself, whatever the script.
            const SDL_Keycode key = native.character != 0 ? static_cast<SDL_Keycode>(native.character)
                                                          : SDL_GetKeyFromName(native.key.c_str());
            const SDL_Scancode physical = SDL_GetScancodeFromName(native.physicalKey.c_str());
            // Both the key's meaning and its physical key must resolve; an unresolved name aborts
            // before anything is queued.
            if (key == SDLK_UNKNOWN || physical == SDL_SCANCODE_UNKNOWN) return false;
            event.type = native.kind == TS_NATIVE_EVENT::KEY_DOWN ? SDL_KEYDOWN : SDL_KEYUP;
            event.key.windowID = id;
            event.key.state = native.kind == TS_NATIVE_EVENT::KEY_DOWN ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.sym = key;
            event.key.keysym.scancode = physical;
            event.key.keysym.mod = sdlModifiers(native.modifiers);
            break;
        }
        case TS_NATIVE_EVENT::MOUSE_MOTION:
            // Only the position is set; relative motion and held-button state stay 0.
            event.type = SDL_MOUSEMOTION;
            event.motion.windowID = id;
            event.motion.x = native.position.x;
            event.motion.y = native.position.y;
            break;
        case TS_NATIVE_EVENT::BUTTON_DOWN:
        case TS_NATIVE_EVENT::BUTTON_UP:
            // Button events carry no position: x and y stay 0.
            event.type = native.kind == TS_NATIVE_EVENT::BUTTON_DOWN ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            event.button.windowID = id;
            event.button.button = sdlButton(native.button);
            event.button.state = native.kind == TS_NATIVE_EVENT::BUTTON_DOWN ? SDL_PRESSED : SDL_RELEASED;
            break;
        case TS_NATIVE_EVENT::FOCUS_LOST:
        case TS_NATIVE_EVENT::FOCUS_GAINED:
        case TS_NATIVE_EVENT::WINDOW_CLOSE:
            // Focus and close are window events addressed to the game's window; QUIT below is an
            // application event with no window id.
            event.type = SDL_WINDOWEVENT;
            event.window.windowID = id;
            event.window.event = native.kind == TS_NATIVE_EVENT::FOCUS_LOST    ? SDL_WINDOWEVENT_FOCUS_LOST
                                 : native.kind == TS_NATIVE_EVENT::FOCUS_GAINED ? SDL_WINDOWEVENT_FOCUS_GAINED
                                                                                : SDL_WINDOWEVENT_CLOSE;
            break;
        case TS_NATIVE_EVENT::QUIT:
            event.type = SDL_QUIT;
            break;
    }
    // SDL_PushEvent gives 1 when queued, 0 when an event filter drops it and a negative value on
    // error; only 1 is success.
    return SDL_PushEvent(&event) == 1;
}

TS_WINDOW_FACTS TC_PLATFORM_DESKTOP::fWindowFacts() {
    TS_WINDOW_FACTS facts;
    // Without a window the default facts are returned, with exists false.
    if (!window) return facts;
    facts.exists = true;
    facts.title = SDL_GetWindowTitle(window);
    SDL_GetWindowSize(window, &facts.size.x, &facts.size.y);
    SDL_GetWindowPosition(window, &facts.position.x, &facts.position.y);
    SDL_GL_GetDrawableSize(window, &facts.drawableSize.x, &facts.drawableSize.y);
    // Frame extents come through the platform's own query, which may wait once for the window
    // manager's frame.
    fWindowFrameExtents(facts.frameLeft, facts.frameTop, facts.frameRight, facts.frameBottom);
    const Uint32 flags = SDL_GetWindowFlags(window);
    facts.resizable = (flags & SDL_WINDOW_RESIZABLE) != 0;
    // Bordered is the inverse of SDL's borderless flag.
    facts.bordered = (flags & SDL_WINDOW_BORDERLESS) == 0;
    SDL_Cursor* shown = SDL_GetCursor();
    // Identified by pointer: a null cursor, or one this platform did not create, is reported as
    // unknown.
    facts.cursor = shown && shown == imageCursor   ? TS_WINDOW_FACTS::CURSOR_IMAGE
                   : shown && shown == arrowCursor ? TS_WINDOW_FACTS::CURSOR_ARROW
                                                   : TS_WINDOW_FACTS::CURSOR_UNKNOWN;
    return facts;
}

}  // namespace TVK
