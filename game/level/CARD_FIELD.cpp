/*
 * Holds the card table, the stock with its piles, and the card animations. CARD_FIELD keeps a
 * fixed array of slots whose over and under lists record which cards cover which; uncover and
 * coveringLoop read those lists, and cardAt picks the topmost card under the mouse. CARD_STOCK
 * deals stock entries one per pile onto the front of each pile, where index 0 is the top, and
 * gatherPiles folds the piles back into a fresh stock. dealRound can hand each dealt card to
 * CARD_FLIGHTS, which moves cards in a fixed set of entries until updateFlights reaches the end of
 * each flight.
 */
#include "game/level/CARD_FIELD.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {
// Pi divided by 180, so 90 degrees becomes about 1.5708 radians.
constexpr float DEGREES_TO_RADIANS = 0.017453292f;
constexpr float TWO_PI = 6.2831853f;

// This is the z part of the 2D cross product; zero means the two vectors are parallel.
float cross(float ax, float ay, float bx, float by) { return ax * by - ay * bx; }

// Proper crossing of segment p-q with segment a-b, both parameters in [0, 1].
bool segmentsCross(float px, float py, float qx, float qy, float ax, float ay, float bx, float by) {
    // Solves p + t·r = a + u·s. Parallel or collinear segments give a zero denominator and are
    // reported as not crossing.
    const float rx = qx - px, ry = qy - py;
    const float sx = bx - ax, sy = by - ay;
    const float denom = cross(rx, ry, sx, sy);
    if (denom == 0.0f) return false;
    const float t = cross(ax - px, ay - py, sx, sy) / denom;
    const float u = cross(ax - px, ay - py, rx, ry) / denom;
    return t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f;
}

// Corners come out in order around the rectangle, turned by angle about the centre, so corners k
// and k + 1 (mod 4) always form an edge. pointInTurnedRect relies on this order.
void turnedCorners(float cx, float cy, float width, float height, float angle, float (&xs)[4], float (&ys)[4]) {
    const float c = std::cos(angle), s = std::sin(angle);
    const float hw = width * 0.5f, hh = height * 0.5f;
    const float ox[4] = {-hw, hw, hw, -hw};
    const float oy[4] = {-hh, -hh, hh, hh};
    for (int k = 0; k < 4; ++k) {
        xs[k] = cx + ox[k] * c - oy[k] * s;
        ys[k] = cy + ox[k] * s + oy[k] * c;
    }
}

// For a positive v this is the fractional part, e.g. 2.75 gives 0.75. Because trunc rounds toward
// zero, a negative v gives a negative result.
float fraction(float v) { return v - std::trunc(v); }
}  // namespace

// Ids 0 to 51 map to values 2 to 14: id 25 gives 25 % 13 + 2 = 14. The joker keeps JOKER_ID as its
// value, and any other id gives -1.
int32_t cardValueOf(int32_t id) {
    if (id >= 0 && id <= 51) return id % 13 + 2;
    if (id == JOKER_ID) return JOKER_ID;
    return -1;
}

// The value -1 never matches, not even itself. The joker matches any valid value: (JOKER_ID, 7) is
// true, and (5, -1) is false.
bool valuesMatch(int32_t valueA, int32_t valueB) {
    if (valueA == -1 || valueB == -1) return false;
    return valueA == valueB || valueA == JOKER_ID || valueB == JOKER_ID;
}

// ---- CARD -------------------------------------------------------------------

void CARD::setId(int32_t newId) {
    // Id 27 gives suit 27 / 13 + 1 = 3 and value 27 % 13 + 2 = 3. Any other id, such as -1,
    // changes only id and leaves suit and value as they were.
    id = newId;
    if (newId >= 0 && newId <= 51) {
        suit = newId / 13 + 1;
        value = newId % 13 + 2;
    } else if (newId == JOKER_ID) {
        suit = -1;
        value = JOKER_ID;
    }
}

