// Frames drawn only where they changed, over the picture kept from the last one,
// must show on screen exactly what drawing every frame whole shows. The same
// sequence of frames (a deal, a sliding panel, a fade, a flying card over a
// textured table with a masked badge) is drawn both ways into the real window and
// every presented frame read back and compared.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "framework/PRIMITIVES/TC_SPRITE.h"
#include "gl_support.h"

using namespace TVK;
using gl_support::GL_DEVICE;

namespace {

TC_TEXTURE* patternTexture(TC_RENDER& render, int width, int height, bool roundedAlpha) {
    TC_TEXTURE* texture = render.fCreateTexture(width, height);
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    uint32_t seed = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            uint32_t alpha = 0xFF;
            // Soft corners, as a card's are.
            if (roundedAlpha && (x < 3 || y < 3 || x >= width - 3 || y >= height - 3)) alpha = 0x60;
            pixels[size_t(y) * size_t(width) + size_t(x)] =
                (alpha << 24) | ((uint32_t(x * 7) & 0xFF) << 16) | ((uint32_t(y * 5) & 0xFF) << 8) | ((seed >> 16) & 0xFF);
        }
    render.fUploadPixels(texture, pixels.data());
    return texture;
}

struct TS_RUN {
    std::vector<std::vector<uint32_t>> frames;
    int partial = 0, drawn = 0;
    int64_t pixelsRedrawn = 0;
};

constexpr int FRAMES = 48;

// Draws the sequence; redraw is the PINVALE_REDRAW value the device starts with.
TS_RUN fPlay(const char* redraw) {
    setenv("PINVALE_REDRAW", redraw, 1);
    TS_RUN run;
    {
        GL_DEVICE device;
        unsetenv("PINVALE_REDRAW");
        TC_RENDER& render = *device.render;
        TC_SPRITE table(patternTexture(render, 1024, 768, false));
        fSetPosition(&table, 512, 384);
        TC_TEXTURE* cardFace = patternTexture(render, 71, 96, true);
        std::vector<std::unique_ptr<TC_SPRITE>> dealt;
        for (int i = 0; i < 8; ++i) {
            dealt.push_back(std::make_unique<TC_SPRITE>(cardFace));
            fSetPosition(dealt.back().get(), 120.0f + 90.0f * float(i), 200.0f + 13.3f * float(i % 3));
        }
        TC_SPRITE flying(cardFace);
        TC_SPRITE fading(patternTexture(render, 120, 40, false));
        fSetPosition(&fading, 800, 650);
        for (int frame = 0; frame < FRAMES; ++frame) {
            const float t = float(frame) / float(FRAMES - 1);
            // The flying card arcs over the table, turning, at fractional places.
            fSetPosition(&flying, 100.0f + 700.0f * t, 600.0f - 350.0f * std::sin(t * 3.14159f) + 0.37f);
            fSetRotation(&flying, t * 2.0f);
            fSetColor(&fading, (uint32_t(255.0f * (1.0f - t)) << 24) | 0xFFFFFF);
            device.fFrame([&] {
                fDraw(&table);
                render.fDrawFilledSquare(0, 0, 1024, 768, 0x30000000);
                // The deal: one more card every few frames (the batch grows).
                for (int i = 0; i < 8 && i <= frame / 5; ++i) fDraw(dealt[size_t(i)].get());
                // A panel slides in from the left, with a frame line.
                const float panelX = -300.0f + 320.0f * std::min(1.0f, t * 1.7f) + 0.25f;
                render.fDrawFilledSquare(panelX, 420, 300, 120, 0xC0203040);
                render.fDrawLine(panelX, 420, panelX + 300, 420, 0xFFFFFF80);
                // A badge masked by the stencil, standing still.
                render.fFlush();
                TS_STENCIL_STATE stencil;
                stencil.enabled = true;
                render.fClearStencil(0);
                stencil.compare = TE_COMPARE::NEVER;
                stencil.reference = 2;
                stencil.failOp = TE_STENCIL_OP::REPLACE;
                render.fSetStencil(stencil);
                render.fDrawFilledSquare(900, 40, 80, 80, 0xFFFF0000);
                render.fFlush();
                stencil.compare = TE_COMPARE::LESS;
                stencil.reference = 1;
                stencil.failOp = TE_STENCIL_OP::KEEP;
                render.fSetStencil(stencil);
                render.fDrawFilledSquare(880, 20, 200, 200, 0xFF40FF40);
                render.fFlush();
                render.fSetStencil(TS_STENCIL_STATE{});
                fDraw(&fading);
                fDraw(&flying);
            });
            run.frames.push_back(device.pixels);
        }
        run.partial = render.fRecorder()->framesPartial;
        run.drawn = render.fRecorder()->framesDrawn;
        run.pixelsRedrawn = render.fRecorder()->pixelsRedrawn;
    }
    return run;
}

}  // namespace

TEST(PartialRedrawGl, ShowsExactlyWhatWholeFramesShow) {
    const TS_RUN whole = fPlay("whole");
    const TS_RUN partial = fPlay("partial");
    EXPECT_EQ(whole.partial, 0) << "the whole way never draws part of a frame";
    // From the third frame on (the first has nothing kept to draw over, the second
    // starts from other states than the first) each repeats the last one's calls
    // with some vertices changed, and is drawn in part, over less than the screen.
    EXPECT_EQ(partial.partial, FRAMES - 2);
    EXPECT_LT(partial.pixelsRedrawn, int64_t(FRAMES - 2) * 1024 * 768 * 3 / 4);
    ASSERT_EQ(whole.frames.size(), partial.frames.size());
    for (size_t frame = 0; frame < whole.frames.size(); ++frame) {
        const auto& a = whole.frames[frame];
        const auto& b = partial.frames[frame];
        ASSERT_EQ(a.size(), size_t(1024) * 768) << "frame " << frame;
        ASSERT_EQ(b.size(), a.size()) << "frame " << frame;
        size_t differing = 0, first = a.size();
        for (size_t i = 0; i < a.size(); ++i)
            if ((a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF)) {
                ++differing;
                if (first == a.size()) first = i;
            }
        EXPECT_EQ(differing, 0u) << "frame " << frame << ", first at " << first % 1024 << ", " << first / 1024;
    }
}
