#pragma once
// Where a level's field cards may lie. The head-up panels fill the strip at the
// top, the stock and its reserve piles the row at y 698, and the pause and shop
// buttons stand in the two lower corners; a card must stay clear of all of them
// so that every card can be seen and clicked. The right edge also stays left of
// the x beyond which clicks are ignored while a card is selected.
#include <array>
#include <cmath>

#include "game/level/CARD_FIELD.h"

namespace levelgen {

constexpr float AREA_LEFT = 16.0f;
constexpr float AREA_RIGHT = 984.0f;
constexpr float AREA_TOP = 124.0f;
constexpr float AREA_BOTTOM = 628.0f;
// Below this line the pause button (left) and the shop button (right) stand.
constexpr float CORNER_BAND_TOP = 572.0f;
constexpr float CORNER_BAND_LEFT = 108.0f;
constexpr float CORNER_BAND_RIGHT = 912.0f;

// Corners of the drawn 75 x 116 card turned by angle (radians, clockwise on screen).
inline void drawnCorners(float x, float y, float angle, float cx[4], float cy[4]) {
    const float hw = CARD_WIDTH / 2, hh = CARD_HEIGHT / 2;
    const float c = std::cos(angle), s = std::sin(angle);
    const float px[4] = {-hw, hw, hw, -hw}, py[4] = {-hh, -hh, hh, hh};
    for (int k = 0; k < 4; ++k) {
        cx[k] = x + px[k] * c - py[k] * s;
        cy[k] = y + px[k] * s + py[k] * c;
    }
}

inline bool insidePlayArea(float x, float y, float angle) {
    float cx[4], cy[4];
    drawnCorners(x, y, angle, cx, cy);
    float left = cx[0], right = cx[0], top = cy[0], bottom = cy[0];
    for (int k = 1; k < 4; ++k) {
        left = std::min(left, cx[k]);
        right = std::max(right, cx[k]);
        top = std::min(top, cy[k]);
        bottom = std::max(bottom, cy[k]);
    }
    if (left < AREA_LEFT || right > AREA_RIGHT || top < AREA_TOP || bottom > AREA_BOTTOM) return false;
    if (bottom > CORNER_BAND_TOP && (left < CORNER_BAND_LEFT || right > CORNER_BAND_RIGHT)) return false;
    return true;
}

// Share of the card's drawn face that no card on a higher layer hides, sampled
// on a grid (cards on one layer never overlap in a well-formed level).
inline float visibleShare(const std::array<CARD, FIELD_SLOTS>& cards, int slot, float CARD::*xField = &CARD::x,
                          float CARD::*yField = &CARD::y) {
    const CARD& card = cards[slot];
    const float c = std::cos(card.angle), s = std::sin(card.angle);
    // Only cards above it whose centres are within two half-diagonals can hide any of it.
    int32_t above[FIELD_SLOTS];
    int32_t aboveCount = 0;
    constexpr float REACH = 140.0f;
    for (int k = 0; k < FIELD_SLOTS; ++k) {
        const CARD& other = cards[k];
        if (k == slot || other.onTable != 1 || other.zLayer <= card.zLayer) continue;
        const float dx = other.*xField - card.*xField, dy = other.*yField - card.*yField;
        if (dx * dx + dy * dy < REACH * REACH) above[aboveCount++] = k;
    }
    constexpr int NX = 12, NY = 18;
    int seen = 0;
    for (int i = 0; i < NX; ++i) {
        for (int j = 0; j < NY; ++j) {
            const float u = ((i + 0.5f) / NX - 0.5f) * CARD_WIDTH;
            const float v = ((j + 0.5f) / NY - 0.5f) * CARD_HEIGHT;
            const float px = card.*xField + u * c - v * s;
            const float py = card.*yField + u * s + v * c;
            bool hidden = false;
            for (int32_t n = 0; n < aboveCount && !hidden; ++n) {
                const CARD& other = cards[above[n]];
                hidden = pointInTurnedRect(px, py, other.*xField, other.*yField, CARD_WIDTH, CARD_HEIGHT, other.angle);
            }
            if (!hidden) ++seen;
        }
    }
    return static_cast<float>(seen) / (NX * NY);
}

}  // namespace levelgen
