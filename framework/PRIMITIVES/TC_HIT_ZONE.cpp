/*
 * Tests a point against a circle or rectangle placed by the world placement of the zone's
 * transform.
 */
#include "framework/PRIMITIVES/TC_HIT_ZONE.h"

#include <algorithm>
#include <cmath>

namespace TVK {

bool fHitTest(const TC_HIT_ZONE* zone, float x, float y) {
    if (!zone || zone->shape == TC_HIT_ZONE::NONE || !zone->transform) return false;
    TS_TRANSFORM3 world = fGetWorld(*zone->transform);
    float px = world.position.x, py = world.position.y;
    if (zone->shape == TC_HIT_ZONE::CIRCLE) {
        float r = zone->width;
        if (x > px + r || x < px - r || y > py + r || y < py - r) return false;
        float dx = x - px, dy = y - py;
        return std::sqrt(dx * dx + dy * dy) < r;
    }
    if (zone->shape != TC_HIT_ZONE::RECTANGLE) return false;
    float sx = world.scale.x, sy = world.scale.y;
    float w = zone->width * sx, h = zone->height * sy;
    // A square of side max(w, h) around the position turns far points away before any rotation is
    // done.
    float e = std::max(w, h) / 2;
    if (!(px - e < x && x < px + e && py - e < y && y < py + e)) return false;
    float rx = x, ry = y;
    // Turning the point back by the zone's rotation puts it in the rectangle's unturned frame.
    fRotateAround(px, py, rx, ry, -world.rotation.z);
    float localX = (px - rx + world.pivot.x) * sx;
    float localY = (py - ry + world.pivot.y) * sy;
    // Borders are excluded: at scale 1 and width 10, localX must lie strictly between 0 and 10.
    return 0 < localX && localX < w && 0 < localY && localY < h;
}

}  // namespace TVK
