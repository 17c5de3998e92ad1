/*
 * Builds the card layouts of the levels and tunes how hard each one is. A level index splits into
 * a pack (tens) and a frame (units); the pack picks one of twelve shape functions, which combine
 * geometric families into spots laid from back to front. fitIntoArea scales the design into the
 * play area, pruneHidden drops cards that show too little, and choosePins marks up to ten pins by
 * how deeply the cards lie. tuneLevel plays candidates many times with playFrame and adjusts stock
 * size and pin depth towards a target strike rate. buildLevel repeats the same seeded steps with
 * the chosen tuning, and level 0 is a fixed tutorial.
 */
#include "tools/levelgen/LAYOUTS.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/levelgen/FRAME_SIM.h"
#include "tools/levelgen/PLAY_AREA.h"

namespace levelgen {

namespace {
constexpr float PI = 3.14159265358979f;
constexpr float DEG = PI / 180.0f;
// A card is dropped from the layout when less than this share of it shows.
constexpr float MIN_VISIBLE = 0.22f;

using SPOTS = std::vector<SPOT>;

SPOT spot(float x, float y, float angle = 0) { return SPOT{x, y, angle}; }

// ---- shape families ---------------------------------------------------------------
// Each returns the spots in the order they are put down: back first.

// Rows widening towards the player; rows[i] cards in row i (row 0 at the back).
SPOTS pyramidRows(const std::vector<int>& rows, float dx, float dy, float cx = 0, float cy = 0, float tilt = 0) {
    SPOTS s;
    for (size_t r = 0; r < rows.size(); ++r)
        for (int i = 0; i < rows[r]; ++i) {
            // off centres each row: with rows[r] = 3, off runs -1, 0, 1. tilt turns each card by
            // tilt times off degrees, so the row fans out symmetrically.
            const float off = (i - (rows[r] - 1) / 2.0f);
            s.push_back(spot(cx + off * dx, cy + r * dy, tilt * off));
        }
    return s;
}

SPOTS pyramid(int rows, int apex, float dx, float dy) {
    std::vector<int> r;
    // Row i holds apex + i cards, so pyramid(6, 2) gives rows of 2 to 7, 27 cards in all.
    for (int i = 0; i < rows; ++i) r.push_back(apex + i);
    return pyramidRows(r, dx, dy);
}

// Peaks side by side over one long front row.
SPOTS peaks(int count, int height, float dx, float dy) {
    SPOTS s;
    // The front row spans all peaks with one card to spare: peaks(2, 4) lays 2 × (1+2+3+4) = 20
    // peak cards and a front row of 9, 29 in all.
    const int front = count * height + 1;
    for (int r = 0; r < height; ++r) {
        for (int p = 0; p < count; ++p) {
            // Peak centres lie height × dx apart, so the widest rows of neighbouring peaks
            // continue each other at the same spacing dx.
            const float peakX = (p - (count - 1) / 2.0f) * height * dx;
            for (int i = 0; i <= r; ++i) s.push_back(spot(peakX + (i - r / 2.0f) * dx, r * dy));
        }
    }
    for (int i = 0; i < front; ++i) s.push_back(spot((i - (front - 1) / 2.0f) * dx * 0.98f, height * dy));
    return s;
}

// Brick rows: each row lies over the lower half of the row behind it.
SPOTS brickRows(const std::vector<int>& rows, float dx, float dy, float wobble, SEEDED& rnd) {
    // Only a wobble above 0 draws from rnd, one draw per card, and the angle is rounded to whole
    // degrees. Rows of alternating width, such as 7 and 8, put each card halfway between two cards
    // of the row behind.
    SPOTS s;
    for (size_t r = 0; r < rows.size(); ++r)
        for (int i = 0; i < rows[r]; ++i)
            s.push_back(spot((i - (rows[r] - 1) / 2.0f) * dx, r * dy,
                             wobble > 0 ? std::round(rnd.range(-wobble, wobble)) : 0));
    return s;
}

// A fan of cards turned about a pivot below them.
SPOTS fan(int n, float radius, float spreadDeg, float cx, float cy, bool leftToRight = true) {
    SPOTS s;
    for (int k = 0; k < n; ++k) {
        // leftToRight false only reverses the laying order, so the rightmost card goes down first
        // and the leftmost ends on top.
        const int i = leftToRight ? k : n - 1 - k;
        // Angles run evenly from -spread/2 to +spread/2: five cards over 44 degrees get -22, -11,
        // 0, 11 and 22, and a single card stands at 0.
        const float a = n == 1 ? 0 : -spreadDeg / 2 + spreadDeg * i / (n - 1);
        // The pivot (cx, cy) lies below the cards: a card at angle a sits radius away along a line
        // tilted a from straight up, and is itself turned a degrees.
        s.push_back(spot(cx + radius * std::sin(a * DEG), cy - radius * std::cos(a * DEG), std::round(a)));
    }
    return s;
}

// Cards around a circle, each turned along it.
SPOTS ring(int n, float rx, float ry, float cx, float cy, float phaseDeg = 0, bool radial = true) {
    SPOTS s;
    for (int k = 0; k < n; ++k) {
        const float a = phaseDeg + 360.0f * k / n;
        float turn = radial ? a : 0;
        while (turn > 180) turn -= 360;
        // Folds the turn into -90..90: a = 135 gives -45, while a = 270 first becomes -90 and
        // stays there. With radial false every card stands upright.
        if (turn > 90) turn -= 180;
        if (turn < -90) turn += 180;
        s.push_back(spot(cx + rx * std::sin(a * DEG), cy - ry * std::cos(a * DEG), std::round(turn)));
    }
    return s;
}

// Puts every second card down first and the others over them, so that a chain
// of cards becomes a braid with many cards free at once instead of one.
SPOTS woven(const SPOTS& chain) {
    SPOTS s;
    // A chain 0..5 is laid as 0, 2, 4, then 1, 3, 5 on top of them.
    for (size_t i = 0; i < chain.size(); i += 2) s.push_back(chain[i]);
    for (size_t i = 1; i < chain.size(); i += 2) s.push_back(chain[i]);
    return s;
}

// An Archimedean spiral from the outside in: the centre lies on top.
SPOTS spiral(int n, float r0, float r1, float turns, float cx, float cy, float phaseDeg, bool clockwise) {
    SPOTS s;
    for (int k = 0; k < n; ++k) {
        // t runs from 0 to 1 along the chain, taking the radius from r0 to r1 while the angle
        // sweeps turns × 360 degrees; y is squashed to 0.82 of x.
        const float t = n == 1 ? 0 : static_cast<float>(k) / (n - 1);
        const float r = r0 + (r1 - r0) * t;
        const float a = phaseDeg + (clockwise ? 1 : -1) * 360.0f * turns * t;
        // fmod keeps the sign of a, so a = 300 gives 120 and then -60, and a = -200 gives -20.
        float turn = std::fmod(a, 180.0f);
        if (turn > 90) turn -= 180;
        if (turn < -90) turn += 180;
        s.push_back(spot(cx + r * std::sin(a * DEG), cy - r * 0.82f * std::cos(a * DEG), std::round(turn)));
    }
    return s;
}

// Diagonal flights of steps, each card a step down and across from the last.
SPOTS stairs(int flights, int steps, float stepX, float stepY, float gap, bool mirror) {
    SPOTS s;
    for (int f = 0; f < flights; ++f) {
        const bool flip = mirror && (f % 2 == 1);
        // Flights stand gap apart, centred on 0. With mirror, every second flight runs the other
        // way and tilts +6 degrees instead of -6.
        const float baseX = (f - (flights - 1) / 2.0f) * gap;
        for (int k = 0; k < steps; ++k) {
            const float x = baseX + (flip ? -1 : 1) * (k - (steps - 1) / 2.0f) * stepX;
            s.push_back(spot(x, k * stepY, flip ? 6 : -6));
        }
    }
    return s;
}

// Columns dealt downwards, each card over the lower part of the one above.
SPOTS towers(const std::vector<int>& heights, float dx, float dy, float lean) {
    SPOTS s;
    const int cols = static_cast<int>(heights.size());
    // heights must hold at least one column. Cards go down level by level across all columns, so
    // each card is laid after the one above it in its column.
    int tallest = *std::max_element(heights.begin(), heights.end());
    for (int k = 0; k < tallest; ++k)
        for (int c = 0; c < cols; ++c)
            if (k < heights[c]) {
                const float off = c - (cols - 1) / 2.0f;
                // Outer columns lean outward by lean per level, and the middle column of an odd
                // count does not lean at all. With lean 6, the fourth card of a left column moves
                // 18 to the left.
                s.push_back(spot(off * dx + k * lean * (off < 0 ? -1 : off > 0 ? 1 : 0), k * dy, 0));
            }
    return s;
}

// Arms running out from a centre; the arms' tips lie on top, the hub at the back.
SPOTS star(int arms, int perArm, float step, float hubRadius, float phaseDeg, bool hubOnTop) {
    SPOTS s;
    // With hubOnTop false the hub is laid first, under everything; with true it is laid last,
    // turned 45 degrees.
    if (!hubOnTop) s.push_back(spot(0, 0, 0));
    // Each ring of all the arms goes down from the hub outward, so each arm's tip is laid last.
    for (int k = 0; k < perArm; ++k)
        for (int a = 0; a < arms; ++a) {
            const float ang = phaseDeg + 360.0f * a / arms;
            const float r = hubRadius + k * step;
            float turn = std::fmod(ang, 180.0f);
            if (turn > 90) turn -= 180;
            // y is squashed to 0.8; turn keeps angles up to 90 and maps 135 to -45.
            s.push_back(spot(r * std::sin(ang * DEG), -r * 0.8f * std::cos(ang * DEG), std::round(turn)));
        }
    if (hubOnTop) s.push_back(spot(0, 0, 45));
    return s;
}

// Rows following a wave, each card turned with the slope.
SPOTS waves(int rows, int perRow, float dx, float dy, float amplitude, float periods, float phase) {
    SPOTS s;
    for (int r = 0; r < rows; ++r)
        for (int i = 0; i < perRow; ++i) {
            const float t = (i - (perRow - 1) / 2.0f) * dx;
            // w fits periods whole waves across the row's length perRow × dx, and each row shifts
            // the wave by 0.6 radian.
            const float w = 2 * PI * periods / (perRow * dx);
            const float y = r * dy + amplitude * std::sin(w * t + phase + r * 0.6f);
            const float slope = amplitude * w * std::cos(w * t + phase + r * 0.6f);
            // Each card is turned by 0.6 of the slope's angle in degrees, rounded: a slope of 1
            // gives 45 × 0.6 = 27.
            s.push_back(spot(t, y, std::round(std::atan(slope) / DEG * 0.6f)));
        }
    return s;
}

// Rows given as widths, every row centred: diamonds, hearts, hourglasses.
SPOTS figure(const std::vector<int>& rows, float dx, float dy) { return pyramidRows(rows, dx, dy); }

void append(SPOTS& to, const SPOTS& more, float ox = 0, float oy = 0) {
    // Adds the spots after those already in to, so they lie over them, shifted by (ox, oy).
    for (SPOT p : more) to.push_back(spot(p.x + ox, p.y + oy, p.angle));
}

SPOTS mirrored(const SPOTS& half, float gap) {
    SPOTS s;
    for (const SPOT& p : half) {
        // Each spot gives a pair: one copy moved gap to the left, and its mirror image, with x and
        // angle negated, gap to the right. The result has twice as many spots.
        s.push_back(spot(p.x - gap, p.y, p.angle));
        s.push_back(spot(-p.x + gap, p.y, -p.angle));
    }
    return s;
}

// ---- the twelve packs --------------------------------------------------------------

struct DESIGN {
    std::string name;
    SPOTS spots;
};

DESIGN packOne(int f, SEEDED& rnd) {  // pyramids
    // frame is levelIndex % 10, so frame 9 falls to the default case.
    switch (f) {
        case 0: return {"pyramid", pyramid(6, 2, 80, 58)};
        case 1: return {"wide pyramid", pyramid(5, 4, 82, 60)};
        case 2: return {"twin peaks", peaks(2, 4, 80, 60)};
        case 3: return {"tall pyramid", pyramid(7, 1, 80, 56)};
        case 4: return {"three peaks", peaks(3, 3, 80, 62)};
        case 5: return {"stepped pyramid", pyramidRows({2, 2, 4, 4, 6, 6, 8}, 82, 50)};
        case 6: return {"pyramid with wings", pyramidRows({1, 2, 5, 6, 9, 10}, 80, 58)};
        case 7: return {"broad pyramid", pyramid(6, 4, 80, 56)};
        case 8: return {"four peaks", peaks(4, 3, 78, 60)};
        default: return {"great pyramid", pyramid(8, 1, 80, 50)};
    }
}

DESIGN packTwo(int f, SEEDED& rnd) {  // rows and walls
    switch (f) {
        // rnd is drawn from only in the wobbling designs, one draw per card, so changing a wobble
        // or a row count alters every later angle of the design.
        case 0: return {"brick wall", brickRows({7, 8, 7, 8, 7}, 84, 62, 0, rnd)};
        case 1: return {"long rows", brickRows({10, 9, 10, 9}, 82, 70, 3, rnd)};
        case 2: return {"shelves", brickRows({6, 6, 7, 7, 8, 8}, 84, 56, 0, rnd)};
        case 3: return {"bricks", brickRows({9, 10, 9, 10, 9}, 84, 62, 4, rnd)};
        case 4: return {"narrowing rows", brickRows({11, 10, 9, 8, 7, 6}, 82, 60, 0, rnd)};
        case 5: return {"loose wall", brickRows({8, 9, 10, 9, 8, 7}, 86, 60, 8, rnd)};
        case 6: return {"terraces", brickRows({5, 7, 9, 11, 9, 7}, 80, 58, 0, rnd)};
        case 7: return {"tight wall", brickRows({8, 9, 8, 9, 8, 9, 8}, 84, 48, 2, rnd)};
        case 8: return {"hourglass rows", brickRows({11, 9, 7, 5, 7, 9, 11}, 80, 46, 0, rnd)};
        default: return {"great wall", brickRows({10, 11, 10, 11, 10, 11, 10}, 82, 48, 5, rnd)};
    }
}

DESIGN packThree(int f, SEEDED& rnd) {  // fans
    SPOTS s;
    switch (f) {
        // Later appends lie on top where they overlap, so the smallest fan, laid last, covers the
        // larger ones behind it.
        case 0: append(s, fan(11, 320, 70, 0, 340)); append(s, fan(9, 240, 60, 0, 410)); append(s, fan(5, 150, 44, 0, 470));
                return {"fan", s};
        case 1: append(s, fan(8, 200, 60, -230, 330)); append(s, fan(8, 200, 60, 230, 330, false));
                append(s, fan(6, 150, 50, 0, 390)); return {"two fans", s};
        case 2: append(s, fan(13, 330, 100, 0, 380)); append(s, fan(9, 230, 80, 0, 420)); append(s, fan(5, 140, 50, 0, 440));
                return {"peacock", s};
        case 3: for (int k = 0; k < 3; ++k) append(s, fan(7, 170, 56, (k - 1) * 290.0f, 300 + (k == 1 ? 40 : 0)));
                append(s, fan(9, 250, 90, 0, 450)); return {"three fans", s};
        case 4: append(s, fan(11, 320, 80, 0, 330)); append(s, fan(11, 250, 90, 0, 390)); append(s, fan(7, 170, 70, 0, 430));
                return {"layered fan", s};
        case 5: append(s, fan(9, 220, 80, -220, 300)); append(s, fan(9, 220, 80, 220, 300, false));
                append(s, fan(7, 160, 70, -120, 380)); append(s, fan(7, 160, 70, 120, 380, false)); return {"fan pairs", s};
        case 6: append(s, fan(15, 360, 120, 0, 420)); append(s, fan(11, 260, 100, 0, 440)); append(s, fan(7, 170, 70, 0, 460));
                return {"sunrise", s};
        case 7: for (int k = 0; k < 4; ++k) append(s, fan(7, 150, 70, (k - 1.5f) * 220, 260));
                append(s, fan(12, 300, 100, 0, 440)); return {"row of fans", s};
        case 8: append(s, fan(13, 340, 110, 0, 380)); append(s, fan(13, 290, 110, 0, 400, false));
                append(s, fan(9, 210, 90, 0, 430)); append(s, fan(5, 130, 60, 0, 450)); return {"deep fan", s};
        default: append(s, fan(10, 250, 90, -200, 320)); append(s, fan(10, 250, 90, 200, 320, false));
                 append(s, fan(9, 200, 90, -160, 390)); append(s, fan(9, 200, 90, 160, 390, false));
                 append(s, fan(5, 120, 60, 0, 450)); return {"grand fans", s};
    }
}

DESIGN packFour(int f, SEEDED& rnd) {  // stairs
    switch (f) {
        case 0: return {"stairs", stairs(4, 7, 34, 52, 200, false)};
        case 1: return {"switchback stairs", stairs(4, 7, 36, 52, 210, true)};
        case 2: return {"long stairs", stairs(3, 9, 40, 42, 280, false)};
        case 3: return {"landing stairs", stairs(5, 7, 30, 54, 170, true)};
        case 4: return {"steep stairs", stairs(5, 8, 24, 50, 175, false)};
        case 5: return {"mirrored stairs", stairs(6, 7, 30, 52, 150, true)};
        case 6: return {"cascade", stairs(6, 8, 26, 48, 148, false)};
        case 7: return {"grand stairs", stairs(5, 10, 30, 40, 180, true)};
        case 8: return {"staircase hall", stairs(7, 8, 24, 50, 128, true)};
        default: return {"tower stairs", stairs(7, 9, 22, 44, 130, false)};
    }
}

DESIGN packFive(int f, SEEDED& rnd) {  // rings
    SPOTS s;
    switch (f) {
        // The centre card goes down last, on top of both rings.
        case 0: append(s, ring(14, 240, 175, 0, 0)); append(s, ring(8, 140, 100, 0, 0, 22)); s.push_back(spot(0, 0, 45));
                return {"ring", s};
        case 1: append(s, ring(14, 300, 200, 0, 0)); append(s, ring(8, 160, 110, 0, 0, 22)); s.push_back(spot(0, 0));
                return {"target", s};
        case 2: append(s, ring(11, 180, 150, -230, 0)); append(s, ring(11, 180, 150, 230, 0));
                append(s, ring(5, 80, 65, -230, 0)); append(s, ring(5, 80, 65, 230, 0)); return {"two rings", s};
        case 3: append(s, ring(16, 330, 200, 0, 0, 0, false)); append(s, ring(10, 210, 130, 0, 0, 18)); append(s, ring(4, 80, 60, 0, 0, 45));
                return {"wreath", s};
        case 4: append(s, ring(8, 140, 120, -280, 0)); append(s, ring(8, 140, 120, 0, 0)); append(s, ring(8, 140, 120, 280, 0));
                return {"three rings", s};
        case 5: append(s, ring(18, 360, 205, 0, 0)); append(s, ring(12, 240, 140, 0, 0, 15)); append(s, ring(6, 110, 70, 0, 0));
                return {"big target", s};
        case 6: append(s, ring(12, 220, 170, -200, 0)); append(s, ring(12, 220, 170, 200, 0, 15)); append(s, ring(5, 90, 70, 0, 0));
                return {"linked rings", s};
        case 7: append(s, ring(16, 340, 200, 0, 0)); append(s, ring(16, 330, 190, 0, 0, 11)); append(s, ring(8, 160, 100, 0, 0));
                return {"double ring", s};
        case 8: for (int k = 0; k < 4; ++k) append(s, ring(8, 120, 100, (k - 1.5f) * 230, (k % 2) * 60 - 30.0f));
                append(s, ring(6, 90, 70, 0, 0)); return {"chain of rings", s};
        default: append(s, ring(18, 360, 205, 0, 0)); append(s, ring(14, 280, 160, 0, 0, 12)); append(s, ring(10, 190, 110, 0, 0));
                 append(s, ring(6, 100, 60, 0, 0, 30)); return {"rings within rings", s};
    }
}

DESIGN packSix(int f, SEEDED& rnd) {  // symmetrical figures
    SPOTS s;
    switch (f) {
        case 0: return {"diamond", figure({1, 2, 3, 4, 5, 4, 3, 2, 1}, 82, 44)};
        case 1: return {"heart", figure({4, 6, 7, 7, 6, 5, 4, 3, 2, 1}, 80, 40)};
        // mirrored doubles each fan into a left and a right wing about x = 0. The body is three
        // cards at x 0, 60 apart downwards, laid on top.
        case 2: s = mirrored(fan(9, 220, 90, 180, 250), 0); append(s, mirrored(fan(6, 150, 70, 130, 330), 0));
                append(s, figure({1, 1, 1}, 0, 60), 0, 0); return {"butterfly", s};
        case 3: return {"hourglass", figure({7, 6, 5, 4, 3, 4, 5, 6, 7}, 84, 44)};
        case 4: return {"crown", figure({1, 0, 1, 0, 1, 3, 5, 7, 9, 9}, 80, 40)};
        case 5: return {"tree", figure({1, 2, 3, 4, 3, 4, 5, 6, 7, 2}, 80, 42)};
        // stairs(1, 8, ...) is a single flight, mirrored 250 to each side; the figure sits 120
        // lower and is laid on top.
        case 6: s = mirrored(stairs(1, 8, 40, 50, 0, false), 250); append(s, figure({2, 3, 2}, 82, 60), 0, 120);
                return {"chevron", s};
        case 7: return {"double diamond", figure({2, 3, 4, 5, 6, 5, 4, 3, 2}, 82, 44)};
        case 8: s = mirrored(fan(9, 230, 100, 200, 260), 0); append(s, mirrored(fan(5, 140, 60, 120, 330), 0));
                append(s, figure({1, 2, 1}, 82, 58), 0, 90); return {"moth", s};
        default: return {"great heart", figure({5, 7, 9, 9, 8, 7, 6, 5, 4, 3, 2}, 80, 38)};
    }
}

DESIGN packSeven(int f, SEEDED& rnd) {  // spirals
    SPOTS s;
    switch (f) {
        case 0: return {"spiral", spiral(24, 330, 40, 1.6f, 0, 0, 0, true)};
        case 1: return {"wide spiral", woven(spiral(28, 380, 50, 1.8f, 0, 0, 90, false))};
        case 2: append(s, spiral(16, 200, 20, 1.2f, -220, 0, 0, true)); append(s, spiral(16, 200, 20, 1.2f, 220, 0, 0, false));
                return {"twin spirals", s};
        case 3: return {"tight spiral", woven(spiral(34, 380, 30, 2.3f, 0, 0, 45, true))};
        case 4: append(s, spiral(20, 360, 60, 1.3f, 0, 0, 0, true)); append(s, spiral(16, 240, 30, 1.2f, 0, 0, 180, true));
                return {"double spiral", s};
        case 5: append(s, woven(spiral(14, 170, 20, 1.1f, -300, 0, 0, true))); append(s, spiral(14, 170, 20, 1.1f, 0, 0, 120, true));
                append(s, woven(spiral(14, 170, 20, 1.1f, 300, 0, 240, true))); return {"three spirals", s};
        case 6: return {"galaxy", woven(spiral(44, 400, 20, 2.8f, 0, 0, 0, false))};
        case 7: append(s, spiral(24, 380, 70, 1.5f, 0, 0, 0, true)); append(s, spiral(24, 380, 70, 1.5f, 0, 0, 180, true));
                return {"two-armed spiral", s};
        case 8: append(s, woven(spiral(22, 230, 20, 1.6f, -220, 0, 0, true)));
                append(s, woven(spiral(22, 230, 20, 1.6f, 220, 0, 180, false)));
                return {"spiral eyes", s};
        default: append(s, woven(spiral(18, 400, 90, 1.0f, 0, 0, 0, true))); append(s, woven(spiral(18, 400, 90, 1.0f, 0, 0, 120, true)));
                 append(s, woven(spiral(18, 400, 90, 1.0f, 0, 0, 240, true))); append(s, spiral(8, 80, 10, 1.0f, 0, 0, 0, true));
                 return {"whirlpool", s};
    }
}

DESIGN packEight(int f, SEEDED& rnd) {  // towers
    switch (f) {
        // The heights give the cards per column from left to right; columns stand dx apart.
        case 0: return {"towers", towers({3, 4, 5, 4, 3}, 150, 40, 0)};
        case 1: return {"skyline", towers({4, 6, 3, 5, 4, 6}, 140, 36, 0)};
        case 2: return {"castle", towers({6, 3, 4, 5, 4, 3, 6}, 122, 36, 0)};
        case 3: return {"leaning towers", towers({5, 5, 4, 5, 5}, 160, 36, 6)};
        case 4: return {"city", towers({4, 6, 5, 7, 5, 6, 4}, 124, 34, 0)};
        case 5: return {"organ pipes", towers({3, 4, 5, 6, 7, 6, 5, 4, 3}, 100, 36, 0)};
        case 6: return {"splayed towers", towers({6, 6, 6, 6, 6, 6}, 140, 34, 8)};
        case 7: return {"high towers", towers({7, 8, 7, 8, 7, 8}, 142, 32, 0)};
        case 8: return {"cathedral", towers({5, 7, 6, 9, 6, 7, 5}, 120, 32, 4)};
        default: return {"metropolis", towers({8, 7, 9, 8, 9, 7, 8}, 124, 30, 0)};
    }
}

DESIGN packNine(int f, SEEDED& rnd) {  // stars and crosses
    SPOTS s;
    switch (f) {
        // Five arms of five cards, with the hub laid first: 26 cards.
        case 0: return {"star", star(5, 5, 60, 90, 0, false)};
        case 1: append(s, star(4, 4, 58, 90, 45, false)); append(s, star(4, 5, 58, 80, 0, true)); return {"cross", s};
        case 2: return {"six-pointed star", star(6, 4, 62, 100, 0, false)};
        case 3: return {"saltire", star(4, 6, 58, 80, 45, true)};
        case 4: append(s, star(8, 3, 64, 110, 0, false)); append(s, ring(8, 70, 60, 0, 0, 22)); return {"compass", s};
        case 5: append(s, star(5, 4, 60, 80, 36, false)); append(s, star(5, 3, 60, 80, 0, true)); return {"double star", s};
        case 6: append(s, star(4, 4, 56, 60, -45, false), -270, 0); append(s, star(4, 4, 56, 60, 45, false), 270, 0);
                append(s, figure({1, 2, 1}, 80, 56), 0, -50); return {"two crosses", s};
        case 7: append(s, star(6, 5, 58, 80, 30, false)); append(s, ring(6, 60, 50, 0, 0)); return {"snowflake", s};
        case 8: append(s, star(12, 3, 62, 150, 0, false)); append(s, ring(6, 70, 55, 0, 0)); return {"sun", s};
        default: append(s, star(10, 4, 62, 130, 0, false)); append(s, ring(10, 110, 90, 0, 0, 18)); append(s, ring(5, 50, 40, 0, 0));
                 return {"great star", s};
    }
}

DESIGN packTen(int f, SEEDED& rnd) {  // waves and arches
    SPOTS s;
    switch (f) {
        case 0: return {"waves", waves(4, 10, 84, 80, 30, 1.0f, 0)};
        case 1: return {"swell", waves(5, 10, 84, 64, 40, 1.0f, 1.5f)};
        case 2: append(s, fan(11, 420, 110, 0, 520)); append(s, fan(9, 330, 100, 0, 540)); append(s, fan(7, 240, 90, 0, 560));
                return {"arches", s};
        case 3: return {"ripples", waves(6, 10, 82, 54, 28, 2.0f, 0)};
        case 4: append(s, waves(3, 11, 80, 70, 30, 1.5f, 0)); append(s, fan(9, 300, 90, 0, 500)); return {"bridge", s};
        case 5: return {"storm", waves(6, 11, 80, 56, 44, 1.5f, 0.7f)};
        case 6: for (int k = 0; k < 3; ++k) append(s, fan(9, 200, 120, (k - 1) * 290.0f, 330));
                append(s, waves(2, 11, 82, 70, 26, 1.5f, 0), 0, 80); return {"aqueduct", s};
        case 7: return {"high seas", waves(7, 11, 80, 48, 40, 1.0f, 2.0f)};
        case 8: append(s, fan(13, 420, 120, 0, 520)); append(s, fan(11, 340, 110, 0, 530)); append(s, fan(9, 260, 100, 0, 540));
                append(s, fan(7, 180, 90, 0, 550)); return {"rainbow", s};
        default: return {"tide", waves(8, 11, 80, 42, 36, 1.5f, 1.0f)};
    }
}

DESIGN packEleven(int f, SEEDED& rnd) {  // twin shapes
    SPOTS s;
    switch (f) {
        // Two copies of a 15-card pyramid (rows of 1 to 5) sit 240 left and right of centre; the
        // right one is laid over the left where they meet.
        case 0: append(s, pyramid(5, 1, 80, 60), -240, 0); append(s, pyramid(5, 1, 80, 60), 240, 0); return {"twin pyramids", s};
        case 1: append(s, ring(12, 190, 160, -230, 0)); append(s, ring(12, 190, 160, 230, 0));
                append(s, ring(6, 80, 70, -230, 0)); append(s, ring(6, 80, 70, 230, 0)); return {"spectacles", s};
        case 2: append(s, figure({1, 2, 3, 4, 3, 2, 1}, 80, 52), -240, 0); append(s, figure({1, 2, 3, 4, 3, 2, 1}, 80, 52), 240, 0);
                return {"twin diamonds", s};
        case 3: s = mirrored(towers({4, 6, 5, 7}, 100, 34, 0), 260); return {"twin towers", s};
        case 4: append(s, woven(spiral(20, 220, 20, 1.6f, -230, 0, 0, true))); append(s, woven(spiral(20, 220, 20, 1.6f, 230, 0, 0, false)));
                append(s, figure({1, 1}, 0, 80), 0, 0); return {"twin whirls", s};
        case 5: s = mirrored(fan(10, 260, 100, 230, 300), 0); append(s, figure({2, 3, 2}, 80, 60), 0, 0); return {"wings", s};
        case 6: append(s, star(5, 3, 62, 80, 0, false), -250, 0); append(s, star(5, 3, 62, 80, 0, false), 250, 0);
                append(s, ring(6, 70, 60, -250, 0)); append(s, ring(6, 70, 60, 250, 0)); return {"twin stars", s};
        case 7: s = mirrored(stairs(2, 8, 34, 48, 130, true), 240); return {"twin stairs", s};
        case 8: append(s, pyramid(6, 1, 78, 54), -250, 0); append(s, pyramid(6, 1, 78, 54), 250, 0);
                append(s, figure({1, 2, 3}, 80, 60), 0, 90); return {"three pyramids", s};
        default: append(s, peaks(2, 4, 78, 56), -220, 0); append(s, peaks(2, 4, 78, 56), 220, 0); return {"mountain range", s};
    }
}

DESIGN packTwelve(int f, SEEDED& rnd) {  // grand designs
    SPOTS s;
    switch (f) {
        case 0: append(s, pyramid(7, 1, 80, 52)); append(s, fan(6, 160, 60, -330, 300)); append(s, fan(6, 160, 60, 330, 300, false));
                return {"pyramid and fans", s};
        case 1: append(s, ring(16, 380, 210, 0, 0)); append(s, woven(spiral(22, 250, 20, 1.7f, 0, 0, 0, true))); return {"spiral in a ring", s};
        // brickRows draws from rnd here as well, with wobble 3; its two rows sit 150 below the
        // towers' origin and lie over them.
        case 2: append(s, towers({6, 7, 8, 7, 6}, 150, 32, 0)); append(s, brickRows({9, 10}, 84, 70, 3, rnd), 0, 150);
                return {"fortress", s};
        case 3: append(s, star(6, 5, 60, 100, 0, false)); append(s, ring(12, 220, 170, 0, 0, 15)); append(s, ring(6, 100, 80, 0, 0));
                return {"star in a ring", s};
        case 4: append(s, waves(4, 11, 82, 56, 36, 1.5f, 0)); append(s, pyramid(5, 1, 80, 52), 0, 40); return {"island", s};
        case 5: s = mirrored(spiral(22, 250, 20, 1.8f, 250, 0, 0, true), 0); append(s, figure({1, 2, 3, 2, 1}, 80, 56), 0, -60);
                return {"grand butterfly", s};
        case 6: append(s, peaks(3, 4, 76, 50)); append(s, brickRows({8, 7}, 84, 60, 4, rnd), 0, 180); return {"alps", s};
        case 7: append(s, ring(18, 380, 210, 0, 0)); append(s, star(6, 4, 56, 80, 30, false)); append(s, ring(8, 130, 100, 0, 0, 22));
                return {"clockwork", s};
        case 8: append(s, figure({1, 2, 3, 4, 5, 6, 7, 8, 9}, 82, 40)); append(s, fan(9, 240, 90, 0, 420)); return {"cathedral spire", s};
        default: append(s, pyramid(8, 2, 82, 44)); append(s, ring(10, 160, 120, 0, 220)); append(s, fan(7, 200, 70, 0, 450));
                 return {"finale", s};
    }
}

DESIGN designFor(int pack, int frame, SEEDED& rnd) {
    using FAMILY = DESIGN (*)(int, SEEDED&);
    // The table is indexed by pack, so pack must be 0..11, which covers level indices 0..119.
    static const FAMILY families[12] = {packOne, packTwo,   packThree, packFour,  packFive,   packSix,
                                        packSeven, packEight, packNine, packTen, packEleven, packTwelve};
    return families[pack](frame, rnd);
}

// ---- laying a design into the play area ---------------------------------------------

void toCards(const SPOTS& spots, float scale, float offsetX, float offsetY, float cx, float cy,
             std::array<CARD, FIELD_SLOTS>& cards) {
    // Every slot is reset first, so slots beyond the design stay empty; only the first FIELD_SLOTS
    // spots are placed.
    for (auto& c : cards) c = CARD();
    for (size_t i = 0; i < spots.size() && i < FIELD_SLOTS; ++i) {
        CARD& c = cards[i];
        c.slot = static_cast<int32_t>(i);
        c.onTable = 1;
        // Positions are taken about the design's centre (cx, cy), scaled, then moved to (offsetX,
        // offsetY) and rounded to whole units; angles go from degrees to radians.
        c.x = std::round((spots[i].x - cx) * scale + offsetX);
        c.y = std::round((spots[i].y - cy) * scale + offsetY);
        c.angle = spots[i].angle * 0.017453292f;
        c.faceDown = false;
    }
}

// Shrinks the spacing of the design (never the cards) until it fits the play area, centred.
bool fitIntoArea(const SPOTS& spots, std::array<CARD, FIELD_SLOTS>& cards) {
    // The box covers spot centres only, so the card's own size is left to insidePlayArea.
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const SPOT& p : spots) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const float cx = (left + right) / 2, cy = (top + bottom) / 2;
    const float midX = (AREA_LEFT + AREA_RIGHT) / 2, midY = (AREA_TOP + AREA_BOTTOM) / 2;
    // Scales from 1.0 down in steps of 0.01, about 70 tries, stopping above 0.3. The first scale
    // at which every card passes insidePlayArea wins. If none fits, cards keep the last and
    // smallest try.
    for (float scale = 1.0f; scale > 0.3f; scale -= 0.01f) {
        toCards(spots, scale, midX, midY, cx, cy, cards);
        bool fits = true;
        for (size_t i = 0; i < spots.size() && fits; ++i) fits = insidePlayArea(cards[i].x, cards[i].y, cards[i].angle);
        if (fits) return true;
    }
    return false;
}

void compact(std::array<CARD, FIELD_SLOTS>& cards, int32_t& count, int32_t drop) {
    // Moves every card after drop one place down, renumbering its slot, and clears the freed last
    // place. For example, count 5 with drop 1 moves cards 2, 3, 4 to places 1, 2, 3.
    for (int32_t i = drop; i + 1 < count; ++i) {
        cards[i] = cards[i + 1];
        cards[i].slot = i;
    }
    cards[count - 1] = CARD();
    --count;
}

// Drops the most hidden card until every card shows enough of itself, and any
// card lying exactly on another (nothing of it could be clicked apart from it).
void pruneHidden(std::array<CARD, FIELD_SLOTS>& cards, int32_t& count) {
    for (;;) {
        // Layers are recomputed each round, since removing a card can lower the cards laid after
        // it.
        assignLayersByOrder(cards, count);
        int32_t worst = -1;
        // Starting at MIN_VISIBLE means only a card showing less than 0.22 is chosen; among equal
        // shares, the first in laying order goes.
        float worstShare = MIN_VISIBLE;
        for (int32_t i = 0; i < count; ++i) {
            const float share = visibleShare(cards, i);
            if (share < worstShare) {
                worstShare = share;
                worst = i;
            }
        }
        if (worst < 0) return;
        compact(cards, count, worst);
    }
}

// Pins: spread over the cards from the most open to `burial` of the way down the
// list of cards ordered by how deeply they lie (0: the ten most open cards, 1:
// from the open top to the deepest card).
void choosePins(std::array<CARD, FIELD_SLOTS>& cards, int32_t count, float burial, SEEDED& rnd) {
    // order lists card indices sorted from least to most buried. chosen marks positions in order,
    // not card indices, and is mapped back at the end.
    const std::vector<int32_t> depth = buriedDepths(cards, count);
    std::vector<int32_t> order(count);
    for (int32_t i = 0; i < count; ++i) order[i] = i;
    // Shuffle first so that equal depths are picked in a seeded, varied order.
    for (int32_t i = count - 1; i > 0; --i) std::swap(order[i], order[rnd.below(i + 1)]);
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return depth[a] < depth[b]; });
    const int32_t pins = std::min<int32_t>(10, count);
    // Pins spread evenly over positions 0..reach. With 40 cards and burial 0.5, reach = max(9,
    // 19.5) = 19.5, and pin k lands on lround(19.5k / 9): 0, 2, 4, 7, ..., 20. Burial 0 gives
    // reach 9, the ten most open cards. With one card, pins is 1 and the divisor is clamped to 1.
    const float reach = std::max<float>(pins - 1, burial * (count - 1));
    std::vector<char> chosen(count, 0);
    for (int32_t k = 0; k < pins; ++k) {
        int32_t index = static_cast<int32_t>(std::lround(reach * k / std::max(1, pins - 1)));
        // The index is clamped to the last position. The search below wraps to 0 and always ends,
        // since pins never exceed count.
        index = std::min(index, count - 1);
        // Two pins never land on one card: move to the nearest free place.
        while (chosen[index]) index = (index + 1) % count;
        chosen[index] = 1;
    }
    // However open the level, at least one pin waits under other cards.
    int32_t firstCovered = 0;
    while (firstCovered < count && depth[order[firstCovered]] == 0) ++firstCovered;
    // If every chosen position lies among the depth-0 cards, the last chosen one of them (position
    // 0 at the latest) moves to the first covered position.
    bool anyCovered = false;
    for (int32_t i = firstCovered; i < count; ++i) anyCovered = anyCovered || chosen[i];
    if (!anyCovered && firstCovered < count) {
        int32_t lastOpen = firstCovered - 1;
        while (lastOpen > 0 && !chosen[lastOpen]) --lastOpen;
        chosen[lastOpen] = 0;
        chosen[firstCovered] = 1;
    }
    for (int32_t i = 0; i < count; ++i)
        if (chosen[i]) cards[order[i]].isSpecial = true;
}