// Parks the card off screen at (-100, -100), with an upright angle and a white colour that keeps
// the card's alpha.
void CARD::placeOnTable() {
    onTable = 1;
    zLayer = 0;
    colour = {255, 255, 255, alpha()};
    x = y = -100;
    angle = 0;
}

// A ghost card moves at once. Any other card only gets its layout position, while its drawn x and
// y stay where they were.
void CARD::setLayout(int32_t layer, float px, float py, float angleDegrees) {
    zLayer = layer;
    if (ghost) {
        x = px;
        y = py;
    } else {
        layoutX = px;
        layoutY = py;
    }
    angle = angleDegrees * DEGREES_TO_RADIANS;
}

// Empties both link lists and releases their storage. Position and angle are left as they were; id
// -1 and faceDown mark the slot as unused.
void CARD::reset() {
    zLayer = 0;
    onTable = 0;
    colour = {255, 255, 255, alpha()};
    id = -1;
    over.clear();
    over.shrink_to_fit();
    under.clear();
    under.shrink_to_fit();
    faceDown = true;
    isSpecial = false;
}

// Removes only the first occurrence of otherSlot; any duplicate entries stay.
void CARD::removeFromOver(int32_t otherSlot) {
    auto it = std::find(over.begin(), over.end(), otherSlot);
    if (it != over.end()) over.erase(it);
}

// Counts how many rectangle edges the segment from the point to the fixed point (1, 8) crosses. An
// odd count is taken as inside.
bool pointInTurnedRect(float px, float py, float cx, float cy, float width, float height, float angle) {
    float xs[4], ys[4];
    turnedCorners(cx, cy, width, height, angle, xs, ys);
    int crossings = 0;
    for (int k = 0; k < 4; ++k) {
        const int n = (k + 1) % 4;
        if (segmentsCross(px, py, 1.0f, 8.0f, xs[k], ys[k], xs[n], ys[n])) ++crossings;
    }
    return (crossings % 2) == 1;
}

// Both cards are tested as 66 by 99 rectangles. A card never overlaps itself. After the corner
// tests, the centre tests catch cards laid crosswise over the same centre, where no corner lies
// inside the other card.
bool cardsOverlap(const CARD& a, const CARD& b) {
    if (&a == &b) return false;
    constexpr float W = 66.0f, H = 99.0f;
    float ax[4], ay[4], bx[4], by[4];
    turnedCorners(a.x, a.y, W, H, a.angle, ax, ay);
    turnedCorners(b.x, b.y, W, H, b.angle, bx, by);
    for (int k = 0; k < 4; ++k)
        if (pointInTurnedRect(ax[k], ay[k], b.x, b.y, W, H, b.angle)) return true;
    for (int k = 0; k < 4; ++k)
        if (pointInTurnedRect(bx[k], by[k], a.x, a.y, W, H, a.angle)) return true;
    if (pointInTurnedRect(a.x, a.y, b.x, b.y, W, H, b.angle)) return true;
    return pointInTurnedRect(b.x, b.y, a.x, a.y, W, H, a.angle);
}

// ---- CARD_FIELD -------------------------------------------------------------

CARD_FIELD::CARD_FIELD() {
    // Each slot is built with its own index, and its layer bounds are set to -100 and 100.
    for (int32_t s = 0; s < FIELD_SLOTS; ++s) {
        cards[s] = CARD(s);
        cards[s].zMax = 100;
        cards[s].zMin = -100;
    }
}

// Only cards on the table are reset, and the selection is dropped.
void CARD_FIELD::clearField() {
    for (CARD& card : cards)
        if (card.onTable == 1) card.reset();
    selectedCard = -1;
}

// Counts entries of the over list that name a card still on the table. A bad slot gives 0,
// out-of-range entries are skipped, and a duplicate entry counts twice.
int32_t CARD_FIELD::coveringCount(int32_t slot) const {
    if (slot < 0 || slot >= FIELD_SLOTS) return 0;
    int32_t count = 0;
    for (int32_t other : cards[slot].over)
        if (other >= 0 && other < FIELD_SLOTS && cards[other].onTable == 1) ++count;
    return count;
}

