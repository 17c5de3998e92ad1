/*
 * Arranges the cards of an EDITOR_FIELD. Three free functions take the first cards on the table in
 * slot order, set their positions and reset their angle to 0. LINE_OF_CARDS is a small state
 * machine, NONE to DRAWING to FINISHED, over cards it places itself, keeping their slot numbers in
 * cards[0..count). start must succeed before follow, lengthen, shorten and turn do anything, and
 * shiftLayer acts only on a finished line. layOut spreads the cards evenly from start to end and
 * setAngles fans them; both recompute every card in the line from scratch.
 */
#include "game/editor/EDITOR_SHAPES.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/CORE/TC_LOG.h"
#include "game/editor/EDITOR_FIELD.h"

using TVK::fLog;

namespace {
// This is pi / 180, for degrees to radians.
constexpr float DEGREES_TO_RADIANS = 0.017453292f;

// The first `limit` cards on the table, in slot order.
std::vector<int32_t> firstOnTable(const EDITOR_FIELD& field, int32_t limit) {
    // Stops at the limit or at the last slot, so with fewer cards on the table the list is shorter
    // and only those cards move.
    std::vector<int32_t> slots;
    for (int32_t s = 0; s < FIELD_SLOTS && static_cast<int32_t>(slots.size()) < limit; ++s)
        if (field.cards[s].onTable == 1) slots.push_back(s);
    return slots;
}

void moveTo(EDITOR_FIELD& field, int32_t slot, float x, float y) {
    CARD& card = field.cards[slot];
    card.x = x;
    card.y = y;
    card.angle = 0;
}
}  // namespace

void circleOfCards(EDITOR_FIELD& field) {
    const std::vector<int32_t> slots = firstOnTable(field, 14);
    for (size_t j = 0; j < slots.size(); ++j) {
        // The step is fixed at 1/14 of a turn, so fewer than 14 cards make a partial arc rather
        // than a spread-out circle. For example, j = 0 lands at (762, 384), and positions are
        // rounded to whole pixels.
        const double turn = 2.0 * 3.14159265358979 * static_cast<double>(j) / 14.0;
        moveTo(field, slots[j], 512.0f + static_cast<float>(std::round(250.0 * std::cos(turn))),
               384.0f + static_cast<float>(std::round(250.0 * std::sin(turn))));
    }
    field.unsaved = true;
}

void linesOfCards(EDITOR_FIELD& field) {
    const float w = field.faceWidth, h = field.faceHeight;
    const std::vector<int32_t> slots = firstOnTable(field, 48);
    for (size_t i = 0; i < slots.size(); ++i)
        moveTo(field, slots[i], 100.0f + (w + 2) * static_cast<float>(i % 12), 150.0f + (h + 30) * static_cast<float>(i / 12));
    field.unsaved = true;
}

void squareOfCards(EDITOR_FIELD& field) {
    const float w = field.faceWidth, h = field.faceHeight;
    // The frame is 12 columns by 5 rows, 30 cards in all. Cards 0-4 climb the left side at x 100
    // from y 550 up to top. Cards 5-14 run right along the top. Cards 15-19 go down the right side
    // to 550. Cards 20-29 run back left along y 550.
    const float top = 550.0f - 4 * (h + 2);
    const float right = w + 102 + 10 * (w + 2);
    const std::vector<int32_t> slots = firstOnTable(field, 30);
    for (size_t n = 0; n < slots.size(); ++n) {
        const float i = static_cast<float>(n);
        float x, y;
        if (n < 5) {
            x = 100;
            y = 550 - (h + 2) * i;
        } else if (n < 15) {
            y = top;
            x = w + 102 + (w + 2) * (i - 5);
        } else if (n < 20) {
            x = right;
            y = top + (h + 2) * (i - 15);
        } else {
            y = 550;
            x = w + 102 + 9 * (w + 2) - (w + 2) * (i - 20);
        }
        moveTo(field, slots[n], x, y);
    }
    field.unsaved = true;
}

// ---- line of cards -------------------------------------------------------------------------------

