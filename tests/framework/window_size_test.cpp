// The windowed window's size: chosen to fit the desktop's work area on the first
// windowed start, given back from the player's options later, changed by the player
// (the picture scaling with it, centred, with bars), and kept through full screen.
#include <gtest/gtest.h>

#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_WINDOW.h"
#include "framework/SERVICE/TC_WINDOW_SIZE.h"
#include "test_support.h"

using namespace TVK;

// fChooseWindowSize takes the work area, the frame the window manager adds (total width, total
// height) and the picture's size. The cases show whole multiples from 2x up, then 1.5x, then 1x.
// On smaller desktops it takes the largest exact 4:3 size that fits: 768 lines less a 25 high
// frame leave 743, cut to 741 so the width 988 is whole.
TEST(WindowSize, ChosenForTheWorkAreaWithItsFrame) {
    struct CASE {
        const char* desktop;
        TS_POINT workArea, frame, expected;
    };
    const TS_POINT openbox(2, 25);  // a title bar of 20, borders of 1, a grip of 5 below
    // On 4K, 2.5x (2560 x 1920 plus 25) would fit, yet 2x is chosen. At 1170 lines, 1.5x needs
    // 1152 + 25 = 1177 and falls back to 1x.
    const CASE cases[] = {
        {"4K: 2.5x would fit, whole 2x is taken", {3840, 2160}, openbox, {2048, 1536}},
        {"4K with a panel", {3840, 2112}, openbox, {2048, 1536}},
        {"5K", {5120, 2880}, openbox, {3072, 2304}},
        {"1440 lines: the half step", {2560, 1440}, openbox, {1536, 1152}},
        {"1600 lines: 2x fits", {2560, 1600}, openbox, {2048, 1536}},
        {"1200 lines: 1.5x with its frame", {1920, 1200}, openbox, {1536, 1152}},
        {"1170 lines: 1.5x misses by the frame", {1920, 1170}, openbox, {1024, 768}},
        {"full HD with a panel", {1920, 1040}, openbox, {1024, 768}},
        {"1280 x 1024", {1280, 1024}, openbox, {1024, 768}},
        {"1024 x 768: the title bar would cover the top", {1024, 768}, openbox, {988, 741}},
        {"1024 x 768 without a window manager", {1024, 768}, {0, 0}, {1024, 768}},
        {"a laptop's 1366 x 768 less its panel", {1366, 740}, openbox, {952, 714}},
        {"800 x 600", {800, 600}, openbox, {764, 573}},
        {"no work area known", {0, 0}, openbox, {1024, 768}},
        {"a work area smaller than the frame", {2, 20}, openbox, {1024, 768}},
    };
    for (const CASE& c : cases) {
        const TS_POINT size = fChooseWindowSize(c.workArea, c.frame, {1024, 768});
        EXPECT_EQ(size, c.expected) << c.desktop << ": " << size.x << "x" << size.y;
        // A fit can only be checked for a work area larger than the frame; the other cases fall
        // back to the picture's own size.
        if (c.workArea.x > c.frame.x && c.workArea.y > c.frame.y) {
            EXPECT_TRUE(fWindowFits(size, c.frame, c.workArea)) << c.desktop;
            EXPECT_EQ(size.x * 3, size.y * 4) << c.desktop << ": the picture's own shape";
        }
    }
    // Another picture keeps its own shape when no multiple fits: 1280 x 768 is 5 x 3.
    EXPECT_EQ(fChooseWindowSize({1024, 768}, {0, 0}, {1280, 768}), TS_POINT(1020, 612));
}

namespace {
// A headless desktop of a given work area whose window manager frames windows.
class WindowedSizeTest : public ::testing::Test {
protected:
    // A 3840 x 2160 screen whose frames add 1 + 1 across and 20 + 5 down, the same 2 x 25 frame as
    // openbox above, with a game that scales its picture.
    void SetUp() override {
        headless.platform.screenSize = {3840, 2160};
        headless.platform.frameLeft = headless.platform.frameRight = 1;
        headless.platform.frameTop = 20;
        headless.platform.frameBottom = 5;
        tcWINDOW = &window;
        tcRENDER = &render;
        game.fullscreenScaling = true;
        window.fStart("Pinvale");
        render.fInit(&window, 0.1f, 0);
    }
    void TearDown() override {
        tcWINDOW = savedWindow;
        tcRENDER = savedRender;
    }
    // Mimics the player resizing: the platform's client size changes first, then a RESIZED event
    // is pumped so the window and renderer react as they would to a real message.
    void fResizedTo(TS_POINT size) {
        headless.platform.windowClientSize = size;
        TS_PLATFORM_EVENT resized;
        resized.kind = TS_PLATFORM_EVENT::RESIZED;
        resized.position = size;
        headless.platform.fInject(resized);
        fPumpMessages();
    }
    TS_POINT fBackBuffer() const { return {render.backBufferWidth, render.backBufferHeight}; }

