#pragma once
// A circle or rectangle bound to a placement, against which the GUI tests the mouse.
#include "framework/CORE/TS_TRANSFORM3.h"

namespace TVK {

struct TC_HIT_ZONE {
    enum SHAPE : int { NONE = 0, CIRCLE = 1, RECTANGLE = 2 };

    TC_HIT_ZONE() = default;
    TC_HIT_ZONE(int shapeCode, TS_TRANSFORM3* placement, float widthValue, float heightValue)
        : shape(shapeCode), width(widthValue), height(heightValue), transform(placement) {}

    int shape = NONE;
    float width = 0;   // the radius for a circle; unscaled pixels
    float height = 0;  // not used by a circle
    TS_TRANSFORM3* transform = nullptr;  // not owned
};

// Circles ignore scale and rotation; rectangles turn and scale with their placement.
// All borders are outside the zone.
bool fHitTest(const TC_HIT_ZONE* zone, float x, float y);

}  // namespace TVK
