#pragma once
// What a frame shows on the score sheet: the marks of its balls, as a bowler
// writes them ("X" for a strike, "/" for a spare, pins as numbers).
#include <array>
#include <string>

#include "game/shell/PROGRESS.h"

// First, second and third mark of a stored frame record; frames 1-9 never have a
// third. A frame not yet played (state 0 or 1) shows nothing.
std::array<std::u16string, 3> frameMarks(const FRAME_RECORD& record, bool tenthFrame);
