#pragma once
// The size a window gets the first time it is shown windowed on a desktop: as
// large as the desktop's work area allows with the window manager's frame around
// it, in steps that keep the picture sharp.
#include "framework/CORE/TS_MATH.h"

namespace TVK {

// The client size for a picture of the given size in a work area, the frame's
// extra width and height (left + right, top + bottom) counted in:
// - the largest of 1x, 1.5x, 2x, 3x, 4x ... the picture that fits. Whole multiples
//   draw every game pixel as a whole square of screen pixels; 1.5x is the one half
//   step, between the only two sizes a whole step doubles (a 1440-line desktop gets
//   it rather than 1x); above 2x the whole steps are close enough;
// - when not even 1x fits, the largest size of the picture's own shape that does
//   (a whole number of its smallest steps, 4 x 3 for 1024 x 768), so the title bar
//   never covers the picture's top edge;
// - the picture's own size when the work area is unknown or smaller than the frame.
TS_POINT fChooseWindowSize(TS_POINT workArea, TS_POINT frame, TS_POINT picture);

// Whether a window of that client size, frame included, fits in the work area.
bool fWindowFits(TS_POINT client, TS_POINT frame, TS_POINT workArea);

}  // namespace TVK
