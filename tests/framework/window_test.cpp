#include <gtest/gtest.h>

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
        window.fSetMode(1024, 768, c.fullscreen, c.scaling);
        EXPECT_FLOAT_EQ(window.scale, c.scale);
        EXPECT_EQ(window.offset, c.offset);
        EXPECT_EQ(window.fScreenToGame(c.cursor), c.game) << c.cursor.x << "," << c.cursor.y;
    }
}

TEST(Window, BackToWindowedKeepsLastScale) {
    test_support::LOG_CAPTURE log;
    test_support::HEADLESS_PLATFORM headless;
    TC_WINDOW window;
    window.fSetMode(1024, 768, true, true);
    window.fSetMode(1024, 768, false, true);
    EXPECT_FLOAT_EQ(window.scale, 1.40625f);
    EXPECT_EQ(window.fScreenToGame({240, 0}), TS_POINT(240, 0));
}