    test_support::LOG_CAPTURE log;
    test_support::HEADLESS_PLATFORM headless;
    // Taken in the member initialisers, before game is constructed and clears the component
    // pointers, so TearDown puts back what was there.
    TC_WINDOW* savedWindow = tcWINDOW;
    TC_RENDER* savedRender = tcRENDER;
    TC_GAME game;  // its construction clears the component pointers: made before they are set
    TC_WINDOW window;
    TC_RENDER render;
};
}  // namespace

// The work area is 3840 x 2112, starting 48 lines down. The outer window is 2050 x 1561, centred
// on (1920, 48 + 1056): 1920 - 1025 = 895 across and 1104 - 780 = 324 down. At scale 2 without
// bars, a client point maps to half its coordinates.
TEST_F(WindowedSizeTest, FirstWindowedStartOnA4KDesktopIsTwiceTheGameCentredInTheWorkArea) {
    headless.platform.workAreaPosition = {0, 48};
    headless.platform.workAreaSize = {3840, 2112};
    fSetDisplayMode(&game, 1024, 768, false);
    EXPECT_EQ(headless.platform.windowClientSize, TS_POINT(2048, 1536));
    EXPECT_EQ(headless.platform.windowPosition, TS_POINT(1920 - 1025, 48 + 1056 - 780));
    EXPECT_TRUE(headless.platform.windowResizable) << "a scaled picture lets the window take any size";
    EXPECT_EQ(fBackBuffer(), TS_POINT(2048, 1536));
    EXPECT_FALSE(render.fHasBars());
    EXPECT_FLOAT_EQ(window.scale, 2.0f);
    EXPECT_EQ(window.fScreenToGame({1030, 1248}), TS_POINT(515, 624)) << "a click at twice the place";
    EXPECT_EQ(window.fWindowedSize(), TS_POINT(2048, 1536));
    EXPECT_TRUE(log.fContains("\nWindow size chosen: 2048x1536 in a work area of 3840x2112 with a frame of 2x25"));
}

// At 1500 x 900 the picture keeps 4:3. A scale of 900 / 768 = 1.171875 makes it 1200 wide and
// leaves 150 on each side. The play button's x of 515 scales to about 603.5 and is given as 604.
// Its y of 418 scales to about 489.8 and is given as 490. Both map back.
TEST_F(WindowedSizeTest, ThePlayersSizeScalesThePictureCentredWithBarsAndIsRemembered) {
    fSetDisplayMode(&game, 1024, 768, false);
    fResizedTo({1500, 900});
    EXPECT_EQ(fBackBuffer(), TS_POINT(1500, 900));
    EXPECT_TRUE(render.fHasBars()) << "bars beside the picture hold the border images";
    EXPECT_FLOAT_EQ(render.scalingMatrix.m[0][0], 0.8f) << "1.171875 / 1.46484375: narrowed to 4:3";
    EXPECT_FLOAT_EQ(window.scale, 900.0f / 768.0f);
    EXPECT_EQ(window.offset, TS_VEC2(150, 0));
    // The main menu's play button (515, 418) at its scaled place.
    EXPECT_EQ(window.fScreenToGame({150 + 604, 490}), TS_POINT(515, 418));
    EXPECT_EQ(window.fWindowedSize(), TS_POINT(1500, 900));
    EXPECT_TRUE(log.fContains("\nWindow size: 1500x900"));

    // Full screen and back: the window comes back at the player's size.
    fSetDisplayMode(&game, 1024, 768, true);
    // A resize in full screen changes the drawing size but not the remembered windowed size.
    fResizedTo({3840, 2160});
    EXPECT_EQ(window.fWindowedSize(), TS_POINT(1500, 900)) << "a full-screen size is not the window's";
    fSetDisplayMode(&game, 1024, 768, false);
    EXPECT_EQ(headless.platform.windowClientSize, TS_POINT(1500, 900));
    EXPECT_EQ(fBackBuffer(), TS_POINT(1500, 900));

    // Maximised, the picture fills the desktop's choice, which is not remembered.
    headless.platform.windowMaximized = true;
    // A maximised size comes from the desktop: the back buffer follows it while fWindowedSize
    // keeps 1500 x 900.
    fResizedTo({3838, 2115});
    EXPECT_EQ(fBackBuffer(), TS_POINT(3838, 2115));
    EXPECT_EQ(window.fWindowedSize(), TS_POINT(1500, 900));
}

