/*
 * Draws the focus ring as three nested rectangular bands of filled squares, each band pushed
 * outwards by the thickness of the one inside it; nothing is drawn when there is no renderer.
 */
#include "framework/GUI/TC_FOCUS_RING.h"

#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"

namespace TVK {

namespace {
// One band of the ring: a frame of the given thickness just outside the box.
void fDrawBand(TC_RENDER* render, float left, float top, float right, float bottom, float thickness, TS_COLOR color) {
    const float width = right - left, height = bottom - top;
    // The top and bottom strips span the corners and the side strips only the box's height, so no
    // pixel is covered twice.
    render->fDrawFilledSquare(left - thickness, top - thickness, width + 2 * thickness, thickness, color);
    render->fDrawFilledSquare(left - thickness, bottom, width + 2 * thickness, thickness, color);
    render->fDrawFilledSquare(left - thickness, top, thickness, height, color);
    render->fDrawFilledSquare(right, top, thickness, height, color);
}
}  // namespace

void fDrawFocusRing(float cx, float cy, float width, float height) {
    TC_RENDER* render = tcRENDER;
    if (!render) return;
    constexpr float GAP = 2.0f, INNER = 1.0f, BRIGHT = 3.0f, OUTER = 2.0f;
    // A box gets a ring from 2 to 8 pixels outside its edges: a gap of 2, then bands of 1, 3 and
    // 2.
    float left = cx - width / 2 - GAP, top = cy - height / 2 - GAP;
    float right = cx + width / 2 + GAP, bottom = cy + height / 2 + GAP;
    fDrawBand(render, left, top, right, bottom, INNER, fColor(200, 20, 16, 32));
    left -= INNER, top -= INNER, right += INNER, bottom += INNER;
    fDrawBand(render, left, top, right, bottom, BRIGHT, fColor(255, 255, 214, 64));
    left -= BRIGHT, top -= BRIGHT, right += BRIGHT, bottom += BRIGHT;
    fDrawBand(render, left, top, right, bottom, OUTER, fColor(220, 20, 16, 32));
}

}  // namespace TVK
