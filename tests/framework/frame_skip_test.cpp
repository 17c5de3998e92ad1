#include <gtest/gtest.h>

#include <functional>

#include "framework/PLATFORM/TC_RENDER_BACKEND_RECORDING.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "test_support.h"

using namespace TVK;

namespace {

constexpr uint32_t spriteState = 0x2432;  // blending, filter 3, texturing, triangles

// A headless render device whose frames are counted as they reach the backend.
struct DEVICE {
    test_support::LOG_CAPTURE log;
    test_support::HEADLESS_PLATFORM headless;
    TC_RENDER render;
    TC_RENDER_BACKEND_RECORDING* recording = nullptr;
    TC_TEXTURE* cards = nullptr;
    TC_TEXTURE* other = nullptr;

    DEVICE() {
        EXPECT_EQ(render.fInit(nullptr, 0.1f, 0), 1);
        recording = static_cast<TC_RENDER_BACKEND_RECORDING*>(render.fDevice());
        cards = render.fCreateTexture(8, 8);
        other = render.fCreateTexture(8, 8);
    }
    void quad(TC_TEXTURE* texture, uint32_t state, float x, float y) {
        static const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
        TS_VERTEX v[4];
        v[0].x = x, v[0].y = y;
        v[1].x = x + 10, v[1].y = y;
        v[2].x = x + 10, v[2].y = y + 10;
        v[3].x = x, v[3].y = y + 10;
        render.fSubmit(v, texture, state, 4, indices, 6);
    }
    // One whole frame; true when it reached the backend and was presented.
    bool frame(const std::function<void()>& draw) {
        int presents = recording->presents;
        EXPECT_EQ(render.fBeginFrame(), 1);
        draw();
        render.fEndFrame();
        return recording->presents > presents;
    }
    // The still picture every case starts from: a card, a square and a point.
    void table() {
        quad(cards, spriteState, 100, 100);
        render.fDrawFilledSquare(0, 700, 1024, 68, 0xFF102030);
        TS_POINT_VERTEX spark;
        spark.x = 500, spark.y = 300, spark.size = 4;
        render.fDrawPoints(&spark, 1, nullptr, 0x3002 | 0x8000);
    }
};

}  // namespace

TEST(FrameSkip, AFrameEqualToTheLastPresentedIsNeitherDrawnNorPresented) {
    DEVICE device;
    EXPECT_TRUE(device.frame([&] { device.table(); })) << "the first frame is always drawn";
    // The second starts from the states the first left behind, which is not how the
    // first started: it is drawn too. From then on the frames are the same.
    EXPECT_TRUE(device.frame([&] { device.table(); }));
    size_t drawsShown = device.recording->lastFrame.size();
    int drawCalls = device.recording->drawCount;
    EXPECT_FALSE(device.frame([&] { device.table(); }));
    EXPECT_FALSE(device.frame([&] { device.table(); }));
    EXPECT_EQ(device.recording->drawCount, drawCalls) << "nothing of the repeats reached the backend";
    EXPECT_EQ(device.recording->lastFrame.size(), drawsShown) << "the window keeps the picture it has";
    EXPECT_EQ(device.render.fFramesSkipped(), 2);
    EXPECT_EQ(device.render.drawCalls, 3) << "the device still counts what the frame submitted";
}