// Returns the slots of the first covering cycle found, starting from the card that closes it; an
// empty result means there is none. If A's over list holds B and B's holds A, the result is {A,
// B}.
std::vector<int32_t> CARD_FIELD::coveringLoop() const {
    // Depth-first search over "is covered by" (a card to the cards of its over
    // list), without recursion: a path of up to 300 cards.
    enum : uint8_t { UNSEEN, ON_PATH, DONE };
    std::array<uint8_t, FIELD_SLOTS> state{};
    const auto onTable = [this](int32_t s) { return s >= 0 && s < FIELD_SLOTS && cards[s].onTable == 1; };
    for (int32_t start = 0; start < FIELD_SLOTS; ++start) {
        if (!onTable(start) || state[start] != UNSEEN) continue;
        // Each path entry is a slot paired with the index of the next over entry to try from it.
        std::vector<std::pair<int32_t, size_t>> path{{start, 0}};
        state[start] = ON_PATH;
        while (!path.empty()) {
            // The binding is used only before push_back, which may move the path's storage.
            auto& [slot, next] = path.back();
            const std::vector<int32_t>& over = cards[slot].over;
            if (next >= over.size()) {
                state[slot] = DONE;
                path.pop_back();
                continue;
            }
            const int32_t other = over[next++];
            if (!onTable(other) || state[other] == DONE) continue;
            // Reaching a card already on the path closes a cycle, which runs from that card's
            // place on the path to the path's end.
            if (state[other] == ON_PATH) {
                std::vector<int32_t> loop;
                size_t from = 0;
                while (path[from].first != other) ++from;
                for (size_t i = from; i < path.size(); ++i) loop.push_back(path[i].first);
                return loop;
            }
            state[other] = ON_PATH;
            path.push_back({other, 0});
        }
    }
    return {};
}

// Each card under slot drops slot from its over list. Once no card on the table covers it, the
// card is turned face up. Only cards that were face down before come back, and slot's own under
// list is left unchanged.
std::vector<int32_t> CARD_FIELD::uncover(int32_t slot) {
    std::vector<int32_t> turned;
    if (slot < 0 || slot >= FIELD_SLOTS) return turned;
    for (int32_t u : cards[slot].under) {
        if (u < 0 || u >= FIELD_SLOTS) continue;
        cards[u].removeFromOver(slot);
        if (coveringCount(u) == 0 && cards[u].faceDown) {
            cards[u].faceDown = false;
            turned.push_back(u);
        } else if (coveringCount(u) == 0) {
            cards[u].faceDown = false;
        }
    }
    return turned;
}