struct PACK_TERMS {
    int32_t stock, piles, bonus;
};

// Stock, reserve piles and bonus cards by pack: generous at first, leaner later.
PACK_TERMS termsFor(int32_t pack, int32_t frame) {
    // Each row belongs to one pack and gives stock cards, reserve piles and bonus cards.
    static const PACK_TERMS base[12] = {
        {52, 3, 3}, {52, 3, 3}, {52, 3, 2}, {48, 3, 2}, {52, 2, 2}, {48, 2, 2},
        {48, 2, 2}, {44, 2, 2}, {44, 2, 1}, {40, 2, 1}, {40, 2, 1}, {36, 2, 1},
    };
    PACK_TERMS t = base[pack];
    // Within a pack the frames alternate a little around the pack's terms.
    static const int32_t stockStep[10] = {4, 0, 4, 0, 0, -4, 0, 4, -4, 0};
    // frame must be 0..9. For example, pack 3, frame 5 gives 48 - 4 = 44 stock cards, 3 piles and
    // 2 bonus cards.
    t.stock += stockStep[frame];
    // The tenth frame gets one more bonus card, unless the pack gives none.
    if (frame == 9 && t.bonus > 0) t.bonus += 1;
    return t;
}

}  // namespace

uint64_t SEEDED::next() {
    // Adds a fixed step to the state, then mixes the result with two xor-shift-multiply rounds and
    // a final xor-shift, so the same seed always yields the same sequence.
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// The top 53 bits divided by 2^53 give a double in [0, 1).
double SEEDED::uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
double SEEDED::range(double low, double high) { return low + (high - low) * uniform(); }
// Returns the value modulo n, with n of 0 or 1 giving 0.
int32_t SEEDED::below(int32_t n) { return n <= 1 ? 0 : static_cast<int32_t>(next() % static_cast<uint64_t>(n)); }

void assignLayersByOrder(std::array<CARD, FIELD_SLOTS>& cards, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        // A card lies one layer above the highest earlier card it overlaps, capped at LAYER_TOP.
        // Overlapping cards on layers 0 and 1 put it on layer 2; no overlap puts it on 0.
        int32_t layer = 0;
        for (int32_t j = 0; j < i; ++j)
            if (cardsOverlap(cards[i], cards[j])) layer = std::max(layer, cards[j].zLayer + 1);
        cards[i].zLayer = std::min(layer, LAYER_TOP);
    }
}

