#pragma once
// A placement record: pivot, rotation, scale and position, optionally relative to a
// parent placement. Everything drawn is placed by one.
#include "framework/CORE/TS_MATH.h"
#include "framework/CORE/TS_MATRIX.h"

namespace TVK {

struct TS_TRANSFORM3 {
    TS_VEC3 pivot;      // the shape's point placed at the position; rotation and scale turn about it
    TS_VEC3 rotation;   // radians; z turns in the screen plane (positive is clockwise on screen)
    TS_VEC3 scale{1, 1, 1};
    TS_VEC3 position;   // game pixels, y downwards
    TS_TRANSFORM3* parent = nullptr;  // not owned
};

// The position's x and y, not composed with parents.
TS_VEC2 fGetPosition(const TS_TRANSFORM3& transform);
// The record composed with its whole parent chain; the result's parent means nothing.
TS_TRANSFORM3 fGetWorld(const TS_TRANSFORM3& transform);
// Turns (x, y) about (cx, cy) by angle radians, in place; an angle of exactly 0 does nothing.
void fRotateAround(float cx, float cy, float& x, float& y, float angle);
// The object matrix of a (world) placement: minus the pivot, then rotation (yaw y,
// pitch x, roll z), then scale along the screen axes, then the position.
TS_MATRIX fObjectMatrix(const TS_TRANSFORM3& transform);

}  // namespace TVK
