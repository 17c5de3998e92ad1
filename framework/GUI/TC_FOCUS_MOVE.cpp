/*
 * Maps arrow keys to screen directions and picks, from a list of focus places, the one an arrow
 * leads to; the manager feeds fArrowDirection's result straight into fNearestInDirection.
 */
#include "framework/GUI/TC_FOCUS_MOVE.h"

#include <cmath>

#include "framework/CORE/TC_KEYS.h"

namespace TVK {

bool fArrowDirection(int code, TS_VEC2& direction) {
    switch (code) {
        case KEY::LEFT: direction = {-1, 0}; return true;
        case KEY::RIGHT: direction = {1, 0}; return true;
        case KEY::UP: direction = {0, -1}; return true;
        case KEY::DOWN: direction = {0, 1}; return true;
        default: return false;
    }
}

int fNearestInDirection(const std::vector<TS_VEC2>& places, int from, TS_VEC2 direction) {
    // An index outside the list is handed back unchanged.
    if (from < 0 || from >= static_cast<int>(places.size())) return from;
    // Places less than a few pixels ahead count as beside, not ahead: buttons of
    // one row differ by a pixel or two.
    constexpr float AHEAD = 4.0f, SIDEWAYS_COST = 2.0f;
    int best = from;
    float bestScore = 0;
    for (int i = 0; i < static_cast<int>(places.size()); ++i) {
        if (i == from) continue;
        const float dx = places[i].x - places[from].x, dy = places[i].y - places[from].y;
        const float ahead = dx * direction.x + dy * direction.y;
        if (ahead < AHEAD) continue;
        const float sideways = std::fabs(dx * direction.y - dy * direction.x);
        // Example, going right from (100, 100): (102, 130) is only 2 ahead and is skipped; (200,
        // 110) scores 100 + 2 * 10 = 120 and beats (150, 160) at 50 + 2 * 60 = 170. On a tie the
        // earlier index stays.
        const float score = ahead + SIDEWAYS_COST * sideways;
        if (best == from || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace TVK
