/*
 * Draws through a real GL device and checks the result by reading back screen pixels, either one
 * at a time with fNear or as the ink's bounding box from fBoxOf. Each test makes its own
 * GL_DEVICE, which owns the render, and builds its textures and sprites from that render. It sets
 * positions before drawing, issues every draw inside device.fFrame, and reads pixels only after
 * the frame returns. The solidTexture helper supplies single-colour textures. The tests cover
 * placement, PNG orientation, sampling, blending, batching, text alignment, stencil masking and
 * point sprites.
 */
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "framework/PRIMITIVES/TC_FONT.h"
#include "framework/PRIMITIVES/TC_SPRITE.h"
#include "gl_support.h"

using namespace TVK;
using gl_support::fNear;
using gl_support::GL_DEVICE;

namespace {
// Creates a width by height texture and fills it with one colour; the pixel count is multiplied in
// size_t, and the vector only has to live until the upload call returns.
TC_TEXTURE* solidTexture(TC_RENDER& render, int width, int height, uint32_t color) {
    TC_TEXTURE* texture = render.fCreateTexture(width, height);
    std::vector<uint32_t> pixels(size_t(width) * size_t(height), color);
    render.fUploadPixels(texture, pixels.data());
    return texture;
}
}  // namespace

// A sprite's position is its centre: a 100 by 40 sprite at (300, 200) must cover columns 250 to
// 349 and rows 180 to 219, no more and no less.
TEST(RenderGl, SelfOwnedSpriteCoversItsRectangleExactly) {
    GL_DEVICE device;
    TC_SPRITE sprite(solidTexture(*device.render, 100, 40, 0xFF20C040));
    fSetPosition(&sprite, 300, 200);
    device.fFrame([&] { fDraw(&sprite); });
    // Every pixel coordinate in these tests assumes a 1024 by 768 screen, so a different size
    // stops this test rather than failing it on misleading pixels.
    ASSERT_EQ(device.width, 1024);
    ASSERT_EQ(device.height, 768);
    // The four corner pixels (300 - 50 = 250, 300 + 50 - 1 = 349, 200 - 20 = 180, 200 + 20 - 1 =
    // 219) and the centre must all show the texture's colour.
    for (auto [x, y] : {std::pair{250, 180}, {349, 180}, {250, 219}, {349, 219}, {300, 200}})
        EXPECT_TRUE(fNear(device.fPixel(x, y), 0xFF20C040)) << x << "," << y << " " << std::hex << device.fPixel(x, y);
    // One pixel past each edge must still show the black clear colour, which catches a sprite that
    // is a pixel too large.
    for (auto [x, y] : {std::pair{249, 200}, {350, 200}, {300, 179}, {300, 220}})
        EXPECT_TRUE(fNear(device.fPixel(x, y), 0xFF000000)) << x << "," << y << " " << std::hex << device.fPixel(x, y);
}

TEST(RenderGl, PngFileReachesTheScreenTopRowFirst) {
    GL_DEVICE device;
    test_support::TEMP_FOLDER temp;
    // Top half red, bottom half blue; the right quarter of the top half green.
    std::vector<uint32_t> image(100 * 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x) image[y * 100 + x] = y < 20 ? (x >= 75 ? 0xFF00FF00 : 0xFFFF0000) : 0xFF0000FF;
    std::string path = (temp.fPath() / "picture.png").string();
    ASSERT_TRUE(gl_support::fWritePng(path, 100, 40, image));
    TC_SPRITE sprite(path);
    // A failed load falls back to the default texture, as the missing-image test below shows, so a
    // different texture proves the file was read.
    ASSERT_NE(sprite.texture, device.render->fDefaultTexture());
    EXPECT_EQ(sprite.textureWidth, 100);
    fSetPosition(&sprite, 300, 200);
    device.fFrame([&] { fDraw(&sprite); });
    // Drawn over columns 250 to 349, the green quarter starts at column 250 + 75 = 325: (280, 185)
    // is red top-left, (340, 185) green top-right, and (300, 215) blue in the lower half.
    EXPECT_TRUE(fNear(device.fPixel(280, 185), 0xFFFF0000));
    EXPECT_TRUE(fNear(device.fPixel(340, 185), 0xFF00FF00));
    EXPECT_TRUE(fNear(device.fPixel(300, 215), 0xFF0000FF));
}

