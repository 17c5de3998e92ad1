/*
 * Checks TC_WINDOW on headless platforms. It covers the scale and offset that fSetMode sets and
 * how fScreenToGame maps a point through the client area. It covers where fStart places a framed
 * window and how mode switches change style and resizing. It also covers failed game cursor loads
 * and a full screen the desktop does not grant. Each test brings its own platform, and the last
 * test also hooks its own window and renderer into tcWINDOW and tcRENDER and restores them at the
 * end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_WINDOW.h"
#include "test_support.h"

using namespace TVK;

TEST(Window, FullScreenScaleOffsetAndCursorMapping) {
    test_support::LOG_CAPTURE log;
    test_support::HEADLESS_PLATFORM headless;
    struct CASE {
        TS_POINT screen;
        bool fullscreen, scaling;
        float scale;
        TS_VEC2 offset;
        TS_POINT cursor, game;
    };
    // At 1920 x 1080 full screen the scale is 1080 / 768 = 1.40625, so the picture is 1440 wide
    // and the offset is (1920 - 1440) / 2 = 240. The far corner (1679, 1079) maps to (1439 /
    // 1.40625, 1079 / 1.40625) = (1023.3, 767.3), taken as (1023, 767).
    const CASE cases[] = {
        {{1920, 1080}, true, true, 1.40625f, {240, 0}, {240, 0}, {0, 0}},
        {{1920, 1080}, true, true, 1.40625f, {240, 0}, {1679, 1079}, {1023, 767}},
        {{1024, 768}, true, true, 1.0f, {0, 0}, {500, 300}, {500, 300}},
        {{1920, 1080}, true, false, 1.40625f, {240, 0}, {1679, 1079}, {1679, 1079}},  // unscaled: client pixels
        {{1920, 1080}, false, true, 1.0f, {0, 0}, {17, 33}, {17, 33}},                 // windowed leaves scale alone
    };
    for (const auto& c : cases) {
        headless.platform.screenSize = c.screen;
        TC_WINDOW window;
        // A new window for each case, so nothing from the previous mode carries over.
        window.fSetMode(1024, 768, c.fullscreen, c.scaling);
        EXPECT_FLOAT_EQ(window.scale, c.scale);
        EXPECT_EQ(window.offset, c.offset);
        EXPECT_EQ(window.fScreenToGame(c.cursor), c.game) << c.cursor.x << "," << c.cursor.y;
    }
}

TEST(Window, BackToWindowedKeepsLastScaleUnscaledAndFitsTheWindowScaled) {
    test_support::LOG_CAPTURE log;
    test_support::HEADLESS_PLATFORM headless;
    TC_WINDOW window;
    window.fSetMode(1024, 768, true, true);
    window.fSetMode(1024, 768, false, false);
    EXPECT_FLOAT_EQ(window.scale, 1.40625f) << "kept, but not used";
    EXPECT_EQ(window.fScreenToGame({240, 0}), TS_POINT(240, 0));
    window.fSetMode(1024, 768, true, true);
    // Windowed with scaling, the scale is worked out again for the window's own 1024 x 768 client,
    // giving 1.
    window.fSetMode(1024, 768, false, true);
    EXPECT_FLOAT_EQ(window.scale, 1.0f) << "a 1024 x 768 window on a 1920 x 1080 screen";
    EXPECT_EQ(window.fScreenToGame({240, 0}), TS_POINT(240, 0));
}

namespace {
// A headless platform whose window has a frame and may refuse conversions.
struct FRAMED_PLATFORM : TC_PLATFORM_HEADLESS {
    // Adds 2 across and 21 down, so a 1024 x 768 client makes a 1026 x 789 outer window.
    void fWindowFrameExtents(int& left, int& top, int& right, int& bottom) override {
        left = 1, top = 20, right = 1, bottom = 1;
    }
    // Moves points by (100, 50) as if the client area began there, or fails when refuse is set.
    bool fScreenToClient(TS_POINT& point) override {
        if (refuse) return false;
        point -= TS_POINT(100, 50);
        return true;
    }
    bool refuse = false;
};
}  // namespace

TEST(Window, StartPlacesAFramedWindowCentredAndSwitchesModes) {
    test_support::LOG_CAPTURE log;
    FRAMED_PLATFORM platform;
    fSetPlatform(&platform);
    TC_WINDOW window;
    EXPECT_EQ(window.fStart("Pinvale"), 1);
    EXPECT_EQ(platform.windowTitle, "Pinvale");
    EXPECT_FALSE(platform.windowFullscreen);
    EXPECT_EQ(platform.windowClientSize, TS_POINT(1024, 768));
    // The outer window (1026 x 789) is centred on the 1920 x 1080 screen.
    EXPECT_EQ(platform.windowPosition, TS_POINT(960 - 513, 540 - 394));
    EXPECT_TRUE(platform.windowBorder);
    EXPECT_FALSE(platform.windowResizable);
    // At start the window's flags are logged, one per line.
    EXPECT_TRUE(log.fContains("\nborder= 1\nminimize= 1\nmaximize= 0\nresize= 0"));

    window.fSetMode(1024, 768, true, true);
    EXPECT_TRUE(platform.windowFullscreen);
    EXPECT_EQ(window.style, 0x80000000u);
    EXPECT_EQ(window.exStyle, 0x8u);
    // In full screen, fSetResize must neither set resize nor place the window again, which the
    // unchanged placement count shows.
    int placements = platform.placements;
    window.fSetResize(true);  // does nothing in full screen
    EXPECT_FALSE(window.resize);
    EXPECT_EQ(platform.placements, placements);

    window.fSetMode(1024, 768, false, true);
    window.fSetResize(true);
    EXPECT_TRUE(window.resize);
    EXPECT_TRUE(platform.windowResizable);
    EXPECT_FALSE(platform.windowFullscreen);
    window.fSetBorder(false);
    EXPECT_FALSE(platform.windowBorder);
    EXPECT_EQ(window.style & 0x00C00000u, 0u) << "no caption without a border";
    fSetPlatform(nullptr);
}

TEST(Window, ScreenToGameGoesThroughTheClientArea) {
    test_support::LOG_CAPTURE log;
    FRAMED_PLATFORM platform;
    fSetPlatform(&platform);
    TC_WINDOW window;
    // (110, 70) less (100, 50) is client point (10, 20), and at scale 1 that is also the game
    // point.
    EXPECT_EQ(window.fScreenToGame({110, 70}), TS_POINT(10, 20));
    platform.refuse = true;
    EXPECT_EQ(window.fScreenToGame({110, 70}), TS_POINT(110, 70)) << "refused: the point as it came";
    EXPECT_TRUE(log.fContains("\nERROR ScreenToClient"));
    fSetPlatform(nullptr);
}

TEST(Window, GameCursorAndArrow) {
    test_support::LOG_CAPTURE log;
    test_support::HEADLESS_PLATFORM headless;
    test_support::TEMP_FOLDER temp;
    TC_WINDOW window;
    // After the missing file fails to load, asking for the game cursor shows no image cursor,
    // since none is loaded.
    EXPECT_FALSE(window.fLoadGameCursor((temp.fPath() / "missing.png").string(), {1, 1}));
    EXPECT_FALSE(headless.platform.imageCursorShown);
    window.fUseGameCursor(true);
    EXPECT_FALSE(headless.platform.imageCursorShown) << "no game cursor was loaded";
    // A file that exists but is not an image also fails, and its path is logged.
    test_support::fWriteFile(temp.fPath() / "broken.png", "not an image");
    EXPECT_FALSE(window.fLoadGameCursor((temp.fPath() / "broken.png").string(), {1, 1}));
    EXPECT_TRUE(log.fContains("\nCursor not loaded: " + (temp.fPath() / "broken.png").string()));
}

// Full screen on a desktop that leaves the window as it was (no window manager, or
// one that refuses the size): the drawing surface, the game's fit and the mouse
// mapping follow the size the window really has, and follow it again when a window
// manager grants full screen later.
TEST(Window, FullScreenFollowsTheSizeTheWindowReallyHas) {
    test_support::LOG_CAPTURE log;
    test_support::HEADLESS_PLATFORM headless;
    headless.platform.screenSize = {1280, 1024};
    // The headless window keeps its size when full screen is asked for.
    headless.platform.refuseFullscreenSize = true;
    TC_WINDOW* savedWindow = tcWINDOW;
    TC_RENDER* savedRender = tcRENDER;
    TC_GAME game;  // its construction clears the component pointers
    game.fullscreenScaling = true;
    TC_WINDOW window;
    TC_RENDER render;
    tcWINDOW = &window;
    tcRENDER = &render;
    window.fStart("Pinvale");
    render.fInit(&window, 0.1f, 0);

    // Full screen was asked for but not granted, so the back buffer, matrix, scale and mapping all
    // follow the 1024 x 768 window that is really there.
    fSetDisplayMode(&game, 1024, 768, true);
    EXPECT_EQ(TS_POINT(render.backBufferWidth, render.backBufferHeight), TS_POINT(1024, 768));
    auto lines = log.fLines();
    // Searches the log from its end for the last back buffer width line (rfind at 0 tests the
    // prefix), so an earlier line cannot satisfy the check.
    auto last = std::find_if(lines.rbegin(), lines.rend(),
                             [](const std::string& l) { return l.rfind("_presentParameters.BackBufferWidth= ", 0) == 0; });
    ASSERT_NE(last, lines.rend());
    EXPECT_EQ(*last, "_presentParameters.BackBufferWidth= 1024") << "the log tells the size really drawn";
    EXPECT_EQ(render.scalingMatrix, TS_MATRIX::fIdentity());
    EXPECT_FLOAT_EQ(window.scale, 1.0f);
    EXPECT_EQ(window.fScreenToGame({64, 624}), TS_POINT(64, 624)) << "a click lands where it was aimed";

    // A window manager gives the window the whole screen a moment later.
    TS_PLATFORM_EVENT resized;
    resized.kind = TS_PLATFORM_EVENT::RESIZED;
    resized.position = {1280, 1024};
    headless.platform.fInject(resized);
    fPumpMessages();
    EXPECT_EQ(TS_POINT(render.backBufferWidth, render.backBufferHeight), TS_POINT(1280, 1024));
    EXPECT_FLOAT_EQ(render.scalingMatrix.m[1][1], 0.9375f) << "1.25 / 1.333: bars above and below";
    // The scale is the smaller of 1280 / 1024 = 1.25 and 1024 / 768. The picture is then 960 high,
    // with (1024 - 960) / 2 = 32 above. So (80, 812) maps to (80 / 1.25, (812 - 32) / 1.25) = (64,
    // 624), the same game point as before.
    EXPECT_FLOAT_EQ(window.scale, 1.25f);
    EXPECT_EQ(window.offset, TS_VEC2(0, 32));
    EXPECT_EQ(window.fScreenToGame({80, 812}), TS_POINT(64, 624));
    EXPECT_TRUE(log.fContains("\n_presentParameters.BackBufferWidth= 1280"));

    // Back to a window: its own size, unscaled.
    fSetDisplayMode(&game, 1024, 768, false);
    // Windowed again: the window's own 1024 x 768, mapped one to one.
    EXPECT_EQ(TS_POINT(render.backBufferWidth, render.backBufferHeight), TS_POINT(1024, 768));
    EXPECT_EQ(window.fScreenToGame({64, 624}), TS_POINT(64, 624));
    tcWINDOW = savedWindow;
    tcRENDER = savedRender;
}
