// Which part of a frame is drawn again over the kept picture: the rectangles the
// changed draws covered before and cover now, or the whole frame when the change
// is of another kind. Through the render device, headless, with a backend that
// keeps pictures and records the areas it is asked to redraw.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "framework/PLATFORM/TC_RENDER_BACKEND_RECORDING.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "test_support.h"

using namespace TVK;

namespace {

constexpr uint32_t spriteState = 0x2432;  // blending, filter 3, texturing, triangles

// Each case gets its own headless render device with partial redraw asked for. The recording
// backend keeps the shown picture and records, after each frame, its draws, the areas it was asked
// to redraw, the count of presents and the blending state.
struct DEVICE {
    test_support::LOG_CAPTURE log;
    test_support::HEADLESS_PLATFORM headless;
    // Frames are drawn whole unless the environment asks for partial ones; the
    // render device reads it as it is made.
    struct ASK_PARTIAL {
        // askPartial is declared before render, so this constructor runs, and the variable is set,
        // before the render device is constructed and reads it.
        ASK_PARTIAL() { setenv("PINVALE_REDRAW", "partial", 1); }
    } askPartial;
    TC_RENDER render;
    TC_RENDER_BACKEND_RECORDING* recording = nullptr;
    TC_TEXTURE* cards = nullptr;

    DEVICE() {
        // Once render has read the variable it is removed again, so it does not stay set for other
        // tests in the same process.
        unsetenv("PINVALE_REDRAW");
        EXPECT_EQ(render.fInit(nullptr, 0.1f, 0), 1);
        recording = static_cast<TC_RENDER_BACKEND_RECORDING*>(render.fDevice());
        // With keepsPictures on, the backend holds on to the previous picture, which a partial
        // frame is redrawn over.
        recording->keepsPictures = true;
        // One 8x8 texture is shared by every card, so cards drawn with it and with spriteState
        // have the same texture and state.
        cards = render.fCreateTexture(8, 8);
    }
    // Submits a size-by-size square from (x, y) as four corners, top-left then clockwise, and two
    // triangles through the shared index list.
    void quad(TC_TEXTURE* texture, uint32_t state, float x, float y, float size = 10) {
        static const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
        TS_VERTEX v[4];
        v[0].x = x, v[0].y = y;
        v[1].x = x + size, v[1].y = y;
        v[2].x = x + size, v[2].y = y + size;
        v[3].x = x, v[3].y = y + size;
        render.fSubmit(v, texture, state, 4, indices, 6);
    }
    void frame(const std::function<void()>& draw) {
        // fBeginFrame must give 1, meaning a frame could open. The draws then go between it and
        // fEndFrame, which shows the frame.
        EXPECT_EQ(render.fBeginFrame(), 1);
        draw();
        render.fEndFrame();
    }
};

// The areas' left, top, right and bottom (exclusive) against those expected, each
// within a pixel: a corner on a pixel's edge may round to either side of it.
void expectAreas(const std::vector<TS_PIXEL_AREA>& areas, const std::vector<std::vector<int>>& expected) {
    ASSERT_EQ(areas.size(), expected.size());
    for (size_t i = 0; i < areas.size(); ++i) {
        // Width and height are turned into exclusive right and bottom edges so areas compare edge
        // by edge.
        const int got[4] = {areas[i].x, areas[i].y, areas[i].x + areas[i].width, areas[i].y + areas[i].height};
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], expected[i][size_t(k)], 1) << "area " << i << " edge " << k;
    }
}

}  // namespace