std::vector<int32_t> buriedDepths(const std::array<CARD, FIELD_SLOTS>& cards, int32_t count) {
    std::vector<int32_t> depth(count, 0);
    for (int32_t i = 0; i < count; ++i) {
        // Walks from card i through every card that overlaps it on a higher layer, and on from
        // each of those. Depth is the number of distinct cards reached, so a card under one card
        // that is itself under another has depth 2.
        std::vector<char> seen(count, 0);
        std::vector<int32_t> stack{i};
        while (!stack.empty()) {
            const int32_t c = stack.back();
            stack.pop_back();
            for (int32_t j = 0; j < count; ++j)
                if (!seen[j] && j != c && cards[j].zLayer > cards[c].zLayer && cardsOverlap(cards[c], cards[j])) {
                    seen[j] = 1;
                    stack.push_back(j);
                }
        }
        for (char s : seen) depth[i] += s;
    }
    return depth;
}

namespace {

BUILT_LEVEL buildTutorial() {
    BUILT_LEVEL level;
    level.shapeName = "welcome pyramid";
    // Six rows widening towards the player: 51 cards, the front row of eleven open.
    SPOTS spots = pyramidRows({6, 7, 8, 9, 10, 11}, 80, 52);
    std::array<CARD, FIELD_SLOTS> laid;
    fitIntoArea(spots, laid);
    const int32_t count = static_cast<int32_t>(spots.size());
    assignLayersByOrder(laid, count);
    // Laying order index of the roles: rows start at 0, 6, 13, 21, 30, 40.
    // The first pair the player is shown: two open front-row cards side by side,
    // with a pin between them in the row behind that only they cover.
    const int32_t frontRow = 40, secondRow = 30;
    // Second-row card 3 is laying index 33, and the first pair are laying indices 43 and 44.
    const int32_t firstA = frontRow + 3, firstB = frontRow + 4;  // cover second-row card 3
    const int32_t pinUnderPair = secondRow + 3;
    const int32_t pinPartner = frontRow + 8;
    const int32_t stockMatch = frontRow + 0;
    // Slot numbers the tutorial's hints point at; the others fill the gaps in laying order.
    std::array<int32_t, FIELD_SLOTS> slotOf;
    // Role cards get their fixed slots. Every other card, in laying order, takes the lowest slot
    // still free: laying index 0 gets slot 0, and slot 10 is skipped.
    slotOf.fill(-1);
    slotOf[firstA] = 31;
    slotOf[firstB] = 49;
    slotOf[pinUnderPair] = 34;
    slotOf[pinPartner] = 28;
    slotOf[stockMatch] = 10;
    std::vector<char> taken(FIELD_SLOTS, 0);
    for (int32_t s : {31, 49, 34, 28, 10}) taken[s] = 1;
    int32_t next = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (slotOf[i] >= 0) continue;
        while (taken[next]) ++next;
        slotOf[i] = next;
        taken[next] = 1;
    }
    // Cards are stored by slot, not by laying order, with id -1 until setId below gives the role
    // cards their fixed values.
    for (auto& c : level.cards) c = CARD();
    for (int32_t i = 0; i < count; ++i) {
        CARD c = laid[i];
        c.slot = slotOf[i];
        c.id = -1;
        level.cards[slotOf[i]] = c;
    }
    // Fixed values: the first pair two sevens, the buried pin and its partner two
    // jacks, and the card for the first pile match a king (the second card the
    // tutorial puts into the stock is a king).
    level.cards[31].setId(5);
    level.cards[49].setId(31);
    level.cards[34].setId(22);
    level.cards[28].setId(48);
    level.cards[10].setId(24);
    // The buried pin and its partner are the first two of the ten pins.
    level.cards[34].isSpecial = true;
    level.cards[28].isSpecial = true;
    // Eight more pins: the rest of the front row's neighbours and a few further back,
    // nothing deep: the tutorial should end in a strike or a spare.
    const int32_t morePins[] = {frontRow + 1, frontRow + 6, frontRow + 10, secondRow + 0, secondRow + 6,
                                secondRow + 8, 21 + 2, 21 + 5};
    // Laying indices go through slotOf to find their slots; together with the two pins above, this
    // makes ten pins.
    for (int32_t i : morePins) level.cards[slotOf[i]].isSpecial = true;
    level.cardCount = count;
    level.root.levelNumber = 0;
    level.root.numberOfTurnovers = 1;
    level.root.numberOfCardsInStockPile = 52;
    level.root.numberOfReservePiles = 2;
    level.root.numberOfBonusCards = 2;
    return level;
}

}  // namespace

