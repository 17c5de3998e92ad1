#include <gtest/gtest.h>

#include <SDL.h>

#include "framework/SERVICE/TC_INPUT.h"
#include "framework/SERVICE/TC_WINDOW.h"
#include "gl_support.h"

using namespace TVK;

namespace {
// Everything the platform reports after the given SDL events are queued; events
// already waiting are drained first.
std::vector<TS_PLATFORM_EVENT> pump(const std::vector<SDL_Event>& events) {
    TC_PLATFORM_DESKTOP* desktop = gl_support::fDesktop();
    std::vector<TS_PLATFORM_EVENT> out;
    // A new window still receives the X server's own events for a moment.
    for (int quiet = 0, i = 0; quiet < 3 && i < 100; ++i) {
        out.clear();
        desktop->fPollEvents(out);
        quiet = out.empty() ? quiet + 1 : 0;
        SDL_Delay(10);
    }
    out.clear();
    for (SDL_Event event : events) SDL_PushEvent(&event);
    desktop->fPollEvents(out);
    return out;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, SDL_Scancode scan, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = sym;
    event.key.keysym.scancode = scan;
    event.key.keysym.mod = mod;
    event.key.windowID = SDL_GetWindowID(gl_support::fDesktop()->fWindow());
    return event;
}
}  // namespace

TEST(DesktopEvents, KeysBecomeVirtualKeyNumbersWithTheirUnshiftedText) {
    const struct {
        SDL_Keycode sym;
        SDL_Scancode scan;
        int code;
        std::u16string text;
    } cases[] = {
        {SDLK_a, SDL_SCANCODE_A, 65, u"a"},
        {SDLK_z, SDL_SCANCODE_Y, 90, u"z"},          // a German layout: the key says what it types
        {0x444, SDL_SCANCODE_A, 65, u"\u0444"},      // Cyrillic: the letter, numbered by its position
        {SDLK_7, SDL_SCANCODE_7, 55, u"7"},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, 32, u" "},
        {SDLK_MINUS, SDL_SCANCODE_MINUS, 189, u"-"},
        {SDLK_EQUALS, SDL_SCANCODE_EQUALS, 187, u"="},
        {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 192, u"`"},
        {SDLK_KP_5, SDL_SCANCODE_KP_5, 101, u"5"},
        {SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, 106, u"*"},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8, u""},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 13, u""},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16, u""},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17, u""},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27, u"\x1b"},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 37, u""},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, 40, u""},
        {SDLK_HOME, SDL_SCANCODE_HOME, 36, u""},
        {SDLK_END, SDL_SCANCODE_END, 35, u""},
        {SDLK_INSERT, SDL_SCANCODE_INSERT, 45, u""},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 46, u""},
        {SDLK_F1, SDL_SCANCODE_F1, 112, u""},
    };
    for (const auto& c : cases) {
        auto events = pump({key(SDL_KEYDOWN, c.sym, c.scan), key(SDL_KEYUP, c.sym, c.scan)});
        ASSERT_EQ(events.size(), 2u) << c.code;
        EXPECT_EQ(events[0].kind, TS_PLATFORM_EVENT::KEY_DOWN);
        EXPECT_EQ(events[0].code, c.code);
        EXPECT_EQ(events[0].text, c.text) << c.code;
        EXPECT_EQ(events[1].kind, TS_PLATFORM_EVENT::KEY_UP);
        EXPECT_EQ(events[1].code, c.code);
    }
}