// Works through slots 0 to min(maximumCardID, FIELD_SLOTS - 1), looking at face-down cards on the
// table. The first 52 draws are distinct; after that, values may repeat. A card that already has
// an id still uses up a draw and marks that value as used. A card with an empty over list is
// turned face up.
void CARD_FIELD::dealFieldValues(bool tutorial) {
    std::array<bool, 52> used{};
    int32_t drawn = 0;
    const int32_t last = std::min(maximumCardID, FIELD_SLOTS - 1);
    for (int32_t s = 0; s <= last; ++s) {
        CARD& card = cards[s];
        if (card.onTable != 1 || !card.faceDown) continue;
        int32_t r = std::rand() % 52;
        if (drawn < 52)
            while (used[r]) r = std::rand() % 52;
        if (card.id == -1) card.setId(r);
        if (card.over.empty()) card.faceDown = false;
        used[r] = true;
        ++drawn;
    }
    if (!tutorial) return;

    // The tutorial must open with a visible pair: swap a hidden card's value onto a
    // face-up card when no face-up pair exists.
    std::array<int32_t, 15> faceUpByValue;
    // Indexed by card value 2 to 14, this array holds one face-up slot per value.
    faceUpByValue.fill(-1);
    for (int32_t s = 0; s <= last; ++s) {
        const CARD& card = cards[s];
        if (card.onTable != 1 || card.faceDown || card.value < 2 || card.value > 14) continue;
        // Two face-up cards with the same value already form a pair, so nothing changes.
        if (faceUpByValue[card.value] != -1) return;
        faceUpByValue[card.value] = s;
    }
    // Takes the lowest face-up value v that also has a hidden card, and swaps ids between that
    // hidden card and the nearest other face-up value. With face-up 5 and 9 and a hidden 5, the 9
    // becomes a 5 and the hidden card becomes the 9, leaving two face-up 5s. At most one swap is
    // made.
    for (int32_t v = 2; v <= 14; ++v) {
        if (faceUpByValue[v] == -1) continue;
        int32_t hidden = -1;
        for (int32_t s = 0; s <= last && hidden == -1; ++s)
            if (cards[s].onTable == 1 && cards[s].faceDown && cards[s].id != -1 && cards[s].value == v) hidden = s;
        if (hidden == -1) continue;
        int32_t partner = -1;
        for (int32_t w = v + 1; w <= 14 && partner == -1; ++w) partner = faceUpByValue[w];
        // With no higher face-up card, a lower one takes its place so the pair still forms.
        for (int32_t w = v - 1; w >= 2 && partner == -1; --w) partner = faceUpByValue[w];
        // No partner exists when only one face-up value is present, and then the deal stays as it
        // is.
        if (partner == -1) return;
        const int32_t hiddenId = cards[hidden].id;
        cards[hidden].setId(cards[partner].id);
        cards[partner].setId(hiddenId);
        return;
    }
}

// Picks the card on the highest layer within LAYER_BOTTOM to LAYER_TOP. An unturned card is hit
// strictly inside ±37.5 by ±58 around its centre; a turned card uses its turned rectangle.
int32_t CARD_FIELD::cardAt(float mouseX, float mouseY) const {
    int32_t best = -1;
    int32_t bestLayer = LAYER_BOTTOM - 1;
    for (int32_t s = 0; s < FIELD_SLOTS; ++s) {
        const CARD& card = cards[s];
        if (card.onTable != 1 || card.zLayer < LAYER_BOTTOM || card.zLayer > LAYER_TOP) continue;
        if (card.zLayer <= bestLayer) continue;  // same layer: the lower slot already won
        bool inside;
        if (card.angle == 0.0f)
            inside = card.x - 37.5f < mouseX && mouseX < card.x + 37.5f && card.y - 58.0f < mouseY &&
                     mouseY < card.y + 58.0f;
        else
            inside = pointInTurnedRect(mouseX, mouseY, card.x, card.y, CARD_WIDTH, CARD_HEIGHT, card.angle);
        if (inside) {
            best = s;
            bestLayer = card.zLayer;
        }
    }
    return best;
}

// Counts every slot marked on the table.
void CARD_FIELD::recountCardsLeft() {
    cardsLeft = 0;
    for (const CARD& card : cards)
        if (card.onTable == 1) ++cardsLeft;
}

// ---- CARD_STOCK -------------------------------------------------------------

CARD_STOCK::CARD_STOCK() {
    // Places start at x = 500 + 85·k and y = 698, and each place keeps its pile index. layoutRow
    // later moves them.
    for (int32_t k = 0; k < PILE_LIMIT; ++k) {
        pilePlaces[k] = CARD(k);
        pilePlaces[k].x = pilePlaces[k].homeX = 400.0f + 100.0f + k * (75.0f + 10.0f);
        pilePlaces[k].y = pilePlaces[k].homeY = 698.0f;
        pilePlaces[k].state = 2;
        pilePlaces[k].index = k;
    }
    for (int32_t i = 0; i < STOCK_CAPACITY; ++i) stockRecords[i] = CARD(i);
    stockIds.fill(-1);
    stockCards.fill(nullptr);
    clearPiles();
}