TEST(FrameSkip, AnyChangeOrAnyReasonToRedrawIsDrawn) {
    struct CASE {
        const char* what;
        std::function<void(DEVICE&)> between;  // after the table was shown twice
        std::function<void(DEVICE&)> draw;     // the frame that follows
        bool drawn;
    };
    const CASE cases[] = {
        {"the same table again", [](DEVICE&) {}, [](DEVICE& d) { d.table(); }, false},
        {"a card moved by a pixel", [](DEVICE&) {},
         [](DEVICE& d) {
             d.quad(d.cards, spriteState, 101, 100);
             d.render.fDrawFilledSquare(0, 700, 1024, 68, 0xFF102030);
         },
         true},
        {"another texture", [](DEVICE&) {},
         [](DEVICE& d) {
             d.quad(d.other, spriteState, 100, 100);
             d.render.fDrawFilledSquare(0, 700, 1024, 68, 0xFF102030);
         },
         true},
        {"another state word (additive)", [](DEVICE&) {},
         [](DEVICE& d) {
             d.quad(d.cards, spriteState | 0x0004, 100, 100);
             d.render.fDrawFilledSquare(0, 700, 1024, 68, 0xFF102030);
         },
         true},
        {"a colour faded by one step", [](DEVICE&) {},
         [](DEVICE& d) {
             d.quad(d.cards, spriteState, 100, 100);
             d.render.fDrawFilledSquare(0, 700, 1024, 68, 0xFE102030);
         },
         true},
        {"one draw fewer", [](DEVICE&) {}, [](DEVICE& d) { d.quad(d.cards, spriteState, 100, 100); }, true},
        {"another clear colour", [](DEVICE& d) { d.render.clearColor = 0xFF000000; }, [](DEVICE& d) { d.table(); },
         true},
        {"a stencil mask", [](DEVICE&) {},
         [](DEVICE& d) {
             TS_STENCIL_STATE mask;
             mask.enabled = true;
             d.render.fSetStencil(mask);
             d.table();
             d.render.fSetStencil(TS_STENCIL_STATE{});
         },
         true},
        {"the window was exposed", [](DEVICE& d) { d.render.fRedrawNextFrame(); }, [](DEVICE& d) { d.table(); },
         true},
        {"full screen", [](DEVICE& d) { d.render.fSetMode(1024, 768, true, true); }, [](DEVICE& d) { d.table(); },
         true},
        {"a device reset", [](DEVICE& d) { d.render.fReset(); }, [](DEVICE& d) { d.table(); }, true},
        {"a texture filled anew",
         [](DEVICE& d) {
             if (uint32_t* pixels = d.render.fTextureLock(d.cards)) {
                 pixels[0] = 0xFFFFFFFF;
                 d.render.fTextureUnlock(d.cards);
             }
         },
         [](DEVICE& d) { d.table(); }, true},
    };
    for (const auto& c : cases) {
        DEVICE device;
        device.frame([&] { device.table(); });
        device.frame([&] { device.table(); });
        ASSERT_FALSE(device.frame([&] { device.table(); })) << c.what;
        c.between(device);
        EXPECT_EQ(device.frame([&] { c.draw(device); }), c.drawn) << c.what;
        // A new picture that then stays still is left alone again once the states it
        // leaves behind are the ones it starts from.
        device.frame([&] { c.draw(device); });
        EXPECT_FALSE(device.frame([&] { c.draw(device); })) << c.what << ": still again";
    }
}

TEST(FrameSkip, AnAnimationShowsEveryFrame) {
    DEVICE device;
    int shown = 0;
    for (int step = 0; step < 30; ++step)
        shown += device.frame([&] {
            device.table();
            device.quad(device.cards, spriteState, 200 + step * 0.5f, 300);  // a slide of half a pixel a frame
        });
    EXPECT_EQ(shown, 30);
}

// The window system says the picture was lost (uncovered, remapped, resized): the
// message pump has the next frame drawn although nothing in it changed.
TEST(FrameSkip, ExposedOrResizedWindowsAreDrawnAgainThroughTheMessagePump) {
    const TS_PLATFORM_EVENT::KIND kinds[] = {TS_PLATFORM_EVENT::EXPOSED, TS_PLATFORM_EVENT::RESIZED};
    for (auto kind : kinds) {
        DEVICE device;
        TC_RENDER* saved = tcRENDER;
        tcRENDER = &device.render;
        device.frame([&] { device.table(); });
        device.frame([&] { device.table(); });
        ASSERT_FALSE(device.frame([&] { device.table(); }));
        TS_PLATFORM_EVENT event;
        event.kind = kind;
        event.position = {1024, 768};
        device.headless.platform.fInject(event);
        fPumpMessages();
        EXPECT_TRUE(device.frame([&] { device.table(); })) << int(kind);
        EXPECT_FALSE(device.frame([&] { device.table(); })) << int(kind);
        tcRENDER = saved;
    }
}

// A new window size: the window system may not show the first frames drawn while it
// settles the window's buffers at that size, so the main loop has a quarter of a
// second of frames drawn whatever they hold, and then still pictures are left alone.
TEST(FrameSkip, AfterANewSizeTheLoopDrawsAQuarterSecondOfFrames) {
    DEVICE device;
    TC_RENDER* saved = tcRENDER;
    TC_GAME game;  // its construction empties the component slots: made first
    tcRENDER = &device.render;
    game.targetDrawRate = 0;  // every pass draws
    auto drawn = [&] {
        const int presents = device.recording->presents;
        fDrawStep(&game);
        return device.recording->presents > presents;
    };
    for (int i = 0; i < 30 && drawn(); ++i) {
    }
    ASSERT_FALSE(drawn()) << "a still picture";
    TS_PLATFORM_EVENT resized;
    resized.kind = TS_PLATFORM_EVENT::RESIZED;
    resized.position = {1500, 900};
    device.headless.platform.fInject(resized);
    fPumpMessages();
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(drawn()) << i;
    EXPECT_FALSE(drawn()) << "still again";
    tcRENDER = saved;
}
