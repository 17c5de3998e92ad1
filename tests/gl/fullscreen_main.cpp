// Full screen on a desktop larger than the game, run by with_desktop.sh on its own
// 1920 x 1080 Xvfb with a window manager, so the mode switches really happen.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "framework/SERVICE/TC_WINDOW.h"
#include "gl_support.h"

using namespace TVK;

namespace {
// The window manager applies a mode change a little later: wait for the drawable.
TS_POINT settle(TS_POINT wanted) {
    TS_POINT drawable;
    for (int i = 0; i < 100; ++i) {
        std::vector<TS_PLATFORM_EVENT> ignored;
        gl_support::fDesktop()->fPollEvents(ignored);
        drawable = gl_support::fDesktop()->fWindowFacts().drawableSize;
        if (drawable == wanted) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return drawable;
}
// Draws frames until one covers the whole surface: the X server resizes the window
// a little after it reports the new size, and until then part of a frame is lost.
template <class DRAW>
void drawSettled(gl_support::GL_DEVICE& device, DRAW draw) {
    for (int i = 0; i < 50; ++i) {
        device.fFrame(draw);
        if (device.width > 0 && device.fPixel(device.width - 1, 0) != 0 && device.fPixel(0, device.height - 1) != 0)
            return;
        std::vector<TS_PLATFORM_EVENT> ignored;
        gl_support::fDesktop()->fPollEvents(ignored);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
}  // namespace

TEST(FullScreen, ScaledAndCentredWithBarsAndBackAgain) {
    test_support::LOG_CAPTURE log;
    gl_support::GL_DEVICE device;
    ASSERT_EQ(fPlatform()->fScreenSize(), TS_POINT(1920, 1080)) << "needs the wrapper's 1920 x 1080 desktop";
    TC_WINDOW window;
    window.fStart("Pinvale full screen test");

    window.fSetMode(1024, 768, true, true);
    device.render->fSetMode(1024, 768, true, true);
    device.render->fReset();
    EXPECT_EQ(settle({1920, 1080}), TS_POINT(1920, 1080));
    EXPECT_EQ(device.render->backBufferWidth, 1920);
    EXPECT_EQ(device.render->backBufferHeight, 1080);
    EXPECT_FLOAT_EQ(device.render->scalingMatrix.m[0][0], 0.75f);
    EXPECT_FLOAT_EQ(window.scale, 1.40625f);
    EXPECT_EQ(window.offset, TS_VEC2(240, 0));
    EXPECT_EQ(window.fScreenToGame({240, 0}), TS_POINT(0, 0));
    EXPECT_EQ(window.fScreenToGame({1679, 1079}), TS_POINT(1023, 767));

    device.render->clearColor = 0xFF203040;
    drawSettled(device, [&] { device.render->fDrawFilledSquare(0, 0, 1024, 768, 0xFFFFFFFF); });
    ASSERT_EQ(device.width, 1920);
    ASSERT_EQ(device.height, 1080);
    if (const char* shot = std::getenv("PINVALE_SHOT")) gl_support::fWritePng(shot, device.width, device.height, device.pixels);
    for (int x : {0, 100, 238, 1682, 1800, 1919})
        EXPECT_TRUE(gl_support::fNear(device.fPixel(x, 540), 0xFF203040)) << "bar at x " << x;
    for (int x : {242, 960, 1677})
        EXPECT_TRUE(gl_support::fNear(device.fPixel(x, 540), 0xFFFFFFFF)) << "game at x " << x;
    EXPECT_TRUE(gl_support::fNear(device.fPixel(960, 0), 0xFFFFFFFF));
    EXPECT_TRUE(gl_support::fNear(device.fPixel(960, 1079), 0xFFFFFFFF));

    window.fSetMode(1024, 768, false, true);
    device.render->fSetMode(1024, 768, false, true);
    device.render->fReset();
    EXPECT_EQ(settle({1024, 768}), TS_POINT(1024, 768));
    // The outer window, frame included, is centred on the screen.
    const TS_WINDOW_FACTS framed = gl_support::fDesktop()->fWindowFacts();
    const int left = framed.frameLeft, top = framed.frameTop, right = framed.frameRight, bottom = framed.frameBottom;
    TS_POINT expected(960 - (1024 + left + right) / 2 + left, 540 - (768 + top + bottom) / 2 + top);
    TS_POINT at;
    for (int i = 0; i < 50 && at != expected; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::vector<TS_PLATFORM_EVENT> ignored;
        gl_support::fDesktop()->fPollEvents(ignored);
        at = gl_support::fDesktop()->fWindowFacts().position;
    }
    EXPECT_NEAR(at.x, expected.x, 1);
    EXPECT_NEAR(at.y, expected.y, 1);
    drawSettled(device, [&] { device.render->fDrawFilledSquare(0, 0, 1024, 768, 0xFFFFFFFF); });
    EXPECT_EQ(device.width, 1024);
    EXPECT_TRUE(gl_support::fNear(device.fPixel(0, 384), 0xFFFFFFFF)) << "no bars in a window";
}