TEST(PartialRedraw, OnlyTheChangedDrawsAreasAreRedrawn) {
    const struct {
        const char* what;
        std::function<void(DEVICE&)> draw;                // the frame after the still table
        std::vector<std::vector<int>> areas;              // what it redraws, by edges
    } cases[] = {
        {"a card moves: where it was and where it is, each two pixels wider",
         [](DEVICE& d) {
             // The first card moves from x 100 to 130. Its old square 100..110 and its new one
             // 130..140, widened by 2 on each side, give the two expected areas, old first; y runs
             // 98..112 in both.
             d.quad(d.cards, spriteState, 130, 100);
             // The band and the far card are drawn exactly as in the still table, so they add no
             // area.
             d.render.fDrawFilledSquare(0, 700, 1024, 68, 0xFF102030);
             d.quad(d.cards, spriteState, 900, 300);
         },
         {{98, 98, 112, 112}, {128, 98, 142, 112}}},
        {"a card joins the batch: only its own place",
         [](DEVICE& d) {
             d.quad(d.cards, spriteState, 100, 100);
             // A 20-pixel card is added after the first, with the same texture and state. Its
             // square 400..420 widens to 398..422, and nothing else counts as changed.
             d.quad(d.cards, spriteState, 400, 400, 20);
             d.render.fDrawFilledSquare(0, 700, 1024, 68, 0xFF102030);
             d.quad(d.cards, spriteState, 900, 300);
         },
         {{398, 398, 422, 422}}},
        {"the band changes colour: the band",
         [](DEVICE& d) {
             d.quad(d.cards, spriteState, 100, 100);
             // Only the colour differs. Widened by 2, the band would reach -2, 1026 and 770, but
             // the expected edges show it cut to 0..1024 across and 698..768 down.
             d.render.fDrawFilledSquare(0, 700, 1024, 68, 0xFF203040);
             d.quad(d.cards, spriteState, 900, 300);
         },
         {{0, 698, 1024, 768}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DEVICE device;
        auto table = [&] {
            device.quad(device.cards, spriteState, 100, 100);
            device.render.fDrawFilledSquare(0, 700, 1024, 68, 0xFF102030);
            device.quad(device.cards, spriteState, 900, 300);
        };
        device.frame(table);
        device.frame(table);
        EXPECT_TRUE(device.recording->lastAreas.empty()) << "the first frames are drawn whole";
        // framesPartial must rise by exactly one, since the changed frame is the only one drawn in
        // part.
        const int partialBefore = device.render.fRecorder()->framesPartial;
        device.frame([&] { c.draw(device); });
        EXPECT_EQ(device.render.fRecorder()->framesPartial, partialBefore + 1);
        expectAreas(device.recording->lastAreas, c.areas);
    }
}

TEST(PartialRedraw, FarApartChangesAreRedrawnApart) {
    DEVICE device;
    auto table = [&](float x, float y) {
        device.quad(device.cards, spriteState, x, 100);
        device.render.fDrawFilledSquare(0, 700, 1024, 68, 0xFF102030);
        device.quad(device.cards, spriteState, 900, y);
    };
    device.frame([&] { table(100, 300); });
    device.frame([&] { table(100, 300); });
    // Both cards move. The first goes from x 100 to 104, and its widened squares 98..112 and
    // 102..116 overlap into 98..116. The second goes from y 300 to 310, giving 298..312 and
    // 308..322, joined as 298..322. The two joined rectangles stay separate, not one box over
    // both.
    device.frame([&] { table(104, 310); });
    expectAreas(device.recording->lastAreas, {{98, 98, 116, 112}, {898, 298, 912, 322}});
}

TEST(PartialRedraw, OtherChangesRedrawTheWholeFrame) {
    const struct {
        const char* what;
        std::function<void(DEVICE&)> between;  // after the table was shown twice
        std::function<void(DEVICE&)> draw;     // the frame that follows
    } cases[] = {
        {"another state", nullptr, [](DEVICE& d) { d.quad(d.cards, spriteState | 0x4, 100, 100); }},
        {"another texture", nullptr,
         [](DEVICE& d) { d.quad(d.render.fCreateTexture(4, 4), spriteState, 100, 100); }},
        {"a draw more", nullptr,
         [](DEVICE& d) {
             d.quad(d.cards, spriteState, 100, 100);
             // The first card is unchanged, but one more draw follows it, so the number of draws
             // differs from the frame before.
             d.render.fDrawFilledSquare(0, 0, 10, 10, 0xFFFFFFFF);
         }},
        {"a texture's pixels uploaded",
         [](DEVICE& d) {
             std::vector<uint32_t> pixels(64, 0xFF00FF00);
             // New pixels are uploaded to the card's texture between frames, so the next frame is
             // drawn whole even though only a 4-pixel move follows.
             d.render.fUploadPixels(d.cards, pixels.data());
         },
         [](DEVICE& d) { d.quad(d.cards, spriteState, 104, 100); }},
        {"the window exposed", [](DEVICE& d) { d.render.fRedrawNextFrame(); },
         [](DEVICE& d) { d.quad(d.cards, spriteState, 104, 100); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DEVICE device;
        device.frame([&] { device.quad(device.cards, spriteState, 100, 100); });
        device.frame([&] { device.quad(device.cards, spriteState, 100, 100); });
        // Cases with nothing to do between frames have a null between, which is skipped.
        if (c.between) c.between(device);
        const int partialBefore = device.render.fRecorder()->framesPartial;
        const int presents = device.recording->presents;
        device.frame([&] { c.draw(device); });
        // Counting presents tells a frame drawn whole apart from a frame that was not shown at
        // all.
        EXPECT_EQ(device.recording->presents, presents + 1) << "the frame is shown";
        EXPECT_EQ(device.render.fRecorder()->framesPartial, partialBefore) << "drawn whole";
        EXPECT_TRUE(device.recording->lastAreas.empty());
    }
}

TEST(PartialRedraw, OpaqueDrawsLeaveBlendingOffAndOthersKeepIt) {
    DEVICE device;
    TC_TEXTURE* solid = device.render.fCreateTexture(4, 4);
    // Every pixel of solid has top byte 0xFF. The holed texture then differs only in pixel 5,
    // whose top byte is 0x80.
    std::vector<uint32_t> pixels(16, 0xFF336699);
    device.render.fUploadPixels(solid, pixels.data());
    TC_TEXTURE* holed = device.render.fCreateTexture(4, 4);
    pixels[5] = 0x80336699;
    device.render.fUploadPixels(holed, pixels.data());
    device.frame([&] {
        device.quad(solid, spriteState, 0, 0);
        device.quad(holed, spriteState, 20, 0);
        device.render.fDrawFilledSquare(40, 0, 10, 10, 0xFF102030);
        // After fFlush the next square comes out as a draw of its own, so lastFrame holds five
        // entries, one per draw in order.
        device.render.fFlush();
        // This colour's top byte is 0xFE, not 0xFF, so this square keeps blending on while the
        // 0xFF square above turns it off.
        device.render.fDrawFilledSquare(60, 0, 10, 10, 0xFE102030);
        device.quad(solid, spriteState | 0x4, 80, 0);  // additive adds whatever its alpha
    });
    std::vector<bool> blended;
    for (const auto& draw : device.recording->lastFrame) blended.push_back(draw.blending);
    // Read in order: the solid texture is off, the holed texture on, the 0xFF square off, the 0xFE
    // square on and the additive draw on.
    EXPECT_EQ(blended, (std::vector<bool>{false, true, false, true, true}));
    EXPECT_TRUE(device.recording->blending) << "blending is on again after the frame";
}