namespace {

// The layout without pins, and the pack's stock terms.
BUILT_LEVEL layLevel(int32_t levelIndex) {
    // Pack and frame come from the index, so level 57 is pack 5, frame 7.
    const int32_t pack = levelIndex / 10, frame = levelIndex % 10;
    // The seed depends only on the level index, so laying a level again gives the same design and
    // wobble.
    SEEDED rnd(0x50494E56414C45ull + static_cast<uint64_t>(levelIndex) * 7919u);
    DESIGN design = designFor(pack, frame, rnd);
    BUILT_LEVEL level;
    level.shapeName = design.name;
    if (!fitIntoArea(design.spots, level.cards)) level.shapeName += " (did not fit)";
    // Spots beyond FIELD_SLOTS were never placed, so the count is capped.
    int32_t count = static_cast<int32_t>(std::min<size_t>(design.spots.size(), FIELD_SLOTS));
    pruneHidden(level.cards, count);
    for (int32_t i = 0; i < count; ++i) level.cards[i].id = -1;
    const PACK_TERMS terms = termsFor(pack, frame);
    level.cardCount = count;
    level.root.levelNumber = levelIndex;
    level.root.numberOfTurnovers = 1;
    level.root.numberOfCardsInStockPile = terms.stock;
    level.root.numberOfReservePiles = terms.piles;
    level.root.numberOfBonusCards = terms.bonus;
    return level;
}

BUILT_LEVEL withTuning(const BUILT_LEVEL& laid, int32_t levelIndex, const TUNING& tuning) {
    BUILT_LEVEL level = laid;
    // The pins get a seed of their own, so their choice does not depend on how many draws the
    // layout made.
    SEEDED rnd(0x70696E73ull + static_cast<uint64_t>(levelIndex) * 104729u);
    choosePins(level.cards, level.cardCount, tuning.burial, rnd);
    // The stock is kept within 24..96; for example, a stock of 36 with a change of -16 gives 24.
    level.root.numberOfCardsInStockPile = std::clamp(level.root.numberOfCardsInStockPile + tuning.stockChange, 24, 96);
    return level;
}

}  // namespace

