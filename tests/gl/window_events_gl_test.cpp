/*
 * Feeds native window events into the shared desktop platform and checks what it reports, so each
 * test sees only the translated platform events. pump waits for the window's own traffic to go
 * quiet, injects a batch and polls once. The helpers key, character and native build those input
 * events. Test cases cover key numbering and text, which Alt and F-key combinations are held back
 * or turned into full-screen requests, and mouse, focus and close events. They also cover
 * TC_INPUT's typing, screen-to-game conversion, and the window's start, title and cursors.
 */
#include <gtest/gtest.h>

#include "framework/SERVICE/TC_INPUT.h"
#include "framework/SERVICE/TC_WINDOW.h"
#include "gl_support.h"

using namespace TVK;

namespace {
using NATIVE = TS_NATIVE_EVENT;

// Everything the platform reports after the given native events are queued;
// events already waiting are drained first.
std::vector<TS_PLATFORM_EVENT> pump(const std::vector<NATIVE>& events) {
    TC_PLATFORM_DESKTOP* desktop = gl_support::fDesktop();
    std::vector<TS_PLATFORM_EVENT> out;
    // A new window still receives the X server's own events for a moment.
    for (int quiet = 0, i = 0; quiet < 3 && i < 100; ++i) {
        out.clear();
        desktop->fPollEvents(out);
        quiet = out.empty() ? quiet + 1 : 0;
        desktop->fSleepMs(10);
    }
    out.clear();
    // Every injection must be accepted; the key name is printed so a rejected one can be
    // identified.
    for (const NATIVE& event : events) EXPECT_TRUE(desktop->fInjectNativeEvent(event)) << event.key;
    // A single poll after all injections returns the whole batch in order, and nothing from before
    // it, since the queue was drained above.
    desktop->fPollEvents(out);
    return out;
}

// A key by its name on the layout and the physical key by its name.
NATIVE key(NATIVE::KIND kind, const char* name, const char* physical, uint16_t modifiers = 0) {
    NATIVE event;
    event.kind = kind;
    event.key = name;
    event.physicalKey = physical;
    event.modifiers = modifiers;
    return event;
}
// A key of another script: the character it types, on a physical key.
NATIVE character(NATIVE::KIND kind, char32_t typed, const char* physical) {
    // The layout name is empty, so only the typed character and the physical key identify the key.
    NATIVE event = key(kind, "", physical);
    event.character = typed;
    return event;
}
NATIVE native(NATIVE::KIND kind, int button = NATIVE::LEFT, TS_POINT position = {}) {
    NATIVE event;
    event.kind = kind;
    event.button = button;
    event.position = position;
    return event;
}
}  // namespace

TEST(DesktopEvents, KeysBecomeVirtualKeyNumbersWithTheirUnshiftedText) {
    const struct {
        const char* name;  // the key on the layout ("" for a character of another script)
        char32_t typed;
        const char* physical;
        int code;
        std::u16string text;
    } cases[] = {
        {"A", 0, "A", 65, u"a"},
        {"Z", 0, "Y", 90, u"z"},                 // a German layout: the key says what it types
        {"", 0x444, "A", 65, u"\u0444"},         // Cyrillic: the letter, numbered by its position
        {"7", 0, "7", 55, u"7"},
        {"Space", 0, "Space", 32, u" "},
        {"-", 0, "-", 189, u"-"},
        {"=", 0, "=", 187, u"="},
        {"`", 0, "`", 192, u"`"},
        {"Keypad 5", 0, "Keypad 5", 101, u"5"},
        {"Keypad *", 0, "Keypad *", 106, u"*"},
        {"Backspace", 0, "Backspace", 8, u""},
        {"Return", 0, "Return", 13, u""},
        {"Left Shift", 0, "Left Shift", 16, u""},
        {"Right Ctrl", 0, "Right Ctrl", 17, u""},
        {"Escape", 0, "Escape", 27, u"\x1b"},
        {"Left", 0, "Left", 37, u""},
        {"Down", 0, "Down", 40, u""},
        {"Home", 0, "Home", 36, u""},
        {"End", 0, "End", 35, u""},
        {"Insert", 0, "Insert", 45, u""},
        {"Delete", 0, "Delete", 46, u""},
        {"F1", 0, "F1", 112, u""},
    };
    for (const auto& c : cases) {
        // A non-zero typed character selects the other-script builder; otherwise the key is named
        // on the layout.
        auto make = [&](NATIVE::KIND kind) { return c.typed ? character(kind, c.typed, c.physical) : key(kind, c.name, c.physical); };
        auto events = pump({make(NATIVE::KEY_DOWN), make(NATIVE::KEY_UP)});
        // A press and release must give exactly one KEY_DOWN and one KEY_UP; only the down carries
        // text to check.
        ASSERT_EQ(events.size(), 2u) << c.code;
        EXPECT_EQ(events[0].kind, TS_PLATFORM_EVENT::KEY_DOWN);
        EXPECT_EQ(events[0].code, c.code);
        EXPECT_EQ(events[0].text, c.text) << c.code;
        EXPECT_EQ(events[1].kind, TS_PLATFORM_EVENT::KEY_UP);
        EXPECT_EQ(events[1].code, c.code);
    }
}