// Empties the contents of every pile but leaves pileCount unchanged.
void CARD_STOCK::clearPiles() {
    for (int32_t k = 0; k < PILE_LIMIT; ++k) {
        pileIds[k].fill(-1);
        pileBonus[k].fill(-1);
        pileCards[k].fill(nullptr);
        pileSizes[k] = 0;
        pileBonusSizes[k] = 0;
    }
}

// Both counts are clamped to their limits. With a total of 60, entries 0 to 51 hold each id once
// in random order, and the last 8 are random and may repeat. Unused entries are cleared, the deal
// restarts at 0, and layoutRow recentres the row at the end.
void CARD_STOCK::fillStock(int32_t piles, int32_t total) {
    pileCount = std::clamp(piles, 0, PILE_LIMIT);
    stockTotal = std::clamp(total, 0, STOCK_CAPACITY);
    std::array<bool, 52> used{};
    for (int32_t i = 0; i < stockTotal; ++i) {
        int32_t r = std::rand() % 52;
        if (i < 52) {
            while (used[r]) r = std::rand() % 52;
            used[r] = true;
        }
        stockIds[i] = r;
    }
    for (int32_t i = stockTotal; i < STOCK_CAPACITY; ++i) {
        stockIds[i] = -1;
        stockCards[i] = nullptr;
    }
    clearPiles();
    stockCount = stockTotal;
    dealPosition = 0;
    stockBonus.fill(0);
    for (int32_t i = 0; i < stockTotal; ++i) {
        CARD& record = stockRecords[i];
        record.x = stockX;
        record.y = stockY;
        record.angle = 0;
        record.flying = false;
        record.arrived = false;
        record.isBonus = false;
        record.setId(stockIds[i]);
        record.state = 2;
        record.index = i;
        stockCards[i] = &record;
    }
    layoutRow();
}

// The midpoint between the stock and the last pile's centre always works out to x = 512. For
// example, with cardWidth 75, pileSpacing 100 and 4 piles: total = 415, stockX = 334.5, and the
// piles sit at 434.5 + 85·k, spanning 334.5 to 689.5.
void CARD_STOCK::layoutRow() {
    const float w = static_cast<float>(cardWidth);
    const float total = pileCount * (w + 10.0f) + w;
    stockX = (total + pileSpacing - 10.0f) * -0.5f + (w + 512.0f);
    for (int32_t k = 0; k < PILE_LIMIT; ++k) {
        pilePlaces[k].x = pilePlaces[k].homeX = pileSpacing + stockX + k * (w + 10.0f);
        pilePlaces[k].y = pilePlaces[k].homeY = stockY;
    }
}

// In the tutorial, the first bonus goes somewhere in positions 12 to stockCount - 1, and later
// ones go to position 5 while it is free. All other placements retry random positions until they
// find a free one; the clamp ensures a free position exists.
void CARD_STOCK::placeBonusCards(int32_t count, bool tutorial) {
    stockBonus.fill(0);
    for (int32_t k = 0; k < PILE_LIMIT; ++k) {
        pileBonus[k].fill(-1);
        pileBonusSizes[k] = 0;
    }
    // More bonus cards than stock entries could never all be placed.
    count = std::clamp(count, 0, stockCount);
    bonusTotal = bonusLeft = count;
    for (int32_t b = 0; b < count; ++b) {
        int32_t position;
        if (tutorial && b == 0 && stockCount > 12) {
            position = std::rand() % (stockCount - 12) + 12;
        } else if (tutorial && b > 0 && stockCount > 5 && stockBonus[5] == 0) {
            position = 5;
        } else {
            position = std::rand() % stockCount;
            while (stockBonus[position] == 1) position = std::rand() % stockCount;
        }
        stockBonus[position] = 1;
    }
    // The piles are empty whenever bonus cards are placed; their rows restart with the stock.
    for (int32_t k = 0; k < PILE_LIMIT; ++k) pileBonusSizes[k] = pileSizes[k];
}

