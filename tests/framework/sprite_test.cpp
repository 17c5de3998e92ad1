/*
 * Runs sprites and hit zones through a headless renderer whose recording backend keeps every quad
 * submitted in a frame, then checks corner positions, UVs and colours. DEVICE holds the log
 * capture, the headless platform, a renderer and a pointer to the recording backend. Its drawFrame
 * runs one begin, draw and end cycle and joins the vertices of all recorded draws. Transform tests
 * compose parent chains directly through fGetWorld. Hit-zone tests check points against circles
 * and rectangles that may be turned, scaled or hung from a parent, and one death test checks that
 * a null sprite stops the program.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <numbers>

#include "framework/PLATFORM/TC_RENDER_BACKEND_RECORDING.h"
#include "framework/PRIMITIVES/TC_HIT_ZONE.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/PRIMITIVES/TC_SPRITE.h"
#include "test_support.h"

using namespace TVK;

namespace {
// Single-precision pi, so quarter turns are written as pi / 2 and compared with float results.
constexpr float pi = std::numbers::pi_v<float>;

// The log capture and the headless platform are declared before render, so they are built before
// it and destroyed after it.
struct DEVICE {
    test_support::LOG_CAPTURE log;
    test_support::HEADLESS_PLATFORM headless;
    TC_RENDER render;
    TC_RENDER_BACKEND_RECORDING* recording = nullptr;
    DEVICE() {
        render.fInit(nullptr, 0.1f, 0);
        // The headless platform leaves the recording backend behind fDevice, so the cast exposes
        // lastFrame to the tests.
        recording = static_cast<TC_RENDER_BACKEND_RECORDING*>(render.fDevice());
    }
    // The corners of every quad drawn in one frame, as submitted.
    std::vector<TS_VERTEX> drawFrame(const std::vector<TC_SPRITE*>& sprites, bool world = false) {
        render.fBeginFrame();
        // With world set, fDrawWorld composes the parent chain; fDraw uses the sprite's transform
        // as it stands.
        for (TC_SPRITE* sprite : sprites) world ? fDrawWorld(sprite) : fDraw(sprite);
        render.fEndFrame();
        std::vector<TS_VERTEX> all;
        // Vertices are appended draw by draw in the order they were recorded.
        for (const auto& draw : recording->lastFrame) all.insert(all.end(), draw.vertices.begin(), draw.vertices.end());
        return all;
    }
};

// Keeps only x and y, so comparisons ignore UV and colour.
TS_VEC2 corner(const TS_VERTEX& v) { return {v.x, v.y}; }
}  // namespace

// A self-owned transform puts the pivot at the texture's centre (50, 20), so position (300, 200)
// gives the top-left corner (250, 180), and the corners follow clockwise to (250, 220).
TEST(Sprite, SelfOwnedSpriteIsPlacedByItsCentre) {
    DEVICE device;
    TC_TEXTURE* image = device.render.fCreateTexture(100, 40);
    TC_SPRITE sprite(image);
    EXPECT_TRUE(sprite.ownsTransform);
    EXPECT_EQ(sprite.renderFlags, 0x2432);
    fSetPosition(&sprite, 300, 200);
    auto v = device.drawFrame({&sprite});
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(corner(v[0]), TS_VEC2(250, 180));
    EXPECT_EQ(corner(v[1]), TS_VEC2(350, 180));
    EXPECT_EQ(corner(v[2]), TS_VEC2(350, 220));
    EXPECT_EQ(corner(v[3]), TS_VEC2(250, 220));
    // The recorded draw binds the handle of the sprite's texture.
    EXPECT_EQ(device.recording->lastFrame[0].texture, image->handle);
}

// A supplied transform keeps its zero pivot, so the top-left corner lands exactly on the position
// (10, 20).
TEST(Sprite, GivenTransformKeepsItsPivot) {
    DEVICE device;
    TS_TRANSFORM3 placement;
    placement.position = {10, 20, 0};
    TC_SPRITE sprite(device.render.fCreateTexture(100, 40), &placement);
    EXPECT_FALSE(sprite.ownsTransform);
    EXPECT_EQ(placement.pivot, TS_VEC3(0, 0, 0));
    auto v = device.drawFrame({&sprite});
    EXPECT_EQ(corner(v[0]), TS_VEC2(10, 20));
}

TEST(Sprite, RotationTurnsClockwiseAboutThePivotAndScaleFollowsRotation) {
    DEVICE device;
    TC_SPRITE sprite(device.render.fCreateTexture(100, 40));
    fSetPosition(&sprite, 300, 200);
    fSetRotation(&sprite, pi / 2);
    fSetScale(&sprite, 2, 0, 1);
    EXPECT_EQ(sprite.transform->scale, TS_VEC3(2, 2, 1)) << "y = 0 means y = x";
    auto v = device.drawFrame({&sprite});
    // The top-left corner (-50, -20) from the centre turns to (20, -50), then doubles.
    EXPECT_NEAR(v[0].x, 340, 1e-3);
    EXPECT_NEAR(v[0].y, 100, 1e-3);
}

TEST(Sprite, FramesUvSizeAndColour) {
    DEVICE device;
    TC_SPRITE sprite(device.render.fCreateTexture(500, 100));
    // Five columns, one row, frame 3: u runs from 3/5 = 0.6 to 4/5 = 0.8 and v covers the whole
    // height.
    fSetFrame(&sprite, 5, 1, 3);
    EXPECT_FLOAT_EQ(sprite.ownVertices[0].u, 0.6f);
    EXPECT_FLOAT_EQ(sprite.ownVertices[2].u, 0.8f);
    EXPECT_FLOAT_EQ(sprite.ownVertices[0].v, 0.0f);
    EXPECT_FLOAT_EQ(sprite.ownVertices[2].v, 1.0f);
    EXPECT_EQ(sprite.ownVertices[0].x, 0) << "a frame does not change the quad's size";
    EXPECT_EQ(sprite.ownVertices[1].x, 500);

    // Frame 30 with 14 columns is 30 = 2 * 14 + 2, so u starts at 2/14 and v at 2/9.
    fSetFrame(&sprite, 14, 9, 30);  // row 2, column 2 of a card sheet
    EXPECT_FLOAT_EQ(sprite.ownVertices[0].u, 2.0f / 14);
    EXPECT_FLOAT_EQ(sprite.ownVertices[0].v, 2.0f / 9);

    // Size is in local space from the origin, so the corners become (0, 0) to (75, 116).
    fSetSize(&sprite, 75, 116);
    EXPECT_EQ(corner(sprite.ownVertices[2]), TS_VEC2(75, 116));
    EXPECT_EQ(corner(sprite.ownVertices[3]), TS_VEC2(0, 116));

    fSetColor(&sprite, 0x80FF0000);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(fGetCornerColor(&sprite, i), 0x80FF0000u);
}

// The table maps codes to pivots: 0 centre, 1 to 4 the corners, 5 and 6 the top and bottom
// middles, 7 and 8 the left and right middles; the two extra arguments are added as an offset.
TEST(Sprite, AnchorsPlaceThePivot) {
    DEVICE device;
    TC_SPRITE sprite(device.render.fCreateTexture(100, 40));
    const struct {
        int code;
        TS_VEC2 pivot;
    } cases[] = {{0, {50, 20}}, {1, {0, 0}},    {2, {100, 0}}, {3, {0, 40}}, {4, {100, 40}},
                 {5, {50, 0}},  {6, {50, 40}}, {7, {0, 20}},  {8, {100, 20}}};
    for (const auto& c : cases) {
        fSetAnchor(&sprite, c.code, 1, 2);
        EXPECT_EQ(TS_VEC2(sprite.transform->pivot.x, sprite.transform->pivot.y), c.pivot + TS_VEC2(1, 2)) << c.code;
    }
    // The pivot stays at code 8's value (100, 20) plus (1, 2).
    fSetAnchor(&sprite, 9);
    EXPECT_EQ(TS_VEC2(sprite.transform->pivot.x, sprite.transform->pivot.y), TS_VEC2(101, 22)) << "code 9 changes nothing";
}

TEST(Sprite, DrawWorldComposesTheParentChainAndDrawDoesNot) {
    DEVICE device;
    TS_TRANSFORM3 parent;
    parent.position = {100, 100, 0};
    TS_TRANSFORM3 child;
    child.parent = &parent;
    child.position = {10, 0, 0};
    TC_SPRITE sprite(device.render.fCreateTexture(4, 4), &child);
    // Parent (100, 100) plus child (10, 0) gives (110, 100); without the parent only (10, 0)
    // remains.
    EXPECT_EQ(corner(device.drawFrame({&sprite}, true)[0]), TS_VEC2(110, 100));
    EXPECT_EQ(corner(device.drawFrame({&sprite}, false)[0]), TS_VEC2(10, 0));
}

// The child's (10, 0) is scaled to (20, 0), turned a quarter to (0, 20) and moved by (100, 100) to
// (100, 120); the pivot (3, 4) plays no part.
TEST(Transform, WorldComposesScaleTranslationAndRotation) {
    TS_TRANSFORM3 parent;
    parent.position = {100, 100, 0};
    parent.rotation.z = pi / 2;
    parent.scale = {2, 2, 1};
    TS_TRANSFORM3 child;
    child.parent = &parent;
    child.position = {10, 0, 0};
    child.pivot = {3, 4, 0};
    TS_TRANSFORM3 world = fGetWorld(child);
    EXPECT_NEAR(world.position.x, 100, 1e-4);
    EXPECT_NEAR(world.position.y, 120, 1e-4);
    EXPECT_EQ(world.scale, TS_VEC3(2, 2, 1));
    EXPECT_FLOAT_EQ(world.rotation.z, pi / 2);
    EXPECT_EQ(world.pivot, TS_VEC3(3, 4, 0)) << "the pivot is never composed";

    TS_TRANSFORM3 grandchild;
    grandchild.parent = &child;
    grandchild.position = {5, 0, 0};
    // Child world: (100, 120), scale 2, turned by pi/2: (5, 0) -> (10, 0) -> (110, 120) -> (100, 130).
    TS_TRANSFORM3 deep = fGetWorld(grandchild);
    EXPECT_NEAR(deep.position.x, 100, 1e-4);
    EXPECT_NEAR(deep.position.y, 130, 1e-4);
    EXPECT_EQ(deep.scale, TS_VEC3(2, 2, 1));
}

TEST(Mesh, PositionOnNoMeshStopsTheProgram) {
    // Other tests leave threads behind (the sound thread): re-run the program for the
    // child. Children must be waitable for the verdict, while the shell-open code asks
    // the system to reap them unseen: put the default back for this test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct sigaction saved {}, waitable {};
    waitable.sa_handler = SIG_DFL;
    sigaction(SIGCHLD, &waitable, &saved);
    // The death test passes when the child dies and its stderr matches the regular expression
    // "this".
    EXPECT_DEATH(fSetPosition(nullptr, 1, 2), "this");
    // Restores the earlier SIGCHLD disposition so later tests run under it.
    sigaction(SIGCHLD, &saved, nullptr);
}

// Containment is strict: a circle of radius 10 excludes its edge and (8, 8), about 11.3 away. The
// rectangle 20 by 10 with pivot (10, 5) spans x 40 to 60 and y 45 to 55, right and bottom edges
// excluded. Turned a quarter, it spans x 45 to 55 and y 40 to 60.
TEST(HitZone, CirclesAndRectangles) {
    TS_TRANSFORM3 origin;
    TS_TRANSFORM3 centre;
    centre.position = {50, 50, 0};
    centre.pivot = {10, 5, 0};
    TS_TRANSFORM3 turned = centre;
    turned.rotation.z = pi / 2;
    TS_TRANSFORM3 scaled = centre;
    scaled.scale = {2, 2, 1};
    TS_TRANSFORM3 scaledCircle = origin;
    scaledCircle.scale = {3, 3, 1};

    TC_HIT_ZONE circle(TC_HIT_ZONE::CIRCLE, &origin, 10, 0);
    TC_HIT_ZONE bigCircle(TC_HIT_ZONE::CIRCLE, &scaledCircle, 10, 0);
    TC_HIT_ZONE rectangle(TC_HIT_ZONE::RECTANGLE, &centre, 20, 10);
    TC_HIT_ZONE turnedRectangle(TC_HIT_ZONE::RECTANGLE, &turned, 20, 10);
    TC_HIT_ZONE scaledRectangle(TC_HIT_ZONE::RECTANGLE, &scaled, 20, 10);
    // A NONE zone never hits, however large its size.
    TC_HIT_ZONE none(TC_HIT_ZONE::NONE, &origin, 1000, 1000);
    const struct {
        const char* what;
        const TC_HIT_ZONE* zone;
        float x, y;
        bool hit;
    } cases[] = {
        {"circle edge", &circle, 10, 0, false},
        {"circle inside", &circle, 9.9f, 0, true},
        {"circle box corner", &circle, 8, 8, false},
        {"circle ignores scale", &bigCircle, 15, 0, false},
        {"rectangle inside right", &rectangle, 59.9f, 50, true},
        {"rectangle right edge", &rectangle, 60, 50, false},
        {"rectangle below", &rectangle, 50, 56, false},
        {"rectangle inside bottom", &rectangle, 50, 54.9f, true},
        {"turned rectangle tall inside", &turnedRectangle, 50, 59, true},
        {"turned rectangle narrow", &turnedRectangle, 56, 50, false},
        // Scale widens the first rough box but the final test keeps the unscaled
        // extent about the position, so a scaled widget answers for its original size.
        {"scaled rectangle", &scaledRectangle, 59, 50, true},
        {"scaled rectangle beyond its unscaled size", &scaledRectangle, 65, 50, false},
        {"no shape", &none, 0, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fHitTest(c.zone, c.x, c.y), c.hit) << c.what;
    }
    // A null zone reports no hit.
    EXPECT_FALSE(fHitTest(nullptr, 0, 0));
}

// The pivot centres the 100 by 40 button on its position. With the window at y -750, the button
// sits around (400, 50). Each fHitTest reads the parent again, so moving the window back to 0
// brings it to (400, 800) with no call to the zone.
TEST(HitZone, FollowsItsParent) {
    TS_TRANSFORM3 window;
    window.position = {0, -750, 0};  // a window slid up out of view
    TS_TRANSFORM3 button;
    button.parent = &window;
    button.position = {400, 800, 0};
    button.pivot = {50, 20, 0};
    TC_HIT_ZONE zone(TC_HIT_ZONE::RECTANGLE, &button, 100, 40);
    EXPECT_TRUE(fHitTest(&zone, 400, 50));
    EXPECT_FALSE(fHitTest(&zone, 400, 800));
    window.position.y = 0;
    EXPECT_TRUE(fHitTest(&zone, 400, 800));
}