TEST(DesktopEvents, UnknownKeyNamesAreNotInjected) {
    gl_support::fDesktop();
    // Injection is refused when either the layout name or the physical name is unknown.
    EXPECT_FALSE(gl_support::fDesktop()->fInjectNativeEvent(key(NATIVE::KEY_DOWN, "No Such Key", "A")));
    EXPECT_FALSE(gl_support::fDesktop()->fInjectNativeEvent(key(NATIVE::KEY_DOWN, "A", "No Such Key")));
}

// Keys sent with Alt, Alt itself and F10 are the desktop's (Alt+F4 closes through
// the window manager, Alt+Tab switches): none of them reaches the game as a key.
// F11 and Alt+Enter, the desktop's way to full screen, arrive as that request.
TEST(DesktopEvents, AltCombinationsAndF10AreNotGameKeys) {
    // Short names for the event kinds and modifier bits used by the cases below.
    const auto down = NATIVE::KEY_DOWN, up = NATIVE::KEY_UP;
    const uint16_t lalt = NATIVE::LEFT_ALT, ralt = NATIVE::RIGHT_ALT, lctrl = NATIVE::LEFT_CTRL,
                   lshift = NATIVE::LEFT_SHIFT;
    const struct {
        const char* what;
        std::vector<NATIVE> events;
        std::vector<std::pair<TS_PLATFORM_EVENT::KIND, int>> expected;
    } cases[] = {
        {"Alt alone", {key(down, "Left Alt", "Left Alt", lalt), key(up, "Left Alt", "Left Alt")}, {}},
        {"right Alt alone", {key(down, "Right Alt", "Right Alt", ralt), key(up, "Right Alt", "Right Alt")}, {}},
        {"Alt+F4",
         {key(down, "Left Alt", "Left Alt", lalt), key(down, "F4", "F4", lalt), key(up, "F4", "F4", lalt),
          key(up, "Left Alt", "Left Alt")},
         {}},
        {"Alt+Enter asks for full screen", {key(down, "Return", "Return", ralt), key(up, "Return", "Return", ralt)},
         {{TS_PLATFORM_EVENT::TOGGLE_FULLSCREEN, 0}}},
        {"Alt+keypad Enter too",
         {key(down, "Left Alt", "Left Alt", lalt), key(down, "Keypad Enter", "Keypad Enter", lalt),
          key(up, "Keypad Enter", "Keypad Enter", lalt), key(up, "Left Alt", "Left Alt")},
         {{TS_PLATFORM_EVENT::TOGGLE_FULLSCREEN, 0}}},
        {"F11 asks for full screen, as a request and not a key",
         {key(down, "F11", "F11"), key(up, "F11", "F11")},
         {{TS_PLATFORM_EVENT::TOGGLE_FULLSCREEN, 0}}},
        {"Shift+F11 too", {key(down, "F11", "F11", lshift), key(up, "F11", "F11")},
         {{TS_PLATFORM_EVENT::TOGGLE_FULLSCREEN, 0}}},
        {"Ctrl+F11 is an ordinary key",
         {key(down, "F11", "F11", lctrl), key(up, "F11", "F11", lctrl)},
         {{TS_PLATFORM_EVENT::KEY_DOWN, 122}, {TS_PLATFORM_EVENT::KEY_UP, 122}}},
        {"Ctrl+Alt+Enter is no switch", {key(down, "Return", "Return", lctrl | lalt), key(up, "Return", "Return")},
         {{TS_PLATFORM_EVENT::KEY_DOWN, 13}, {TS_PLATFORM_EVENT::KEY_UP, 13}}},
        {"Enter alone is a key", {key(down, "Return", "Return"), key(up, "Return", "Return")},
         {{TS_PLATFORM_EVENT::KEY_DOWN, 13}, {TS_PLATFORM_EVENT::KEY_UP, 13}}},
        {"Alt+Space", {key(down, "Space", "Space", lalt), key(up, "Space", "Space")}, {}},
        {"F10", {key(down, "F10", "F10"), key(up, "F10", "F10")}, {}},
        {"Shift+F10", {key(down, "F10", "F10", lshift), key(up, "F10", "F10")}, {}},
        {"F9 is an ordinary key",
         {key(down, "F9", "F9"), key(up, "F9", "F9")},
         {{TS_PLATFORM_EVENT::KEY_DOWN, 120}, {TS_PLATFORM_EVENT::KEY_UP, 120}}},
        {"Ctrl+A is an ordinary key",
         {key(down, "A", "A", lctrl), key(up, "A", "A", lctrl)},
         {{TS_PLATFORM_EVENT::KEY_DOWN, 65}, {TS_PLATFORM_EVENT::KEY_UP, 65}}},
        {"Ctrl+Alt (AltGr on some desktops) types as usual",
         {key(down, "Q", "Q", lctrl | lalt), key(up, "Q", "Q", lctrl | lalt)},
         {{TS_PLATFORM_EVENT::KEY_DOWN, 81}, {TS_PLATFORM_EVENT::KEY_UP, 81}}},
        {"a key held before Alt still comes up",
         {key(down, "S", "S"), key(down, "Left Alt", "Left Alt", lalt), key(up, "S", "S", lalt),
          key(up, "Left Alt", "Left Alt")},
         {{TS_PLATFORM_EVENT::KEY_DOWN, 83}, {TS_PLATFORM_EVENT::KEY_UP, 83}}},
        {"a key pressed with Alt does not come up after Alt is let go",
         {key(down, "Left Alt", "Left Alt", lalt), key(down, "D", "D", lalt), key(up, "Left Alt", "Left Alt"),
          key(up, "D", "D")},
         {}},
    };
    for (const auto& c : cases) {
        auto events = pump(c.events);
        std::vector<std::pair<TS_PLATFORM_EVENT::KIND, int>> got;
        // Only each event's kind and code are compared, in order, so a missing, extra or reordered
        // event fails the case.
        for (const auto& event : events) got.emplace_back(event.kind, event.code);
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(DesktopEvents, ShiftedLettersArriveUpperCaseThroughInput) {
    test_support::LOG_CAPTURE log;
    TC_INPUT input;
    // The platform hands on both key downs; fed to TC_INPUT in that order, the A after Shift is
    // typed as upper case 'A' while lastKey stays 65.
    auto events = pump({key(NATIVE::KEY_DOWN, "Left Shift", "Left Shift"), key(NATIVE::KEY_DOWN, "A", "A")});
    ASSERT_EQ(events.size(), 2u);
    for (const auto& event : events) input.fKeyDown(event.code, event.text);
    EXPECT_EQ(input.typed[0], u'A');
    EXPECT_EQ(input.lastKey, 65);
}

TEST(DesktopEvents, MouseFocusAndClose) {
    const TS_POINT windowAt = gl_support::fDesktop()->fWindowFacts().position;
    const std::vector<NATIVE> events = {
        native(NATIVE::MOUSE_MOTION, NATIVE::LEFT, {10, 20}), native(NATIVE::BUTTON_DOWN, NATIVE::LEFT),
        native(NATIVE::BUTTON_UP, NATIVE::RIGHT),             native(NATIVE::BUTTON_DOWN, NATIVE::MIDDLE),
        native(NATIVE::FOCUS_LOST),                           native(NATIVE::FOCUS_GAINED),
        native(NATIVE::WINDOW_CLOSE),                         native(NATIVE::QUIT)};
    auto out = pump(events);
    // Eight events go in and seven come out, because the window close and the quit it causes are
    // merged into one CLOSE.
    ASSERT_EQ(out.size(), 7u) << "the window's own close and the quit it leads to are one close";
    EXPECT_EQ(out[0].kind, TS_PLATFORM_EVENT::MOUSE_MOVE);
    // Motion at client point (10, 20) is reported in screen pixels, offset by the window's
    // position.
    EXPECT_EQ(out[0].position, windowAt + TS_POINT(10, 20)) << "moves arrive in screen pixels";
    EXPECT_EQ(out[1].kind, TS_PLATFORM_EVENT::KEY_DOWN);
    // Mouse buttons arrive as key events numbered 1 for left, 2 for right and 4 for middle.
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
    // TC_WINDOW maps that screen position back to client (10, 20) without logging a ScreenToClient
    // error.
    EXPECT_EQ(converter.fScreenToGame(out[0].position), TS_POINT(10, 20));
    EXPECT_FALSE(log.fContains("ERROR ScreenToClient"));
}

TEST(DesktopWindow, StartGivesAFixedSizeWindowWithTitleIconAndCursors) {
    test_support::LOG_CAPTURE log;
    gl_support::fDesktop();
    std::string resources = gl_support::fInstallFolder() + "/Resources";
    // The icon and cursor checks need the installed resources; when present, the current folder is
    // switched to them so the relative paths resolve.
    bool installed = std::filesystem::exists(resources + "/interface/icon.png");
    test_support::TEMP_FOLDER temp;  // puts the current folder back afterwards
    if (installed) std::filesystem::current_path(resources);
    TC_WINDOW window;
    // fStart returns 1 when the window is made; the window must then be 1024 by 768, fixed in size
    // and bordered.
    EXPECT_EQ(window.fStart("Pinvale window test"), 1);
    EXPECT_TRUE(window.fHasWindow());
    TS_WINDOW_FACTS facts = gl_support::fDesktop()->fWindowFacts();
    ASSERT_TRUE(facts.exists);
    EXPECT_EQ(facts.title, "Pinvale window test");
    EXPECT_EQ(facts.size, TS_POINT(1024, 768));
    EXPECT_FALSE(facts.resizable);
    EXPECT_TRUE(facts.bordered);
    window.fSetTitle("Renamed");
    EXPECT_EQ(gl_support::fDesktop()->fWindowFacts().title, "Renamed");
    // The icon and cursor checks run only with the installed resources and a real display.
    if (installed && std::getenv("DISPLAY")) {
        EXPECT_FALSE(log.fContains("Window icon not loaded"));
        EXPECT_EQ(gl_support::fDesktop()->fWindowFacts().cursor, TS_WINDOW_FACTS::CURSOR_ARROW);
        // Loading a cursor image leaves the system arrow in place; only fUseGameCursor(true)
        // switches to the image.
        EXPECT_TRUE(window.fLoadGameCursor("interface/cursor.png", {1, 1}));
        EXPECT_EQ(gl_support::fDesktop()->fWindowFacts().cursor, TS_WINDOW_FACTS::CURSOR_ARROW)
            << "loading does not switch";
        window.fUseGameCursor(true);
        EXPECT_TRUE(window.fGameCursorShown());
        EXPECT_EQ(gl_support::fDesktop()->fWindowFacts().cursor, TS_WINDOW_FACTS::CURSOR_IMAGE);
    }
    EXPECT_FALSE(window.fLoadGameCursor("interface/no_cursor.png", {1, 1}));
    // A missing cursor file makes the load return false and writes its path to the log on a line
    // of its own.
    EXPECT_TRUE(log.fContains("\nCursor not loaded: interface/no_cursor.png"));
    // Switching the game cursor off goes back to the system arrow; this is checked only with a
    // display.
    window.fUseGameCursor(false);
    if (std::getenv("DISPLAY")) {  // offscreen has no cursors
        EXPECT_EQ(gl_support::fDesktop()->fWindowFacts().cursor, TS_WINDOW_FACTS::CURSOR_ARROW) << "the system arrow";
    }
}