// Sends places home, then deals one stock entry to each pile in turn, starting from dealPosition.
// Each new card becomes the pile's top at index 0, and older cards shift down one place. A pile at
// STOCK_CAPACITY is skipped. With flights given, each dealt card starts a kind 5 flight from the
// stock to its pile.
bool CARD_STOCK::dealRound(CARD_FLIGHTS* flights) {
    for (CARD& place : pilePlaces) {
        place.x = place.homeX;
        place.y = place.homeY;
        place.angle = 0;
    }
    if (exhausted()) return false;
    for (int32_t k = 0; k < pileCount && dealPosition < stockCount; ++k) {
        if (pileSizes[k] >= STOCK_CAPACITY) continue;
        const int32_t e = dealPosition++;
        for (int32_t j = pileSizes[k]; j > 0; --j) {
            pileIds[k][j] = pileIds[k][j - 1];
            pileCards[k][j] = pileCards[k][j - 1];
            pileBonus[k][j] = pileBonus[k][j - 1];
        }
        pileIds[k][0] = stockIds[e];
        pileCards[k][0] = stockCards[e];
        pileBonus[k][0] = stockBonus[e];
        ++pileSizes[k];
        ++pileBonusSizes[k];
        if (CARD* record = stockCards[e]) {
            record->x = stockX;
            record->y = stockY;
            record->pile = k;
            record->isBonus = stockBonus[e] == 1;
            if (flights)
                flights->startFlight(record, 5, stockX, stockY, pilePlaces[k].homeX, pilePlaces[k].homeY, 0, 0);
        }
    }
    return !exhausted();
}

// This is the size of the largest of the first pileCount piles, or 0 when there are none.
int32_t CARD_STOCK::largestPile() const {
    int32_t n = 0;
    for (int32_t k = 0; k < pileCount; ++k) n = std::max(n, pileSizes[k]);
    return n;
}

// Reads the piles column by column, bottom first, with all piles aligned at their bottoms. For
// sizes 3 and 1 the new stock is p0[2], p1[0], p0[1], p0[0]. Entries of -1 are skipped, and any
// non-1 bonus mark becomes 0.
void CARD_STOCK::gatherPiles() {
    const int32_t n = largestPile();
    int32_t count = 0;
    for (int32_t column = n - 1; column >= 0; --column) {
        for (int32_t k = 0; k < pileCount; ++k) {
            const int32_t j = column - (n - pileSizes[k]);
            if (j < 0 || j >= pileSizes[k] || pileIds[k][j] == -1) continue;
            if (count >= STOCK_CAPACITY) continue;
            stockIds[count] = pileIds[k][j];
            stockCards[count] = pileCards[k][j];
            stockBonus[count] = pileBonus[k][j] == 1 ? 1 : 0;
            ++count;
        }
    }
    for (int32_t i = count; i < STOCK_CAPACITY; ++i) {
        stockIds[i] = -1;
        stockCards[i] = nullptr;
        stockBonus[i] = 0;
    }
    stockCount = count;
    dealPosition = 0;
    clearPiles();
}

// Shifts the rest of the pile up one place, clears the freed last entry, and sends the pile's
// place back home. An empty or invalid pile is left alone.
void CARD_STOCK::removePileTop(int32_t pile) {
    if (pile < 0 || pile >= PILE_LIMIT || pileSizes[pile] <= 0) return;
    const int32_t size = pileSizes[pile];
    for (int32_t j = 0; j < size - 1; ++j) {
        pileIds[pile][j] = pileIds[pile][j + 1];
        pileCards[pile][j] = pileCards[pile][j + 1];
        pileBonus[pile][j] = pileBonus[pile][j + 1];
    }
    pileIds[pile][size - 1] = -1;
    pileCards[pile][size - 1] = nullptr;
    pileBonus[pile][size - 1] = -1;
    --pileSizes[pile];
    if (pileBonusSizes[pile] > 0) --pileBonusSizes[pile];
    pilePlaces[pile].x = pilePlaces[pile].homeX;
    pilePlaces[pile].y = pilePlaces[pile].homeY;
}