// Keys sent with Alt, Alt itself and F10 are the desktop's (Alt+F4 closes through
// the window manager, Alt+Tab switches): none of them reaches the game as a key.
TEST(DesktopEvents, AltCombinationsAndF10AreNotGameKeys) {
    const Uint32 down = SDL_KEYDOWN, up = SDL_KEYUP;
    const struct {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<std::pair<TS_PLATFORM_EVENT::KIND, int>> expected;
    } cases[] = {
        {"Alt alone", {key(down, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT), key(up, SDLK_LALT, SDL_SCANCODE_LALT)}, {}},
        {"right Alt alone", {key(down, SDLK_RALT, SDL_SCANCODE_RALT, KMOD_RALT), key(up, SDLK_RALT, SDL_SCANCODE_RALT)}, {}},
        {"Alt+F4",
         {key(down, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT), key(down, SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT),
          key(up, SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT), key(up, SDLK_LALT, SDL_SCANCODE_LALT)},
         {}},
        {"Alt+Enter",
         {key(down, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_RALT), key(up, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_RALT)},
         {}},
        {"Alt+Space", {key(down, SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_LALT), key(up, SDLK_SPACE, SDL_SCANCODE_SPACE)}, {}},
        {"F10", {key(down, SDLK_F10, SDL_SCANCODE_F10), key(up, SDLK_F10, SDL_SCANCODE_F10)}, {}},
        {"Shift+F10", {key(down, SDLK_F10, SDL_SCANCODE_F10, KMOD_LSHIFT), key(up, SDLK_F10, SDL_SCANCODE_F10)}, {}},
        {"F9 is an ordinary key",
         {key(down, SDLK_F9, SDL_SCANCODE_F9), key(up, SDLK_F9, SDL_SCANCODE_F9)},
         {{TS_PLATFORM_EVENT::KEY_DOWN, 120}, {TS_PLATFORM_EVENT::KEY_UP, 120}}},
        {"Ctrl+A is an ordinary key",
         {key(down, SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL), key(up, SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL)},
         {{TS_PLATFORM_EVENT::KEY_DOWN, 65}, {TS_PLATFORM_EVENT::KEY_UP, 65}}},
        {"Ctrl+Alt (AltGr on some desktops) types as usual",
         {key(down, SDLK_q, SDL_SCANCODE_Q, KMOD_LCTRL | KMOD_LALT), key(up, SDLK_q, SDL_SCANCODE_Q, KMOD_LCTRL | KMOD_LALT)},
         {{TS_PLATFORM_EVENT::KEY_DOWN, 81}, {TS_PLATFORM_EVENT::KEY_UP, 81}}},
        {"a key held before Alt still comes up",
         {key(down, SDLK_s, SDL_SCANCODE_S), key(down, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT),
          key(up, SDLK_s, SDL_SCANCODE_S, KMOD_LALT), key(up, SDLK_LALT, SDL_SCANCODE_LALT)},
         {{TS_PLATFORM_EVENT::KEY_DOWN, 83}, {TS_PLATFORM_EVENT::KEY_UP, 83}}},
        {"a key pressed with Alt does not come up after Alt is let go",
         {key(down, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT), key(down, SDLK_d, SDL_SCANCODE_D, KMOD_LALT),
          key(up, SDLK_LALT, SDL_SCANCODE_LALT), key(up, SDLK_d, SDL_SCANCODE_D)},
         {}},
    };
    for (const auto& c : cases) {
        auto events = pump(c.events);
        std::vector<std::pair<TS_PLATFORM_EVENT::KIND, int>> got;
        for (const auto& event : events) got.emplace_back(event.kind, event.code);
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(DesktopEvents, ShiftedLettersArriveUpperCaseThroughInput) {
    test_support::LOG_CAPTURE log;
    TC_INPUT input;
    auto events = pump({key(SDL_KEYDOWN, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT), key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A)});
    ASSERT_EQ(events.size(), 2u);
    for (const auto& event : events) input.fKeyDown(event.code, event.text);
    EXPECT_EQ(input.typed[0], u'A');
    EXPECT_EQ(input.lastKey, 65);
}

TEST(DesktopEvents, MouseFocusAndClose) {
    SDL_Window* window = gl_support::fDesktop()->fWindow();
    Uint32 id = SDL_GetWindowID(window);
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(window, &wx, &wy);
    std::vector<SDL_Event> events(8);
    for (auto& e : events) e = SDL_Event{};
    events[0].type = SDL_MOUSEMOTION, events[0].motion.windowID = id, events[0].motion.x = 10, events[0].motion.y = 20;
    events[1].type = SDL_MOUSEBUTTONDOWN, events[1].button.windowID = id, events[1].button.button = SDL_BUTTON_LEFT;
    events[2].type = SDL_MOUSEBUTTONUP, events[2].button.windowID = id, events[2].button.button = SDL_BUTTON_RIGHT;
    events[3].type = SDL_MOUSEBUTTONDOWN, events[3].button.windowID = id, events[3].button.button = SDL_BUTTON_MIDDLE;
    events[4].type = SDL_WINDOWEVENT, events[4].window.windowID = id, events[4].window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    events[5].type = SDL_WINDOWEVENT, events[5].window.windowID = id, events[5].window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    events[6].type = SDL_WINDOWEVENT, events[6].window.windowID = id, events[6].window.event = SDL_WINDOWEVENT_CLOSE;
    events[7].type = SDL_QUIT;
    auto out = pump(events);
    ASSERT_EQ(out.size(), 7u) << "the window's own close and the quit it leads to are one close";
    EXPECT_EQ(out[0].kind, TS_PLATFORM_EVENT::MOUSE_MOVE);
    EXPECT_EQ(out[0].position, TS_POINT(wx + 10, wy + 20)) << "moves arrive in screen pixels";
    EXPECT_EQ(out[1].kind, TS_PLATFORM_EVENT::KEY_DOWN);
    EXPECT_EQ(out[1].code, 1);
    EXPECT_EQ(out[2].kind, TS_PLATFORM_EVENT::KEY_UP);
    EXPECT_EQ(out[2].code, 2);
    EXPECT_EQ(out[3].code, 4);
    EXPECT_EQ(out[4].kind, TS_PLATFORM_EVENT::FOCUS_LOST);
    EXPECT_EQ(out[5].kind, TS_PLATFORM_EVENT::FOCUS_GAINED);
    EXPECT_EQ(out[6].kind, TS_PLATFORM_EVENT::CLOSE);

    // The window turns the screen position back into the same client pixels.
    test_support::LOG_CAPTURE log;
    TC_WINDOW converter;
    EXPECT_EQ(converter.fScreenToGame(out[0].position), TS_POINT(10, 20));
    EXPECT_FALSE(log.fContains("ERROR ScreenToClient"));
}

TEST(DesktopWindow, StartGivesAFixedSizeWindowWithTitleIconAndCursors) {
    test_support::LOG_CAPTURE log;
    gl_support::fDesktop();
    std::string resources = gl_support::fInstallFolder() + "/Resources";
    bool installed = std::filesystem::exists(resources + "/interface/icon.png");
    test_support::TEMP_FOLDER temp;  // puts the current folder back afterwards
    if (installed) std::filesystem::current_path(resources);
    TC_WINDOW window;
    EXPECT_EQ(window.fStart("Pinvale window test"), 1);
    EXPECT_TRUE(window.fHasWindow());
    SDL_Window* sdl = gl_support::fDesktop()->fWindow();
    EXPECT_STREQ(SDL_GetWindowTitle(sdl), "Pinvale window test");
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl, &w, &h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    EXPECT_FALSE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_RESIZABLE);
    EXPECT_FALSE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_BORDERLESS);
    window.fSetTitle("Renamed");
    EXPECT_STREQ(SDL_GetWindowTitle(sdl), "Renamed");
    if (installed && std::getenv("DISPLAY")) {
        EXPECT_FALSE(log.fContains("Window icon not loaded"));
        SDL_Cursor* arrow = SDL_GetCursor();
        EXPECT_TRUE(window.fLoadGameCursor("interface/cursor.png", {1, 1}));
        EXPECT_EQ(SDL_GetCursor(), arrow) << "loading does not switch";
        window.fUseGameCursor(true);
        EXPECT_TRUE(window.fGameCursorShown());
        EXPECT_NE(SDL_GetCursor(), arrow);
    }
    EXPECT_FALSE(window.fLoadGameCursor("interface/no_cursor.png", {1, 1}));
    EXPECT_TRUE(log.fContains("\nCursor not loaded: interface/no_cursor.png"));
    window.fUseGameCursor(false);
    if (std::getenv("DISPLAY")) EXPECT_NE(SDL_GetCursor(), nullptr) << "the system arrow";  // offscreen has no cursors
}
