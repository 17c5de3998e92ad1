#pragma once
// The keyboard focus drawn around whatever it rests on: a bright band between two
// dark ones, so it stands out on light tables and dark panels alike.

namespace TVK {

// The ring around the width x height box centred on (cx, cy), in game pixels.
void fDrawFocusRing(float cx, float cy, float width, float height);

}  // namespace TVK
