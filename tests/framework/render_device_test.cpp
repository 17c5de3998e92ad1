/*
 * Tests the render device on a headless platform whose backend records everything. Each test
 * builds a device, submits quads, shapes, points or textures, and then checks four things: the
 * draws the backend recorded for the last frame, its texture store and counters, the log lines,
 * and the message boxes. The DEVICE fixture runs fInit and casts the renderer's device to the
 * recording backend, so the tests depend on the headless platform supplying that backend. A frame
 * is fBeginFrame, then submissions, then fEndFrame, and the recording's lastFrame then holds the
 * draws of the frame just ended. Image textures are checked for decoding on first use, for letting
 * go of pixels that can be read back from a file, and for falling back to the placeholder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include <stb/stb_image_write.h>

#include "framework/PLATFORM/TC_RENDER_BACKEND_RECORDING.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "test_support.h"

using namespace TVK;
using DRAW = TC_RENDER_BACKEND_RECORDING::TS_DRAW;

namespace {

// Used as the state word of ordinary sprite quads; other words in the tests are made by OR-ing
// further bits onto it.
constexpr uint32_t spriteState = 0x2432;  // blending, filter 3, texturing, triangles

// A headless device after fInit, with its recording backend at hand.
struct DEVICE {
    // Members are constructed in declaration order, so the log capture and headless platform exist
    // before TC_RENDER is built and before fInit runs in the constructor body.
    test_support::LOG_CAPTURE log;
    test_support::HEADLESS_PLATFORM headless;
    TC_RENDER render;
    // Set by the constructor from render.fDevice(); every test reads the recorded draws, textures
    // and counters through it.
    TC_RENDER_BACKEND_RECORDING* recording = nullptr;

    DEVICE() {
        // A result of 1 is the successful set-up the tests rely on; a failure is reported but the
        // test goes on.
        EXPECT_EQ(render.fInit(nullptr, 0.1f, 0), 1);
        // The static_cast holds only because the headless platform gives the renderer a recording
        // backend.
        recording = static_cast<TC_RENDER_BACKEND_RECORDING*>(render.fDevice());
    }
    // Submits one quad of the given texture with its top-left corner at (x, y).
    void quad(TC_TEXTURE* texture, uint32_t state, float x, float y, float size = 10) {
        // Two triangles over the four corners, 0-1-2 and 0-2-3, shared by every quad.
        static const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
        // Only x and y are set; the other vertex fields keep their defaults.
        TS_VERTEX v[4];
        // Corners go top-left, top-right, bottom-right, bottom-left with y down; for x = 100, y =
        // 50 and size 10, v[2] is (110, 60).
        v[0].x = x, v[0].y = y;
        v[1].x = x + size, v[1].y = y;
        v[2].x = x + size, v[2].y = y + size;
        v[3].x = x, v[3].y = y + size;
        // Four vertices and six indices per call; each call counts once in batchesSubmitted.
        render.fSubmit(v, texture, state, 4, indices, 6);
    }
    // Counts device resets as log lines that are exactly ResetDevice, so tests compare counts
    // before and after an action rather than against a fixed number.
    int resets() const {
        int count = 0;
        // The bool comparison adds 1 for a match and 0 otherwise.
        for (const auto& line : log.fLines()) count += line == "ResetDevice";
        return count;
    }
};

// A PNG file of one colour (0xAARRGGBB), as the image files of the game are.
std::string png(int width, int height, uint32_t argb) {
    // The buffer is R, G, B, A per pixel, so red comes from bits 16..23 and alpha from the top
    // byte; 0xFF204080 becomes 0x20, 0x40, 0x80, 0xFF.
    std::vector<uint8_t> rgba;
    for (int i = 0; i < width * height; ++i)
        rgba.insert(rgba.end(), {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)});
    std::string file;
    // stb writes the encoded PNG through the callback, possibly in several chunks, each appended
    // to file; 4 components and a stride of width * 4 bytes match the RGBA buffer.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) { static_cast<std::string*>(context)->append((char*)data, size_t(size)); },
        &file, width, height, 4, rgba.data(), width * 4);
    return file;
}

// Where the camera puts a game point on a surface of the given size, in pixels.
TS_VEC2 project(const TC_RENDER& render, TS_VEC3 point, float width, float height) {
    // Combines the world, screen view and screen projection matrices, in that order, into one
    // transform.
    TS_MATRIX all = render.worldMatrix * render.screenView * render.screenProjection;
    TS_VEC3 clip = all.fTransformPoint(point);
    // w is taken separately for the perspective divide.
    float w = all.fTransformW(point);
    // Clip x from -1 to 1 maps to 0..width, and clip y, flipped, maps to 0..height downwards; clip
    // (0, 0) lands at the surface centre (width / 2, height / 2).
    return {(clip.x / w + 1) * 0.5f * width, (1 - clip.y / w) * 0.5f * height};
}

}  // namespace

TEST(RenderDevice, InitMakesTheFourColourPlaceholder) {
    DEVICE device;
    // The placeholder is the default texture; at() fails the test with an exception if the backend
    // has no texture under its handle.
    const auto& pixels = device.recording->textures.at(device.render.fDefaultTexture()->handle).pixels;
    // 256 pixels make 16 by 16, so index row * 16 + column picks a pixel, and the checks sample
    // each 8 by 8 quarter.
    ASSERT_EQ(pixels.size(), 256u);
    EXPECT_EQ(pixels[0], 0xFFFF2400u);          // top-left
    EXPECT_EQ(pixels[7 * 16 + 7], 0xFFFF2400u);
    EXPECT_EQ(pixels[8 * 16 + 0], 0xFFFDE910u);  // bottom-left
    EXPECT_EQ(pixels[0 * 16 + 8], 0xFF3CAA3Cu);  // top-right
    EXPECT_EQ(pixels[15 * 16 + 15], 0xFF3C57A9u);
    EXPECT_TRUE(device.log.fContains("TC_RENDER::fInit() DEFAULT TEXTURE FILL OK"));
}

TEST(RenderDevice, BatchingFlushesOnlyOnTextureStateAndCapacity) {
    DEVICE device;
    // Two distinct textures so that the cases can switch between them.
    TC_TEXTURE* a = device.render.fCreateTexture(8, 8);
    TC_TEXTURE* b = device.render.fCreateTexture(8, 8);
    struct CASE {
        const char* what;
        std::vector<std::pair<TC_TEXTURE*, uint32_t>> quads;
        int drawCalls;
    };
    // The same texture with a different state word, which by itself must start a new draw.
    const uint32_t additive = spriteState | 0x0004;
    const CASE cases[] = {
        {"same texture and state twice", {{a, spriteState}, {a, spriteState}}, 1},
        {"texture changes", {{a, spriteState}, {b, spriteState}, {a, spriteState}}, 3},
        {"state changes", {{a, spriteState}, {a, additive}}, 2},
        {"back and forth", {{a, spriteState}, {a, spriteState}, {b, spriteState}, {b, spriteState}}, 2},
    };
    // All cases share one device; each opens and ends its own frame, which relies on the counters
    // starting again with every frame.
    for (const auto& c : cases) {
        ASSERT_EQ(device.render.fBeginFrame(), 1);
        // Every quad sits at (0, 0): only texture and state differ.
        for (auto [texture, state] : c.quads) device.quad(texture, state, 0, 0);
        device.render.fEndFrame();
        // drawCalls counts flushed batches, lastFrame holds one recorded draw per flush, and
        // batchesSubmitted counts fSubmit calls; in "texture changes" each of the three quads
        // switches texture, giving three draws.
        EXPECT_EQ(device.render.drawCalls, c.drawCalls) << c.what;
        EXPECT_EQ(int(device.recording->lastFrame.size()), c.drawCalls) << c.what;
        EXPECT_EQ(device.render.batchesSubmitted, int(c.quads.size())) << c.what;
    }
}

TEST(RenderDevice, OneBatchDrawsEverySubmittedQuadWithOffsetIndices) {
    DEVICE device;
    TC_TEXTURE* a = device.render.fCreateTexture(8, 8);
    device.render.fBeginFrame();
    device.quad(a, spriteState, 0, 0);
    device.quad(a, spriteState, 100, 50);
    device.render.fEndFrame();
    // Both quads share texture and state, so they merge into one draw.
    ASSERT_EQ(device.recording->lastFrame.size(), 1u);
    const DRAW& draw = device.recording->lastFrame[0];
    EXPECT_EQ(draw.kind, TE_PRIMITIVE::TRIANGLES);
    // primitiveCount counts triangles, two per quad.
    EXPECT_EQ(draw.primitiveCount, 4);
    EXPECT_EQ(draw.texture, a->handle);
    ASSERT_EQ(draw.indices.size(), 12u);
    // The second quad's indices are rebased past the four vertices before it, so 0, 1, 2 become 4,
    // 5, 6; indices[8] is 6, its bottom-right corner at (100 + 10, 50 + 10).
    EXPECT_EQ(draw.indices[6], 4) << "the second quad's indices point at its own vertices";
    EXPECT_FLOAT_EQ(draw.vertices[draw.indices[8]].x, 110);
    EXPECT_FLOAT_EQ(draw.vertices[draw.indices[8]].y, 60);
}

TEST(RenderDevice, FullBatchFlushesBeforeOverflowing) {
    DEVICE device;
    TC_TEXTURE* a = device.render.fCreateTexture(8, 8);
    device.render.fBeginFrame();
    // At 4 vertices a quad, 2049 quads make 8196 vertices; one batch holds 8192 (2048 quads), so
    // the last quad flushes the full batch and starts a second draw of 4.
    for (int i = 0; i < 2049; ++i) device.quad(a, spriteState, float(i), 0);  // 8196 vertices
    device.render.fEndFrame();
    ASSERT_EQ(device.recording->lastFrame.size(), 2u);
    EXPECT_EQ(device.recording->lastFrame[0].vertices.size(), 8192u);
    EXPECT_EQ(device.recording->lastFrame[1].vertices.size(), 4u);
}

TEST(RenderDevice, VerticesAreMovedByTheObjectMatrix) {
    DEVICE device;
    TC_TEXTURE* a = device.render.fCreateTexture(8, 8);
    TS_TRANSFORM3 placement;
    placement.pivot = {5, 5, 0};
    placement.position = {100, 200, 0};
    placement.scale = {2, 3, 1};
    device.render.fBeginFrame();
    // The recorded vertices carry the object matrix as (corner - pivot) * scale + position: corner
    // (0, 0) gives (-5 * 2 + 100, -5 * 3 + 200) = (90, 185), and corner (10, 10) gives (110, 215).
    device.render.fSetObjectMatrix(placement);
    device.quad(a, spriteState, 0, 0);
    device.render.fEndFrame();
    const auto& v = device.recording->lastFrame.at(0).vertices;
    EXPECT_FLOAT_EQ(v[0].x, 90);
    EXPECT_FLOAT_EQ(v[0].y, 185);
    EXPECT_FLOAT_EQ(v[2].x, 110);
    EXPECT_FLOAT_EQ(v[2].y, 215);
}

TEST(RenderDevice, FrameBeginAndEndRules) {
    DEVICE device;
    // With no frame open, end returns -1 and presents nothing; presents is 1 only after the real
    // frame below.
    EXPECT_EQ(device.render.fEndFrame(), -1) << "no frame open";
    ASSERT_EQ(device.render.fBeginFrame(), 1);
    device.quad(device.render.fDefaultTexture(), spriteState, 0, 0);
    // The refused second begin must leave the open frame and its quad as they are.
    EXPECT_EQ(device.render.fBeginFrame(), -1) << "a frame is already open";
    // 0 is what ending an open frame returns.
    EXPECT_EQ(device.render.fEndFrame(), 0);
    EXPECT_EQ(device.recording->clears, 1) << "the refused begin cleared nothing";
    EXPECT_EQ(device.recording->presents, 1);
    ASSERT_EQ(device.render.fBeginFrame(), 1);
    // Checked right after the next begin, so the one-quad frame's counts must already be cleared.
    EXPECT_EQ(device.render.drawCalls, 0) << "counters start again with every frame";
    EXPECT_EQ(device.render.batchesSubmitted, 0);
    // The colour the backend was asked to clear with when the frame began.
    EXPECT_EQ(device.recording->clearColor, 0xFF444444u);
}

TEST(RenderDevice, LostDeviceSkipsFramesUntilItIsReset) {
    DEVICE device;
    // Forcing the recording backend's state simulates a lost device; while it stays LOST, each
    // begin returns -1 and clears nothing.
    device.recording->deviceState = TC_RENDER_BACKEND::LOST;
    EXPECT_EQ(device.render.fBeginFrame(), -1);
    EXPECT_EQ(device.render.fBeginFrame(), -1);
    EXPECT_EQ(device.recording->clears, 0);
    // Resets are counted from here, relative to whatever initialisation logged.
    int resets = device.resets();
    device.recording->deviceState = TC_RENDER_BACKEND::NEEDS_RESET;
    // NEEDS_RESET makes begin reset the device once and return -110 instead of opening a frame;
    // the following begin succeeds.
    EXPECT_EQ(device.render.fBeginFrame(), -110);
    EXPECT_EQ(device.resets(), resets + 1);
    EXPECT_TRUE(device.log.fContains("\nDEVICE_LOST\n"));
    EXPECT_TRUE(device.log.fContains("\nD3DERR_DEVICENOTRESET\nResetDevice"));
    EXPECT_EQ(device.render.fBeginFrame(), 1) << "usable again";
}

TEST(RenderDevice, NoDeviceMeansNoFrame) {
    test_support::LOG_CAPTURE log;
    test_support::HEADLESS_PLATFORM headless;
    TC_RENDER render;
    // The backend is told before fInit that no device can be made; fInit still returns 1, but
    // begin then returns -1 and texture creation returns null.
    static_cast<TC_RENDER_BACKEND_RECORDING*>(render.fDevice())->deviceAvailable = false;
    EXPECT_EQ(render.fInit(nullptr, 0.1f, 0), 1);
    EXPECT_TRUE(log.fContains("\nCan't create device"));
    EXPECT_EQ(render.fBeginFrame(), -1);
    EXPECT_EQ(render.fCreateTexture(4, 4), nullptr);
}

TEST(RenderDevice, SetModeResetsOnlyOnChange) {
    DEVICE device;
    int before = device.resets();
    // The same size and mode as after fInit log no reset; changing the third argument to true, as
    // the full-screen test does, resets once.
    device.render.fSetMode(1024, 768, false, true);
    EXPECT_EQ(device.resets(), before) << "same size, same mode";
    device.render.fSetMode(1024, 768, true, true);
    EXPECT_EQ(device.resets(), before + 1);
}

TEST(RenderDevice, FullScreenScalingKeepsTheDesktopAndNarrowsTheGame) {
    DEVICE device;  // the headless desktop is 1920 x 1080
    // Full screen keeps the back buffer at the desktop size and narrows the game instead: x scale
    // 0.75 is 4:3 over 16:9 (1.333 / 1.778), so the game fills the 1080 lines and 0.75 * 1920 =
    // 1440 columns, centred from 240 to 1680.
    device.render.fSetMode(1024, 768, true, true);
    EXPECT_EQ(device.render.backBufferWidth, 1920);
    EXPECT_EQ(device.render.backBufferHeight, 1080);
    EXPECT_EQ(device.recording->outputSize, TS_POINT(1920, 1080));
    EXPECT_FLOAT_EQ(device.render.scalingMatrix.m[0][0], 0.75f);
    EXPECT_FLOAT_EQ(device.render.scalingMatrix.m[1][1], 1.0f);
    EXPECT_FLOAT_EQ(device.render.scalingMatrix.m[2][2], 1.0f);
    // The game's corners land at the edges of the centred 1440 x 1080 area.
    TS_VEC2 topLeft = project(device.render, {0, 0, 0}, 1920, 1080);
    TS_VEC2 bottomRight = project(device.render, {1024, 768, 0}, 1920, 1080);
    EXPECT_NEAR(topLeft.x, 240, 0.01);
    EXPECT_NEAR(topLeft.y, 0, 0.01);
    EXPECT_NEAR(bottomRight.x, 1680, 0.01);
    EXPECT_NEAR(bottomRight.y, 1080, 0.01);

    // Back in a window, the back buffer returns to the game's width and the x scale to 1.
    device.render.fSetMode(1024, 768, false, true);
    EXPECT_EQ(device.render.backBufferWidth, 1024);
    EXPECT_FLOAT_EQ(device.render.scalingMatrix.m[0][0], 1.0f);
}

TEST(RenderDevice, CameraMapsGamePixelsOneToOne) {
    DEVICE device;
    // Windowed at 1024 by 768, the combined matrices put each game point on the same surface
    // pixel, corners included.
    for (TS_VEC3 point : {TS_VEC3{0, 0, 0}, TS_VEC3{300, 200, 0}, TS_VEC3{1024, 768, 0}}) {
        TS_VEC2 pixel = project(device.render, point, 1024, 768);
        EXPECT_NEAR(pixel.x, point.x, 0.01) << point.x;
        EXPECT_NEAR(pixel.y, point.y, 0.01) << point.y;
    }
    // fInit logs the back-buffer width it used.
    EXPECT_TRUE(device.log.fContains("\n_presentParameters.BackBufferWidth= 1024"));
}

TEST(RenderDevice, StateWordReachesTheBackend) {
    DEVICE device;
    auto& r = device.render;
    auto* b = device.recording;
    r.fApplyState(0x2432);
    EXPECT_TRUE(b->blending);
    EXPECT_EQ(b->filter, 3);
    r.fApplyState(0x2433);  // opaque switches blending off
    EXPECT_FALSE(b->blending);
    r.fApplyState(0x2432);  // and leaving it switches blending back on
    EXPECT_TRUE(b->blending);
    r.fApplyState(0x26F6);  // additive, depth test, filter 15 leaves the filter
    EXPECT_TRUE(b->additive);
    EXPECT_TRUE(b->depthTest);
    EXPECT_EQ(b->filter, 3);
    r.fApplyState(0x3412);  // point sprites, point filter
    EXPECT_TRUE(b->pointSprites);
    EXPECT_EQ(b->filter, 1);
    // stateChanges counts words actually applied; applying the current word again is skipped.
    int changes = r.stateChanges;
    r.fApplyState(0x3412);
    EXPECT_EQ(r.stateChanges, changes) << "the same word changes nothing";
}

TEST(RenderDevice, ScreenTransformBitSwitchesMatricesAndFlushes) {
    DEVICE device;
    TC_TEXTURE* a = device.render.fCreateTexture(8, 8);
    device.render.fBeginFrame();
    // worldMatrix is set directly, so the first quad's draw records it as its world matrix.
    device.render.worldMatrix = TS_MATRIX::fTranslation(5, 0, 0);
    device.quad(a, 0x2432, 0, 0);         // world matrix
    // The added 0x8000 bit draws with screenWorld instead, and as a different state word it also
    // flushes into a second draw.
    device.quad(a, 0x2432 | 0x8000, 0, 0);  // screen transforms
    device.render.fEndFrame();
    ASSERT_EQ(device.recording->lastFrame.size(), 2u);
    EXPECT_EQ(device.recording->lastFrame[0].world, TS_MATRIX::fTranslation(5, 0, 0));
    EXPECT_EQ(device.recording->lastFrame[1].world, device.render.screenWorld);
}

TEST(RenderDevice, TexturesThatCannotBeReadFallBackToThePlaceholder) {
    DEVICE device;
    test_support::TEMP_FOLDER temp;
    // One path that does not exist and one file that is not a picture; both give the placeholder
    // rather than null.
    test_support::fWriteFile(temp.fPath() / "broken.png", "not a picture");
    TC_TEXTURE* missing = device.render.fLoadTextureFromFile((temp.fPath() / "missing.png").string());
    TC_TEXTURE* broken = device.render.fLoadTextureFromFile((temp.fPath() / "broken.png").string());
    EXPECT_EQ(missing, device.render.fDefaultTexture());
    EXPECT_EQ(broken, device.render.fDefaultTexture());
    EXPECT_TRUE(device.log.fContains("\nTextue not load " + (temp.fPath() / "missing.png").string()));

    const char junk[] = "junk";
    // Loading from memory also opens a message box naming the caption.
    EXPECT_EQ(device.render.fCreateTextureFromMemory(junk, 4, "cards x.png"), device.render.fDefaultTexture());
    ASSERT_EQ(device.headless.platform.messageBoxes.size(), 1u);
    EXPECT_EQ(device.headless.platform.messageBoxes[0], "cards x.png: Texture load from memory failed");

    // Made from a file whose header is read now: the same fallback and message box.
    std::filesystem::create_directories(temp.fPath() / "folder.png");
    for (const char* name : {"missing.png", "broken.png", "folder.png"}) {
        SCOPED_TRACE(name);
        // Cleared for each name, so each case must raise exactly one message box of its own.
        device.headless.platform.messageBoxes.clear();
        EXPECT_EQ(device.render.fCreateTextureFromFile((temp.fPath() / name).string(), name),
                  device.render.fDefaultTexture());
        EXPECT_EQ(device.headless.platform.messageBoxes,
                  std::vector<std::string>{std::string(name) + ": Texture load from memory failed"});
    }
    EXPECT_EQ(device.render.fLoadTextureFromFile((temp.fPath() / "folder.png").string()), device.render.fDefaultTexture());
}

TEST(RenderDevice, WithoutAPlaceholderAFailedLoadSaysSo) {
    test_support::LOG_CAPTURE log;
    test_support::HEADLESS_PLATFORM headless;
    // Without fInit there is no placeholder to fall back to, so the load returns null; two message
    // boxes open, and only the second is checked.
    TC_RENDER render;  // never initialised: no placeholder exists
    EXPECT_EQ(render.fCreateTextureFromMemory("x", 1, "name"), nullptr);
    ASSERT_EQ(headless.platform.messageBoxes.size(), 2u);
    EXPECT_EQ(headless.platform.messageBoxes[1], "error: defaultTexture not exist!!!");
}

TEST(RenderDevice, LockAndUploadWriteTheTexturePixels) {
    DEVICE device;
    TC_TEXTURE* texture = device.render.fCreateTexture(2, 2);
    const uint32_t pixels[4] = {0xFF000001, 0xFF000002, 0xFF000003, 0x80FFFFFF};
    // The upload goes straight to the backend's copy, pixel for pixel in the given order.
    device.render.fUploadPixels(texture, pixels);
    const auto& stored = device.recording->textures.at(texture->handle).pixels;
    EXPECT_EQ(stored, std::vector<uint32_t>(pixels, pixels + 4));

    // The lock gives writable pixels holding the texture's current content; a second lock while
    // one is held returns null and logs an error.
    uint32_t* locked = device.render.fTextureLock(texture);
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked[3], 0x80FFFFFFu) << "a lock shows what was written before";
    EXPECT_EQ(device.render.fTextureLock(texture), nullptr) << "already locked";
    EXPECT_TRUE(device.log.fContains("\nTC_RENDER::fTextureLock ERROR"));
    locked[0] = 0xFFABCDEF;
    // Unlock pushes the edited pixels back to the backend, and succeeds only once per lock.
    EXPECT_TRUE(device.render.fTextureUnlock(texture));
    EXPECT_EQ(device.recording->textures.at(texture->handle).pixels[0], 0xFFABCDEFu);
    EXPECT_FALSE(device.render.fTextureUnlock(texture)) << "not locked any more";
}

TEST(RenderDevice, ShapesAreUntexturedAndIgnoreTheObjectMatrix) {
    DEVICE device;
    device.render.fBeginFrame();
    // Shapes keep their given coordinates and no texture (handle 0) even with an object matrix
    // set: the square from (10, 20) of 30 by 40 ends at (40, 60), not (90, 110).
    device.render.fSetObjectMatrix(TS_MATRIX::fTranslation(50, 50, 0));
    device.render.fDrawFilledSquare(10, 20, 30, 40, 0xFF00FF00);
    device.render.fDrawLine(1, 2, 3, 4, 0xFFFFFFFF);
    device.render.fEndFrame();
    // Triangles and a line differ in primitive kind, so they make two draws: two triangles, then
    // one line.
    ASSERT_EQ(device.recording->lastFrame.size(), 2u);
    const DRAW& square = device.recording->lastFrame[0];
    EXPECT_EQ(square.kind, TE_PRIMITIVE::TRIANGLES);
    EXPECT_EQ(square.texture, 0u);
    EXPECT_EQ(square.primitiveCount, 2);
    EXPECT_FLOAT_EQ(square.vertices[2].x, 40);
    EXPECT_FLOAT_EQ(square.vertices[2].y, 60);
    EXPECT_EQ(square.vertices[0].color, 0xFF00FF00u);
    const DRAW& line = device.recording->lastFrame[1];
    EXPECT_EQ(line.kind, TE_PRIMITIVE::LINES);
    EXPECT_EQ(line.primitiveCount, 1);
    EXPECT_FLOAT_EQ(line.vertices[1].x, 3);
}

TEST(RenderDevice, PointSpritesStreamInChunksAndShrinkWithDistance) {
    DEVICE device;
    // Only size is set on each point; the other fields keep their defaults.
    std::vector<TS_POINT_VERTEX> points(1100);
    for (auto& p : points) p.size = 10;
    device.render.fBeginFrame();
    // An open quad batch that fDrawPoints must flush first, which becomes draw 0.
    device.quad(device.render.fDefaultTexture(), spriteState, 0, 0);
    // Points stream in chunks of 512: 512 + 512 + 76 = 1100, draws 1 to 3.
    device.render.fDrawPoints(points.data(), int(points.size()), device.render.fDefaultTexture(), 0xB432);
    device.render.fEndFrame();
    const auto& frame = device.recording->lastFrame;
    ASSERT_EQ(frame.size(), 4u) << "the open batch first, then 512 + 512 + 76 points";
    EXPECT_EQ(frame[1].points.size(), 512u);
    EXPECT_EQ(frame[3].points.size(), 76u);
    EXPECT_TRUE(frame[3].pointSprites);
    // pointCursor advances by a whole chunk for each of the three chunks, the short last one
    // included: 3 * 512.
    EXPECT_EQ(device.render.pointCursor, 3 * 512);
    // Seen from the camera's distance a point keeps about its size on the 768-line surface.
    float distance = (768 * 0.5f) / std::tan(3.14159265f / 8);
    // The eye is over the surface centre, so a point at the origin lies |eye| away, about 1127
    // with 512, 384 and 927 as its parts.
    TS_VEC3 eye{1024 * 0.5f, 768 * 0.5f, -distance};  // in game pixels, y down
    // The size falls in proportion to distance: 10 * 768 / 1127 is about 6.8 pixels.
    float expected = 10 * 768 / eye.fLength();
    EXPECT_NEAR(frame[1].points[0].size, expected, 0.01);
}

// An image file becomes a texture of its size at once, but its pixels are decoded
// only when it is first drawn (or locked), once, and the file's bytes are dropped then.
TEST(RenderDevice, ImageTexturesAreDecodedWhenFirstDrawnAndOnlyOnce) {
    DEVICE device;
    // A 6 by 4 picture of one colour; creation reads the size from the header at once.
    const std::string file = png(6, 4, 0xFF204080);
    TC_TEXTURE* texture = device.render.fCreateTextureFromMemory(file.data(), int32_t(file.size()), "a.png");
    ASSERT_NE(texture, device.render.fDefaultTexture());
    EXPECT_EQ(texture->width, 6);
    EXPECT_EQ(texture->height, 4);
    EXPECT_EQ(device.render.texturesDecoded, 0) << "nothing has drawn it yet";
    // Waiting means made from image bytes whose pixels are not decoded yet.
    EXPECT_TRUE(TC_RENDER::fIsWaiting(texture));
    // Remembered so the test can see the decode add exactly one backend texture.
    const size_t backendTextures = device.recording->textures.size();

    for (int frame = 0; frame < 2; ++frame) {
        // A redraw is asked for before each frame, so that both frames are drawn.
        device.render.fRedrawNextFrame();
        device.render.fBeginFrame();
        device.quad(texture, spriteState, 0, 0);
        device.render.fEndFrame();
    }
    EXPECT_EQ(device.render.texturesDecoded, 1) << "decoded for its first frame, not again";
    EXPECT_EQ(device.recording->textures.size(), backendTextures + 1);
    EXPECT_FALSE(TC_RENDER::fIsWaiting(texture));
    // Size and capacity are both zero, so the bytes were freed, not only cleared.
    EXPECT_TRUE(texture->encoded.empty() && texture->encoded.capacity() == 0) << "the file's bytes are let go";
    ASSERT_EQ(device.recording->lastFrame.size(), 1u);
    EXPECT_EQ(device.recording->lastFrame[0].texture, texture->handle);
    // 24 = 6 * 4 pixels, each the picture's colour.
    EXPECT_EQ(device.recording->textures.at(texture->handle).pixels, std::vector<uint32_t>(24, 0xFF204080u));

    // A lock before any drawing sees the picture, not an empty texture.
    const std::string other = png(2, 2, 0x80FF0000);
    TC_TEXTURE* locked = device.render.fCreateTextureFromMemory(other.data(), int32_t(other.size()), "b.png");
    // Locking a waiting texture decodes it first; the last pixel of the 2 by 2 picture keeps its
    // 0x80 alpha.
    uint32_t* pixels = device.render.fTextureLock(locked);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels[3], 0x80FF0000u);
    EXPECT_TRUE(device.render.fTextureUnlock(locked));
}

// A texture made from an image file that nothing holds any more frees its pixels
// (the driver keeps a copy of each texture in memory) and waits again: drawn
// later, it is read and decoded anew and shows the same picture. Pixels that exist
// nowhere else (written through a lock, or not from a file) are kept.
TEST(RenderDevice, PixelsOfAnImageFileNothingHoldsAreLetGoAndReadAgainWhenDrawn) {
    DEVICE device;
    test_support::TEMP_FOLDER temp;
    const std::string file = (temp.fPath() / "a.png").string();
    test_support::fWriteFile(file, png(6, 4, 0xFF204080));
    // Made from a file path rather than from bytes, so its pixels can be read back from the file
    // later.
    TC_TEXTURE* texture = device.render.fCreateTextureFromFile(file, "a.png");
    ASSERT_NE(texture, device.render.fDefaultTexture());
    // Each draw asks for a redraw and runs one whole frame with a single quad of the given
    // texture.
    auto draw = [&](TC_TEXTURE* which) {
        device.render.fRedrawNextFrame();
        device.render.fBeginFrame();
        device.quad(which, spriteState, 0, 0);
        device.render.fEndFrame();
    };
    const std::vector<uint32_t> picture(24, 0xFF204080u);
    draw(texture);
    // The first backend handle, to check that exactly this texture is deleted.
    const uint32_t first = texture->handle;
    ASSERT_EQ(device.recording->textures.at(first).pixels, picture);

    // Release returns true when it freed something: the backend texture goes, the size stays, and
    // the texture waits again; a second release has nothing to free.
    EXPECT_TRUE(device.render.fReleaseTexturePixels(texture));
    EXPECT_EQ(device.recording->textures.count(first), 0u) << "the backend's texture is deleted";
    EXPECT_EQ(device.recording->texturesDeleted, 1);
    EXPECT_TRUE(TC_RENDER::fIsWaiting(texture));
    EXPECT_EQ(texture->width, 6);
    EXPECT_EQ(texture->height, 4);
    EXPECT_FALSE(device.render.fReleaseTexturePixels(texture)) << "nothing left to let go";
    // Drawing again reads and decodes the file a second time, so the pixels are looked up under
    // texture->handle afresh.
    draw(texture);
    EXPECT_EQ(device.render.texturesDecoded, 2);
    ASSERT_EQ(device.recording->lastFrame.size(), 1u);
    EXPECT_EQ(device.recording->lastFrame[0].texture, texture->handle);
    EXPECT_EQ(device.recording->textures.at(texture->handle).pixels, picture) << "the same picture again";

    // Let go of while a frame that draws it is open: the frame is still drawn with
    // it, and the backend's texture goes once the frame is shown.
    const uint32_t drawnWith = texture->handle;
    device.render.fRedrawNextFrame();
    device.render.fBeginFrame();
    device.quad(texture, spriteState, 0, 0);
    // Released mid-frame after a quad using it was submitted; the backend texture is deleted only
    // after fEndFrame has drawn and shown the frame.
    EXPECT_TRUE(device.render.fReleaseTexturePixels(texture));
    EXPECT_EQ(device.recording->textures.count(drawnWith), 1u) << "kept while the frame is open";
    device.render.fEndFrame();
    ASSERT_EQ(device.recording->lastFrame.size(), 1u);
    EXPECT_EQ(device.recording->lastFrame[0].texture, drawnWith);
    EXPECT_EQ(device.recording->textures.count(drawnWith), 0u);
    // Two releases that freed pixels: the one above and this one.
    EXPECT_EQ(device.render.texturesReleased, 2);

    // Kept: pixels written through a lock, a texture made from bytes, the placeholder.
    test_support::fWriteFile(temp.fPath() / "b.png", png(2, 2, 0xFF00FF00));
    TC_TEXTURE* locked = device.render.fCreateTextureFromFile((temp.fPath() / "b.png").string(), "b.png");
    // Pixels written through a lock exist only in the texture, so they must be kept.
    uint32_t* pixels = device.render.fTextureLock(locked);
    ASSERT_NE(pixels, nullptr);
    pixels[0] = 0xFFFFFFFF;
    EXPECT_TRUE(device.render.fTextureUnlock(locked));
    const std::string bytes = png(2, 2, 0xFF0000FF);
    TC_TEXTURE* fromBytes = device.render.fCreateTextureFromMemory(bytes.data(), int32_t(bytes.size()), "c.png");
    // Drawn so that its pixels are decoded; having no file behind it, it cannot read them back.
    draw(fromBytes);
    for (TC_TEXTURE* kept : {locked, fromBytes, device.render.fDefaultTexture()}) {
        EXPECT_FALSE(device.render.fReleaseTexturePixels(kept)) << kept->caption;
        EXPECT_FALSE(TC_RENDER::fIsWaiting(kept)) << kept->caption;
        EXPECT_EQ(device.recording->textures.count(kept->handle), 1u) << kept->caption;
    }
    EXPECT_EQ(device.recording->textures.at(locked->handle).pixels[0], 0xFFFFFFFFu);
    // Still only the two deletions of the file-backed texture.
    EXPECT_EQ(device.recording->texturesDeleted, 2);
}

TEST(RenderDevice, DecodedUpFrontWhenAskedTo) {
    DEVICE device;
    // With decoding on first use switched off, creation decodes at once.
    device.render.decodeOnFirstUse = false;
    const std::string file = png(3, 5, 0xFF00FF00);
    TC_TEXTURE* texture = device.render.fCreateTextureFromMemory(file.data(), int32_t(file.size()), "a.png");
    EXPECT_FALSE(TC_RENDER::fIsWaiting(texture));
    EXPECT_EQ(device.render.texturesDecoded, 1);
    // 15 = 3 * 5 pixels.
    EXPECT_EQ(device.recording->textures.at(texture->handle).pixels, std::vector<uint32_t>(15, 0xFF00FF00u));
}

// A file whose header is fine but whose pixels are damaged is only found out when
// it is drawn: it keeps the size its sprites were made with and shows the
// placeholder's four colours, with the same message as a file that is no image.
TEST(RenderDevice, DamagedPixelsBehindAGoodHeaderDrawThePlaceholderAtTheirSize) {
    DEVICE device;
    std::string file = png(4, 4, 0xFF123456);
    // Halving the PNG keeps its header, so creation succeeds with the real size and no message
    // box, and the damage shows only at decode.
    file.resize(file.size() / 2);  // the header survives, the pixel data is cut short
    TC_TEXTURE* texture = device.render.fCreateTextureFromMemory(file.data(), int32_t(file.size()), "cards x.png");
    ASSERT_NE(texture, device.render.fDefaultTexture());
    EXPECT_TRUE(device.headless.platform.messageBoxes.empty());
    device.render.fBeginFrame();
    device.quad(texture, spriteState, 0, 0);
    device.render.fEndFrame();
    // The failed decode raises the same message as bytes that are no image.
    ASSERT_EQ(device.headless.platform.messageBoxes.size(), 1u);
    EXPECT_EQ(device.headless.platform.messageBoxes[0], "cards x.png: Texture load from memory failed");
    // The 4 by 4 texture is laid out in quarters like the placeholder, each quarter a 2 by 2 block
    // here.
    EXPECT_EQ(device.recording->textures.at(texture->handle).pixels,
              (std::vector<uint32_t>{0xFFFF2400, 0xFFFF2400, 0xFF3CAA3C, 0xFF3CAA3C,  //
                                     0xFFFF2400, 0xFFFF2400, 0xFF3CAA3C, 0xFF3CAA3C,  //
                                     0xFFFDE910, 0xFFFDE910, 0xFF3C57A9, 0xFF3C57A9,  //
                                     0xFFFDE910, 0xFFFDE910, 0xFF3C57A9, 0xFF3C57A9}));
    // A failed decode is not counted.
    EXPECT_EQ(device.render.texturesDecoded, 0);
}

// Scenes draw faded-out sprites all along (the intro draws its whole landscape at
// alpha 0 while the logos show). Such a quad leaves the picture as it was whatever
// its texture holds, so it does not make a waiting image decode; the first visible
// quad of that image does, even within the same batch.
TEST(RenderDevice, FullyTransparentQuadsDoNotDecodeTheirImage) {
    DEVICE device;
    const std::string file = png(4, 4, 0xFF336699);
    TC_TEXTURE* texture = device.render.fCreateTextureFromMemory(file.data(), int32_t(file.size()), "a.png");
    // The same two triangles as DEVICE::quad.
    static const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    auto submit = [&](uint32_t alpha, uint32_t state) {
        TS_VERTEX v[4];
        // Corners (0, 0), (10, 0), (10, 10), (0, 10); v[0] keeps its default position.
        v[1].x = v[2].x = v[2].y = v[3].y = 10;
        // Alpha goes in the top byte of the colour, with white below it.
        for (TS_VERTEX& corner : v) corner.color = (alpha << 24) | 0xFFFFFF;
        device.render.fSubmit(v, texture, state, 4, indices, 6);
    };

    device.render.fBeginFrame();
    // Two blended quads at alpha 0 leave the image waiting and are drawn with texture 0.
    submit(0, spriteState);
    submit(0, spriteState);
    device.render.fEndFrame();
    EXPECT_EQ(device.render.texturesDecoded, 0);
    ASSERT_EQ(device.recording->lastFrame.size(), 1u);
    EXPECT_EQ(device.recording->lastFrame[0].texture, 0u) << "drawn without a texture";

    // Opaque drawing shows the texture even at alpha 0.
    device.render.fRedrawNextFrame();
    device.render.fBeginFrame();
    // With OPAQUE set, alpha does not hide the texture, so even alpha 0 decodes it.
    submit(0, spriteState | RENDER_STATE::OPAQUE);
    device.render.fEndFrame();
    EXPECT_EQ(device.render.texturesDecoded, 1);

    const std::string other = png(4, 4, 0xFF996633);
    // A fresh image, to see a visible quad decode it after an invisible quad in the same frame.
    texture = device.render.fCreateTextureFromMemory(other.data(), int32_t(other.size()), "b.png");
    device.render.fRedrawNextFrame();
    device.render.fBeginFrame();
    submit(0, spriteState);
    submit(128, spriteState);  // the same image, now half visible
    device.render.fEndFrame();
    EXPECT_EQ(device.render.texturesDecoded, 2);
    // The alpha-0 quad is drawn untextured and the half-visible quad with the image, so they
    // cannot share one draw.
    ASSERT_EQ(device.recording->lastFrame.size(), 2u) << "the batch is split where the image comes in";
    EXPECT_EQ(device.recording->lastFrame[0].texture, 0u);
    EXPECT_EQ(device.recording->lastFrame[1].texture, texture->handle);
}