// Each place shows its pile's top id, or -1 when the pile is empty. setId(-1) leaves the old suit
// and value in place.
void CARD_STOCK::refreshPlaces() {
    for (int32_t k = 0; k < pileCount; ++k) {
        CARD& place = pilePlaces[k];
        place.setId(pileSizes[k] > 0 ? pileIds[k][0] : -1);
        place.state = 2;
        place.index = k;
        place.isBonus = pileSizes[k] > 0 && pileBonus[k][0] == 1;
    }
}

// The new pile is padded to the largest pile's size with -1 entries, which gatherPiles skips. This
// keeps its column alignment. At PILE_LIMIT, no pile is added and false comes back.
bool CARD_STOCK::addPile() {
    if (pileCount >= PILE_LIMIT) return false;
    const int32_t k = pileCount;
    const int32_t size = largestPile();
    pileIds[k].fill(-1);
    pileCards[k].fill(nullptr);
    pileBonus[k].fill(-1);
    pileSizes[k] = size;
    pileBonusSizes[k] = size;
    ++pileCount;
    layoutRow();
    return true;
}

// Only the pile index is checked. An empty pile returns the -1 that clearPiles wrote.
int32_t CARD_STOCK::pileTop(int32_t pile) const {
    if (pile < 0 || pile >= PILE_LIMIT) return -1;
    return pileIds[pile][0];
}

bool CARD_STOCK::pileTopIsBonus(int32_t pile) const {
    if (pile < 0 || pile >= PILE_LIMIT) return false;
    return pileBonus[pile][0] == 1;
}

// Changes the top id, and the top card's record too when there is one.
void CARD_STOCK::setPileTop(int32_t pile, int32_t id) {
    if (pile < 0 || pile >= PILE_LIMIT) return;
    pileIds[pile][0] = id;
    if (CARD* record = pileCards[pile][0]) record->setId(id);
}

// Returns 0 for the stock, k for pile k - 1, and -1 for neither. Each hit box is ±37.5 by ±58
// around its centre, with piles 85 apart.
int32_t CARD_STOCK::stockOrPileAt(float mouseX, float mouseY) const {
    if (std::fabs(mouseX - stockX) < 37.5f && std::fabs(mouseY - stockY) < 58.0f) return 0;
    for (int32_t k = 1; k <= pileCount; ++k) {
        const float px = stockX + pileSpacing + (k - 1) * 85.0f;
        if (std::fabs(mouseX - px) < 37.5f && std::fabs(mouseY - stockY) < 58.0f) return k;
    }
    return -1;
}

// ---- CARD_FLIGHTS -----------------------------------------------------------