bool LINE_OF_CARDS::start(EDITOR_FIELD& field, float x, float y) {
    // Example: if the highest card on the table is at layer 4, baseLayer is 5 and the nine cards
    // take layers 5 to 13, each capped at LAYER_TOP. With no cards on the table, highest stays -10
    // and baseLayer clamps to 0. The cards all start at the press point until follow spreads them
    // out.
    state = NONE;
    count = 0;
    angle = 0;
    startX = endX = middleX = x;
    startY = endY = middleY = y;
    int32_t highest = -10;
    bool any = false;
    for (const CARD& card : field.cards) {
        if (card.onTable != 1) continue;
        highest = any ? std::max(highest, card.zLayer) : card.zLayer;
        any = true;
    }
    baseLayer = std::clamp(highest + 1, 0, LAYER_TOP);
    for (int32_t k = 0; k < FIRST_COUNT; ++k) {
        const int32_t layer = field.filtered() ? field.layerFilter : std::min(baseLayer + k, LAYER_TOP);
        const int32_t slot = field.placeCard(layer, x, y, 0, -1, false);
        // When the slots run out, the line keeps the cards it already placed. It fails only if
        // none could be placed.
        if (slot < 0) {
            fLog("editor: all 300 card slots are in use; the line of cards has " + std::to_string(count) + " cards");
            break;
        }
        cards[count++] = slot;
    }
    if (count == 0) return false;
    state = DRAWING;
    return true;
}

// The middle point is recomputed and kept for the caller. Example: with 9 cards, card 4 has t =
// 0.5 and sits halfway between start and end; a single card stays at the start.
void LINE_OF_CARDS::layOut(EDITOR_FIELD& field) {
    middleX = (startX + endX) / 2;
    middleY = (startY + endY) / 2;
    for (int32_t i = 0; i < count; ++i) {
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        CARD& card = field.cards[cards[i]];
        card.x = startX + t * (endX - startX);
        card.y = startY + t * (endY - startY);
    }
}

void LINE_OF_CARDS::setAngles(EDITOR_FIELD& field) {
    for (int32_t i = 0; i < count; ++i) {
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        // The first card gets angle 0 and the last gets the whole fan angle.
        field.cards[cards[i]].angle = t * angle;
    }
}

void LINE_OF_CARDS::follow(EDITOR_FIELD& field, float x, float y) {
    if (state != DRAWING) return;
    // The level is marked unsaved only when the end point actually moves.
    if (x != endX || y != endY) field.unsaved = true;
    endX = x;
    endY = y;
    layOut(field);
}

void LINE_OF_CARDS::lengthen(EDITOR_FIELD& field) {
    if (!active()) return;
    // A new card continues the upward layering at baseLayer + count. It is placed at (0, 0), and
    // layOut then moves it to the end. At CAPACITY no card is added, but the line is still laid
    // out again.
    if (count < CAPACITY) {
        const int32_t layer = field.filtered() ? field.layerFilter : std::min(baseLayer + count, LAYER_TOP);
        const int32_t slot = field.placeCard(layer, 0, 0, 0, -1, false);
        if (slot >= 0) cards[count++] = slot;
        else fLog("editor: all 300 card slots are in use; the line of cards stays at " + std::to_string(count));
    }
    layOut(field);
    setAngles(field);
}

void LINE_OF_CARDS::shorten(EDITOR_FIELD& field) {
    if (!active()) return;
    // The last-placed card is removed from the field, and the line never drops below LEAST_COUNT
    // cards.
    if (count > LEAST_COUNT) field.removeCard(cards[--count]);
    layOut(field);
    setAngles(field);
}

void LINE_OF_CARDS::turn(EDITOR_FIELD& field, float degrees) {
    if (!active()) return;
    // Turns add up, and the whole fan is then recomputed from the total.
    angle += degrees * DEGREES_TO_RADIANS;
    setAngles(field);
    field.unsaved = true;
}

void LINE_OF_CARDS::shiftLayer(EDITOR_FIELD& field, int32_t delta) {
    // Every card takes the first card's layer plus delta, clamped, which flattens the rising
    // layers into one.
    if (state != FINISHED || count == 0) return;
    const int32_t layer = std::clamp(field.cards[cards[0]].zLayer + delta, LAYER_BOTTOM, LAYER_TOP);
    for (int32_t i = 0; i < count; ++i) field.cards[cards[i]].zLayer = layer;
    field.unsaved = true;
}