TEST(RenderGl, OneToOneTexturesStaySharpAcrossTheScreen) {
    GL_DEVICE device;
    // A one-pixel checker as wide as the game: every screen pixel must show exactly
    // one texel, black or white, never a mix.
    TC_TEXTURE* checker = device.render->fCreateTexture(1024, 4);
    std::vector<uint32_t> pixels(1024 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 1024; ++x) pixels[size_t(y * 1024 + x)] = (x + y) % 2 ? 0xFFFFFFFF : 0xFF000000;
    device.render->fUploadPixels(checker, pixels.data());
    // The readback loop expects texel (x, y) on screen pixel (x, y) for the whole 1024 by 4 strip,
    // so this default transform must place the texture at the screen's top-left corner.
    TS_TRANSFORM3 topLeft;
    TC_SPRITE sprite(checker, &topLeft);
    device.fFrame([&] { fDraw(&sprite); });
    int mixed = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 1024; ++x) {
            uint32_t expected = (x + y) % 2 ? 0xFFFFFFFF : 0xFF000000;
            // A tolerance of 8 accepts rounding but not a blend of black and white, which would
            // land near mid-grey; every such pixel is counted so the failure reports how many
            // there were.
            mixed += !fNear(device.fPixel(x, y), expected, 8);
        }
    EXPECT_EQ(mixed, 0);
}

TEST(RenderGl, MissingImageDrawsTheFourColourPlaceholder) {
    GL_DEVICE device;
    TC_SPRITE sprite("no such folder/missing.png");
    // A path that cannot be opened must leave the sprite on the render's default texture rather
    // than with no texture.
    ASSERT_EQ(sprite.texture, device.render->fDefaultTexture());
    fSetPosition(&sprite, 200, 200);
    // Scaled 8 times, the sprite spans 136 to 263 on both axes around (200, 200). The four probes
    // sit 32 pixels from the centre, one in each quadrant: top-left, bottom-left, top-right,
    // bottom-right.
    fSetScale(&sprite, 8, 8, 1);  // 128 x 128
    device.fFrame([&] { fDraw(&sprite); });
    EXPECT_TRUE(fNear(device.fPixel(168, 168), 0xFFFF2400)) << std::hex << device.fPixel(168, 168);
    EXPECT_TRUE(fNear(device.fPixel(168, 232), 0xFFFDE910)) << std::hex << device.fPixel(168, 232);
    EXPECT_TRUE(fNear(device.fPixel(232, 168), 0xFF3CAA3C)) << std::hex << device.fPixel(232, 168);
    EXPECT_TRUE(fNear(device.fPixel(232, 232), 0xFF3C57A9)) << std::hex << device.fPixel(232, 232);
}

// Scaled and smoothed (as in a scaled full screen), an image's edge texels must
// blend only with their own neighbours: a transparent top row stays transparent
// however opaque the bottom row is, and the opaque bottom does not take on the top.
TEST(RenderGl, SmoothedEdgesDoNotBlendInTheOppositeEdge) {
    GL_DEVICE device;
    TC_TEXTURE* texture = device.render->fCreateTexture(40, 20);
    std::vector<uint32_t> pixels(40 * 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) pixels[size_t(y * 40 + x)] = y < 10 ? 0x00000000 : 0xFFFF0000;
    device.render->fUploadPixels(texture, pixels.data());
    TC_SPRITE sprite(texture);
    // Only the filter field of renderFlags is replaced, with 2: the mask clears the old field
    // first, so the other flag bits are kept.
    sprite.renderFlags = (sprite.renderFlags & ~RENDER_STATE::FILTER_MASK) | (2u << RENDER_STATE::FILTER_SHIFT);
    fSetPosition(&sprite, 300.3f, 200.3f);
    // The fractional position and scale keep texel centres off pixel centres, so filtering has to
    // blend. The transparent top half ends near 156.3 + 44 = 200.3.
    fSetScale(&sprite, 4.4f, 4.4f, 1);  // 176 x 88 from (212, 156) to (388, 244)
    device.fFrame([&] { fDraw(&sprite); });
    const auto box = device.fBoxOf(20);
    ASSERT_EQ(box.size(), 4u);
    // fBoxOf returns left, top, right, bottom. Sampling that wrapped around to the opposite edge
    // would tint the top edge near row 156 red, so the top of the ink must lie close to the seam
    // at about 200.
    EXPECT_GE(box[1], 195) << "no red along the transparent top edge, at row " << box[1];
    // Row 242 lies two pixels inside the bottom edge at 244, where only the red bottom row should
    // contribute.
    EXPECT_TRUE(fNear(device.fPixel(300, 242), 0xFFFF0000, 8)) << "the bottom edge is the bottom row's own red: "
                                                                << std::hex << device.fPixel(300, 242);
}

