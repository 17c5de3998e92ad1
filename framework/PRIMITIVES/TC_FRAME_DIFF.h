#pragma once
// Where two recorded frames differ on the surface. A frame in which something
// moves or fades usually repeats the last one call for call, with only the
// vertices of a few draws changed: the pixels that can differ are then those the
// changed draws covered in either frame, and the rest of the picture stands.
#include <vector>

#include "framework/PLATFORM/TC_RENDER_BACKEND.h"
#include "framework/PRIMITIVES/TS_RECORDED_FRAME.h"

namespace TVK {

// Changes far apart are kept in separate rectangles, up to this many.
constexpr size_t MOST_CHANGED_AREAS = 4;

// The rectangles outside which `after` draws the same pixels as `before` (none
// when they draw the same picture). False when they cannot be told short of the
// whole surface: the size, a state, a transform, a texture, points or the order
// of the calls differ.
bool fChangedAreas(const TS_RECORDED_FRAME& before, const TS_RECORDED_FRAME& after, std::vector<TS_PIXEL_AREA>& areas);

}  // namespace TVK