bool CARD_FLIGHTS::startFlight(CARD* card, int32_t kind, float startX, float startY, float endX, float endY,
                               float startAngle, float endAngle) {
    // Uses the first entry whose kind is 0. When every entry is busy, false comes back and the
    // card does not move. For kind 5, the speed is 800 + 200·pile pixels per second, so 500 pixels
    // to pile 2 takes 500 / 1200 ≈ 0.42 s. Other kinds move at 1100 pixels per second.
    if (!card) return false;
    FLIGHT* entry = nullptr;
    for (FLIGHT& candidate : entries)
        if (candidate.kind == 0) {
            entry = &candidate;
            break;
        }
    if (!entry) return false;
    const float distance = std::sqrt((endX - startX) * (endX - startX) + (endY - startY) * (endY - startY));
    float duration = kind == 5 ? distance / (card->pile * 200.0f + 800.0f) : distance / 1100.0f;
    // Across the whole table a flight takes about a second and a half; a card far
    // off it must not hold the frame (nothing can be played while the field flies).
    if (!(duration <= LONGEST_FLIGHT)) duration = LONGEST_FLIGHT;
    // Kinds 2 and 4 spin away from the card's current angle, turning positive when moving right.
    // Kind 3 ends at the current angle. Other kinds keep the angles they were given.
    const float spin = spinRate * DEGREES_TO_RADIANS;
    switch (kind) {
        case 2:
        case 4:
            startAngle = card->angle;
            endAngle = startX <= endX ? startAngle + spin * duration : startAngle - spin * duration;
            break;
        case 3:
            endAngle = card->angle;
            startAngle = endX < startX ? endAngle + spin * duration : endAngle - spin * duration;
            break;
        case 5:
            card->backShown = 1.0f;
            break;
        default:
            break;
    }
    entry->card = card;
    entry->kind = kind;
    entry->startX = startX;
    entry->startY = startY;
    entry->endX = endX;
    entry->endY = endY;
    entry->startAngle = startAngle;
    entry->endAngle = endAngle;
    entry->dX = endX - startX;
    entry->dY = endY - startY;
    entry->dAngle = endAngle - startAngle;
    entry->duration = duration;
    entry->elapsed = 0;
    // The card's position before the flight is kept in prevX and prevY.
    card->prevX = card->x;
    card->prevY = card->y;
    card->flying = true;
    return true;
}

// Each active flight moves the card along a straight line by t = elapsed / duration, capped at 1.
// Kind 5 keeps the card's angle. In kind 5, the back shrinks for the first half and the face then
// grows: at t = 0.25, the back shows at scale 0.5. Kind 2 flips sides each time elapsed passes a
// multiple of 0.3 s.
void CARD_FLIGHTS::updateFlights(float seconds) {
    bool busy = false;
    for (FLIGHT& f : entries) {
        if (f.kind == 0) continue;
        busy = true;
        CARD* card = f.card;
        f.elapsed += seconds;
        // A flight of no length ends on its first update.
        float t = f.duration > 0.0f ? f.elapsed / f.duration : 1.0f;
        if (t > 1.0f) t = 1.0f;
        card->x = f.startX + f.dX * t;
        card->y = f.startY + f.dY * t;
        if (f.kind != 5) card->angle = f.startAngle + f.dAngle * t;
        if (f.kind == 2) {
            const float frac = fraction(f.elapsed / 0.3f);
            if (frac < lastFraction) card->backShown = card->backShown > 0.5f ? 0.0f : 1.0f;
            lastFraction = frac;
            card->flipScale = card->backShown > 0.5f ? frac : 1.0f - frac;
        } else if (f.kind == 5) {
            const float frac = fraction(2.0f * t);
            lastFraction = frac;
            card->backShown = t >= 0.5f ? 0.0f : 1.0f;
            card->flipScale = card->backShown > 0.5f ? 1.0f - frac : frac;
        }
        // At the end, kinds 2 and 5 are marked arrived and shown face up at full size. Kind 3
        // returns to full size.
        if (t >= 1.0f) {
            if (f.kind == 2 || f.kind == 5) {
                card->arrived = true;
                card->backShown = 0.0f;
                card->flipScale = 1.0f;
            }
            if (f.kind == 3) card->flipScale = 1.0f;
            card->flying = false;
            f = FLIGHT{};
        }
    }
    // busy counts flights that were active when this update began, so anyFlying clears only on the
    // update after the last flight has ended.
    if (!busy) anyFlying = false;
}

// Stops every flight where it is, without moving the cards to their ends.
void CARD_FLIGHTS::clear() {
    for (FLIGHT& f : entries) {
        if (f.card) f.card->flying = false;
        f = FLIGHT{};
    }
    anyFlying = false;
}

// Counts the entries whose kind is not 0.
int32_t CARD_FLIGHTS::busyCount() const {
    int32_t n = 0;
    for (const FLIGHT& f : entries)
        if (f.kind != 0) ++n;
    return n;
}