TEST(RenderGl, BlendingModesMixWithWhatIsBelow) {
    // Two triangles, 0-1-2 and 0-2-3, covering the four-corner quad.
    static const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    const struct {
        const char* what;
        uint32_t state, color, expected;
    } cases[] = {
        {"alpha blending", 0x2002, 0x800000FF, 0xFF7F0080},
        {"additive", 0x2006, 0x800000FF, 0xFFFF0080},
        {"opaque ignores alpha", 0x2003, 0x800000FF, 0xFF0000FF},
        {"transparent", 0x2002, 0x0000FF00, 0xFFFF0000},
    };
    for (const auto& c : cases) {
        // A fresh device per case keeps the clear colour and the frame's state from leaking into
        // the next case.
        GL_DEVICE device;
        device.render->clearColor = 0xFFFF0000;
        TS_VERTEX quad[4];
        // Only the coordinates that differ from the defaults are set, giving a 100 by 100 square
        // with corners in order around it. (50, 50) is inside and (150, 50) is outside.
        quad[1].x = quad[2].x = 100;
        quad[2].y = quad[3].y = 100;
        for (auto& v : quad) v.color = c.color;
        // Submitted with no texture, so the result depends only on the vertex colour and the state
        // value.
        device.fFrame([&] { device.render->fSubmit(quad, nullptr, c.state, 4, indices, 6); });
        EXPECT_TRUE(fNear(device.fPixel(50, 50), c.expected, 2)) << c.what << " " << std::hex << device.fPixel(50, 50);
        EXPECT_TRUE(fNear(device.fPixel(150, 50), 0xFFFF0000)) << c.what << ": outside stays the clear colour";
    }
}

TEST(RenderGl, SameTextureAndStateIsOneDrawCall) {
    GL_DEVICE device;
    TC_TEXTURE* a = solidTexture(*device.render, 8, 8, 0xFFFFFFFF);
    TC_TEXTURE* b = solidTexture(*device.render, 8, 8, 0xFF808080);
    std::vector<std::unique_ptr<TC_SPRITE>> sprites;
    for (int i = 0; i < 10; ++i) {
        sprites.push_back(std::make_unique<TC_SPRITE>(a));
        fSetPosition(sprites.back().get(), 20.0f + i * 20, 20);
    }
    device.fFrame([&] {
        for (auto& sprite : sprites) fDraw(sprite.get());
    });
    // Ten sprites sharing one texture and state are merged into a single draw call, even though
    // each fDraw submitted its own batch.
    EXPECT_EQ(device.render->drawCalls, 1);
    EXPECT_EQ(device.render->batchesSubmitted, 10);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(fNear(device.fPixel(20 + i * 20, 20), 0xFFFFFFFF)) << i;

    // Giving every other sprite texture b makes each sprite differ from its neighbour, so no two
    // consecutive batches can merge and all ten become draw calls. The counters report only the
    // latest frame.
    for (int i = 0; i < 10; i += 2) sprites[size_t(i)]->texture = b;
    device.fFrame([&] {
        for (auto& sprite : sprites) fDraw(sprite.get());
    });
    EXPECT_EQ(device.render->drawCalls, 10);
    EXPECT_TRUE(fNear(device.fPixel(20, 20), 0xFF808080));
    EXPECT_TRUE(fNear(device.fPixel(40, 20), 0xFFFFFFFF));
}

TEST(RenderGl, TextLandsWhereTheAlignmentSays) {
    GL_DEVICE device;
    // A page with one white glyph box 'A' (10 x 20) and a narrower space, which
    // sets the pivot (2, 10) every glyph is placed by.
    std::vector<uint32_t> page(64 * 32, 0x00FFFFFF);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x) page[y * 64 + x] = 0xFFFFFFFF;
    TC_TEXTURE* pageTexture = device.render->fCreateTexture(64, 32);
    device.render->fUploadPixels(pageTexture, page.data());
    pugi::xml_document description;
    description.load_string(R"(<font><common lineHeight="20"/><chars count="2">
        <char id="32" x="16" y="0" width="4" height="20"/>
        <char id="65" x="0" y="0" width="10" height="20"/></chars></font>)");
    TC_FONT font(description.child("font"), pageTexture, 600);
    const struct {
        int alignment;
        std::vector<int> box;  // left, top, right, bottom of "AA" drawn at (200, 100)
    } cases[] = {
        {1, {198, 90, 217, 109}},
        {0, {188, 85, 207, 104}},  // centred, and up by a quarter of the line height
        {2, {178, 90, 197, 109}},
        {4, {178, 90, 197, 109}},
        {8, {178, 85, 197, 104}},
    };
    for (const auto& c : cases) {
        font.alignment = c.alignment;
        device.fFrame([&] { font.fPrintW(200, 100, u"AA"); });
        // With no argument, fBoxOf measures every pixel that is not background.
        EXPECT_EQ(device.fBoxOf(), c.box) << "alignment " << c.alignment;
    }
}

