/*
 * Composes a placement with its chain of parents and turns a placement into an object matrix.
 * fGetWorld recurses to the root first and folds each parent in on the way back, using
 * fRotateAround for the parent's turn in the screen plane.
 */
#include "framework/CORE/TS_TRANSFORM3.h"

namespace TVK {

TS_VEC2 fGetPosition(const TS_TRANSFORM3& transform) { return {transform.position.x, transform.position.y}; }

void fRotateAround(float cx, float cy, float& x, float& y, float angle) {
    if (angle == 0.0f) return;
    float c = std::cos(angle), s = std::sin(angle);
    float dx = x - cx, dy = y - cy;
    x = cx + c * dx - s * dy;
    y = cy + s * dx + c * dy;
}

// Example: a parent at (100, 50) with scale 2 and z rotation pi/2, and a child at (10, 0): scaled
// to (20, 0), offset to (120, 50), then turned about (100, 50) to (100, 70). The parent's pivot
// plays no part.
TS_TRANSFORM3 fGetWorld(const TS_TRANSFORM3& transform) {
    TS_TRANSFORM3 world = transform;
    if (!transform.parent) return world;
    TS_TRANSFORM3 parent = fGetWorld(*transform.parent);
    world.scale = world.scale * parent.scale;
    world.position.x *= parent.scale.x;
    world.position.y *= parent.scale.y;
    world.position.x += parent.position.x;
    world.position.y += parent.position.y;
    fRotateAround(parent.position.x, parent.position.y, world.position.x, world.position.y, parent.rotation.z);
    world.rotation = world.rotation + parent.rotation;
    return world;
}

TS_MATRIX fObjectMatrix(const TS_TRANSFORM3& t) {
    return TS_MATRIX::fTranslation(-t.pivot.x, -t.pivot.y, t.pivot.z) *
           TS_MATRIX::fRotationYawPitchRoll(t.rotation.y, t.rotation.x, t.rotation.z) *
           TS_MATRIX::fScaling(t.scale.x, t.scale.y, t.scale.z) *
           TS_MATRIX::fTranslation(t.position.x, t.position.y, t.position.z);
}

}  // namespace TVK
