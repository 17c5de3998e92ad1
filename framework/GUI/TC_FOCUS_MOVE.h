#pragma once
// Where a keyboard focus goes when an arrow is pressed: to the nearest place in
// the arrow's direction, preferring places straight ahead over places off to
// the side. Menus and the card table both move their focus by it.
#include <vector>

#include "framework/CORE/TS_MATH.h"

namespace TVK {

// The arrow key's direction on screen (y downwards); false for any other key.
bool fArrowDirection(int code, TS_VEC2& direction);
// The index of the place the focus moves to from places[from] in the direction,
// or from itself when nothing lies that way.
int fNearestInDirection(const std::vector<TS_VEC2>& places, int from, TS_VEC2 direction);

}  // namespace TVK