TEST_F(WindowedSizeTest, ALevelAskingForTheSameWindowLeavesItWhereThePlayerPutIt) {
    fSetDisplayMode(&game, 1024, 768, false);
    fResizedTo({1500, 900});
    headless.platform.windowPosition = {40, 60};  // moved by the player
    // The placement count shows whether the repeated request moved or resized the window.
    const int placements = headless.platform.placements;
    fSetDisplayMode(&game, 1024, 768, false);
    EXPECT_EQ(headless.platform.placements, placements);
    EXPECT_EQ(headless.platform.windowClientSize, TS_POINT(1500, 900));
    EXPECT_EQ(fBackBuffer(), TS_POINT(1500, 900));

    // The editor's wider picture keeps the window's scale; back to the game's, its size.
    fResizedTo({2048, 1536});
    // The editor's 1280 x 768 picture at the window's scale of 2 asks for 2560 x 1536.
    fSetDisplayMode(&game, 1280, 768, false);
    EXPECT_EQ(headless.platform.windowClientSize, TS_POINT(2560, 1536));
    EXPECT_FLOAT_EQ(window.scale, 2.0f);
    // A resize while the editor's picture is shown is not stored as the game's windowed size.
    fResizedTo({2000, 1500});
    EXPECT_EQ(window.fWindowedSize(), TS_POINT(2048, 1536)) << "the game's window size, not the editor's";
    fSetDisplayMode(&game, 1024, 768, false);
    EXPECT_EQ(headless.platform.windowClientSize, TS_POINT(2048, 1536));
}

// A size given through fSetWindowedSize is kept if it fits with the frame. 3840 x 2160 fills the
// whole work area and leaves no room for the 2 x 25 frame, and 0 x 0 gives no size, so both are
// chosen anew as 2048 x 1536.
TEST_F(WindowedSizeTest, AGivenSizeIsUsedWhileItFitsTheWorkAreaAndChosenAnewOtherwise) {
    struct CASE {
        TS_POINT given, expected;
    };
    for (CASE c : {CASE{{1500, 900}, {1500, 900}}, CASE{{3840, 2160}, {2048, 1536}}, CASE{{0, 0}, {2048, 1536}}}) {
        // Each case uses a new window so no size remembered from an earlier case interferes;
        // tcWINDOW points back at the fixture's window afterwards.
        TC_WINDOW fresh;
        tcWINDOW = &fresh;
        fresh.fStart("Pinvale");
        fresh.fSetWindowedSize(c.given);
        fSetDisplayMode(&game, 1024, 768, false);
        EXPECT_EQ(headless.platform.windowClientSize, c.expected) << c.given.x << "x" << c.given.y;
        EXPECT_EQ(fresh.fWindowedSize(), c.expected);
        tcWINDOW = &window;
    }
    EXPECT_TRUE(log.fContains("\nWindow size 3840x2160 does not fit the desktop's work area 3840x2160: chosen anew"));
}

// Without scaling the window stays at the game's size and cannot be resized. A resize leaves the
// back buffer alone, and client points are game points.
TEST_F(WindowedSizeTest, WithoutScalingTheWindowIsTheGamesSizeAsBefore) {
    game.fullscreenScaling = false;
    fSetDisplayMode(&game, 1024, 768, false);
    EXPECT_EQ(headless.platform.windowClientSize, TS_POINT(1024, 768));
    EXPECT_FALSE(headless.platform.windowResizable);
    fResizedTo({1500, 900});
    EXPECT_EQ(fBackBuffer(), TS_POINT(1024, 768));
    EXPECT_EQ(window.fScreenToGame({600, 400}), TS_POINT(600, 400));
}