TEST(RenderGl, GeneratedFontDrawsItsText) {
    std::string folder = gl_support::fInstallFolder() + "/Resources/font/";
    pugi::xml_document description;
    // Skips rather than fails when the generated font files are absent from the install folder.
    if (!description.load_file((folder + "font20.fnt").c_str())) GTEST_SKIP() << "content not generated";
    GL_DEVICE device;
    TC_TEXTURE* page = device.render->fLoadTextureFromFile(folder + "font20_0_white.png");
    ASSERT_NE(page, device.render->fDefaultTexture());
    TC_FONT font(description.child("font"), page, 600);
    font.letterSpacing = -6;
    font.alignment = 0;
    device.fFrame([&] { font.fPrintW(512, 384, u"Strike"); });
    std::vector<int> box = device.fBoxOf(200);
    int width = font.fTextWidthW(u"Strike");
    ASSERT_GT(box[2], box[0]);
    // The ink is centred on 512 to within the outline pad and the glyph pivot.
    EXPECT_NEAR((box[0] + box[2]) / 2.0, 512 - font.glyphSprite->transform->pivot.x, 6);
    EXPECT_NEAR(box[2] - box[0], width, 12);
    EXPECT_LT(box[3] - box[1], font.lineHeight + 6);
}

TEST(RenderGl, StencilMasksLaterDrawingToTheMaskShape) {
    GL_DEVICE device;
    auto& render = *device.render;
    device.fFrame([&] {
        // Write 2 under the mask quad and draw nothing there ...
        render.fFlush();
        TS_STENCIL_STATE stencil;
        stencil.enabled = true;
        render.fClearStencil(0);
        // NEVER fails every pixel, so the square writes no colour; REPLACE then stores the
        // reference 2 in the stencil wherever the square lies.
        stencil.compare = TE_COMPARE::NEVER;
        stencil.reference = 2;
        stencil.failOp = TE_STENCIL_OP::REPLACE;
        render.fSetStencil(stencil);
        render.fDrawFilledSquare(100, 100, 200, 100, 0xFFFF0000);
        render.fFlush();
        // ... then draw only where the stencil holds more than 1.
        stencil.compare = TE_COMPARE::LESS;
        stencil.reference = 1;
        stencil.failOp = TE_STENCIL_OP::KEEP;
        render.fSetStencil(stencil);
        render.fDrawFilledSquare(0, 0, 1024, 768, 0xFFFFFFFF);
        render.fFlush();
        // Puts back the default stencil state so later drawing is not masked.
        render.fSetStencil(TS_STENCIL_STATE{});
    });
    EXPECT_TRUE(fNear(device.fPixel(150, 150), 0xFFFFFFFF)) << "inside the mask";
    EXPECT_TRUE(fNear(device.fPixel(50, 50), 0xFF000000)) << "outside the mask";
    EXPECT_TRUE(fNear(device.fPixel(350, 150), 0xFF000000)) << "outside the mask";
}

TEST(RenderGl, PointSpritesDrawTexturedSquares) {
    GL_DEVICE device;
    TC_TEXTURE* white = solidTexture(*device.render, 8, 8, 0xFFFFFFFF);
    std::vector<TS_POINT_VERTEX> points(2);
    points[0].x = 300, points[0].y = 300, points[0].size = 40;
    points[1].x = 600, points[1].y = 300, points[1].size = 40, points[1].color = 0xFF00FF00;
    // Each point is drawn as a textured square centred on its position. The second point's colour
    // tints the white texture green, and (450, 300) between them must stay black.
    device.fFrame([&] { device.render->fDrawPoints(points.data(), 2, white, 0xB432); });
    EXPECT_TRUE(fNear(device.fPixel(300, 300), 0xFFFFFFFF));
    EXPECT_TRUE(fNear(device.fPixel(600, 300), 0xFF00FF00)) << "tinted by its colour";
    EXPECT_TRUE(fNear(device.fPixel(450, 300), 0xFF000000));
    EXPECT_TRUE(fNear(device.fPixel(300, 360), 0xFF000000)) << "about 33 pixels across, not more";
}