float targetStrikeRate(int32_t levelIndex) {
    if (levelIndex == 0) return 0.7f;
    // From about two strikes in three at the start down to about one in three in
    // the last pack; within a pack the frames get a little harder towards the tenth.
    const int32_t pack = levelIndex / 10, frame = levelIndex % 10;
    // Pack 0, frame 0 gives 0.72; pack 11, frame 9 gives 0.68 - 0.308 + 0.04 - 0.081 = 0.331.
    return 0.68f - 0.028f * pack + 0.04f - 0.009f * frame;
}

float measureStrikeRate(const BUILT_LEVEL& level, int32_t levelIndex, const std::string& scratchPath, int32_t runs) {
    // The level is written to a file and read back before it is played; a failed write returns -1.
    if (!writeLevel(scratchPath, levelIndex, level.cards, level.root)) return -1;
    pugi::xml_document document;
    loadLevelDocument(scratchPath, document);
    int32_t strikes = 0;
    // Each run uses its own seed, 77 + 7919 r, with one turnover. The rate is strikes over runs,
    // so runs must be above 0.
    for (int32_t r = 0; r < runs; ++r)
        if (playFrame(document, 77u + 7919u * r, 1).result == 4) ++strikes;
    return static_cast<float>(strikes) / runs;
}

TUNING tuneLevel(int32_t levelIndex, const std::string& scratchPath, float* measured) {
    TUNING tuning;
    // Level 0 is the fixed tutorial and keeps the default tuning.
    if (levelIndex == 0) return tuning;
    const BUILT_LEVEL laid = layLevel(levelIndex);
    const float target = targetStrikeRate(levelIndex);
    constexpr int32_t RUNS = 64;
    auto rateWith = [&](const TUNING& t) {
        return measureStrikeRate(withTuning(laid, levelIndex, t), levelIndex, scratchPath, RUNS);
    };
    // The stock first, when even the most open or the deepest pins miss the target by far.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // Burial 0 puts the pins on the most open cards, the easiest case, and burial 1 spreads
        // them to the deepest, the hardest. The stock grows by 8 while even the easiest case
        // misses the target by more than 0.08, and shrinks by 8 while even the hardest beats it by
        // more, for at most four rounds.
        TUNING open = tuning, deep = tuning;
        open.burial = 0;
        deep.burial = 1;
        if (rateWith(open) < target - 0.08f)
            tuning.stockChange += 8;
        else if (rateWith(deep) > target + 0.08f)
            tuning.stockChange -= 8;
        else
            break;
    }
    // Then how deep the pins lie: deeper pins, fewer strikes.
    float low = 0, high = 1;
    // This is a bisection: a rate above the target means pins can lie deeper, so low rises. Seven
    // halvings leave an interval 1/128 wide, and its middle is rounded to three decimals.
    for (int step = 0; step < 7; ++step) {
        tuning.burial = (low + high) / 2;
        if (rateWith(tuning) > target)
            low = tuning.burial;
        else
            high = tuning.burial;
    }
    tuning.burial = std::round((low + high) / 2 * 1000) / 1000;
    // Each rateWith plays RUNS frames, so this final measure costs 64 more plays.
    if (measured) *measured = rateWith(tuning);
    return tuning;
}

BUILT_LEVEL buildLevel(int32_t levelIndex, const TUNING& tuning) {
    // Other levels repeat layLevel and withTuning, so with the tuning tuneLevel returned they
    // reproduce the level it measured.
    if (levelIndex == 0) return buildTutorial();
    return withTuning(layLevel(levelIndex), levelIndex, tuning);
}

int32_t writeBuiltLevel(const BUILT_LEVEL& level, int32_t levelIndex, const std::string& folder) {
    // Writes Level_<index>.xml into folder and returns writeLevel's result.
    return writeLevel(folder + "/Level_" + std::to_string(levelIndex) + ".xml", levelIndex, level.cards, level.root);
}

}  // namespace levelgen
