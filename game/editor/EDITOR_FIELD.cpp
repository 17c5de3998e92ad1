/*
 * Holds the editor's card slots, which are the slots of a CARD_FIELD table, together with a
 * selection made of one primary and a list of extras, a hovered slot, a pin count and an unsaved
 * flag. A card is on the table when onTable is 1. Placing a card takes the lowest free slot, and
 * removing one resets the slot. Highlighting follows the selection and hover state through
 * makePrimary, addExtra, dropSelection and setHovered. A keyboard move needs startMove, then any
 * number of stepMove calls, then endMove. Loading goes through the game's placeLevelCards, and
 * layers outside the allowed range are then clamped.
 */
#include "game/editor/EDITOR_FIELD.h"

#include <algorithm>
#include <cmath>

#include "framework/CORE/TC_LOG.h"

using TVK::fLog;

// Each slot starts as an unhighlighted ghost that knows its own slot number, with the full layer
// range as its limits for bringToFront, bringToBack and shiftSelectedLayers.
EDITOR_FIELD::EDITOR_FIELD() {
    for (int32_t s = 0; s < FIELD_SLOTS; ++s) {
        cards[s] = CARD(s);
        cards[s].ghost = true;
        cards[s].zMax = LAYER_TOP;
        cards[s].zMin = LAYER_BOTTOM;
        cards[s].unhighlight();
    }
}

int32_t EDITOR_FIELD::onTableCount() const {
    int32_t count = 0;
    for (const CARD& card : cards)
        if (card.onTable == 1) ++count;
    return count;
}

std::vector<int32_t> EDITOR_FIELD::selection() const {
    std::vector<int32_t> all;
    if (primary >= 0) all.push_back(primary);
    all.insert(all.end(), extras.begin(), extras.end());
    return all;
}

// The check on slot keeps -1 from matching primary when nothing is selected.
bool EDITOR_FIELD::isSelected(int32_t slot) const {
    return slot >= 0 && (slot == primary || std::find(extras.begin(), extras.end(), slot) != extras.end());
}

// The lowest slot is taken first, so a freed slot is reused before any higher one.
int32_t EDITOR_FIELD::firstFreeSlot() const {
    for (int32_t s = 0; s < FIELD_SLOTS; ++s)
        if (cards[s].onTable != 1) return s;
    return -1;
}

int32_t EDITOR_FIELD::placeCard(int32_t layer, float x, float y, float angleDegrees, int32_t identity, bool pin) {
    const int32_t slot = firstFreeSlot();
    if (slot < 0) return -1;
    CARD& card = cards[slot];
    card.placeOnTable();
    // A layer out of range is clamped; for example, a pasted zLayer above LAYER_TOP lands on
    // LAYER_TOP.
    card.setLayout(std::clamp(layer, LAYER_BOTTOM, LAYER_TOP), x, y, angleDegrees);
    card.setId(identity);
    card.isSpecial = pin;
    card.over.clear();
    card.under.clear();
    card.unhighlight();
    // specialCount is kept in step with isSpecial: removeCard lowers it, and loadDocument and
    // clear set it again.
    if (pin) ++specialCount;
    unsaved = true;
    return slot;
}

int32_t EDITOR_FIELD::addCard(float x, float y, bool pin) {
    // The checks run in order: play area, then pin limit, then a free slot. Only the last refusal
    // is logged.
    if (!inPlayArea(x)) return -1;
    if (pin && specialCount >= PIN_KEY_LIMIT) return -1;
    if (firstFreeSlot() < 0) {
        fLog("editor: all 300 card slots are in use; no card added");
        return -1;
    }
    const int32_t slot = placeCard(newCardLayer(), x, y, 0, -1, pin);
    // The selection is dropped so the new card becomes the only selected card. For example, a card
    // added on layer 0 over a card on layer 3 is raised to 4, within its zMax.
    dropSelection();
    makePrimary(slot, x, y);
    bringToFront(slot);
    return slot;
}

void EDITOR_FIELD::removeCard(int32_t slot) {
    // Empty or out-of-range slots are ignored, so removing a slot twice does not lower
    // specialCount twice.
    if (slot < 0 || slot >= FIELD_SLOTS || cards[slot].onTable != 1) return;
    if (cards[slot].isSpecial) --specialCount;
    cards[slot].reset();
    cards[slot].unhighlight();
    // Hover, primary and extras all forget the slot, so no index is left pointing at a freed card.
    if (hovered == slot) hovered = -1;
    if (primary == slot) primary = -1;
    extras.erase(std::remove(extras.begin(), extras.end(), slot), extras.end());
    unsaved = true;
}

void EDITOR_FIELD::removeSelected() {
    // selection() returns a separate list, so the erasing that removeCard does in extras does not
    // disturb this loop.
    for (int32_t slot : selection()) removeCard(slot);
    primary = -1;
    extras.clear();
    unsaved = true;
}

void EDITOR_FIELD::clear() {
    for (int32_t s = 0; s < FIELD_SLOTS; ++s) {
        cards[s].reset();
        cards[s].unhighlight();
    }
    primary = -1;
    extras.clear();
    hovered = -1;
    specialCount = 0;
    layerFilter = LAYER_FILTER_ALL;
    unsaved = true;
}

void EDITOR_FIELD::dropSelection() {
    for (int32_t slot : selection()) cards[slot].unhighlight();
    primary = -1;
    extras.clear();
}

void EDITOR_FIELD::makePrimary(int32_t slot, float mouseX, float mouseY) {
    primary = slot;
    cards[slot].highlight();
    // For example, a card at x 300 grabbed with the mouse at 310 gives grabX -10.
    grabX = cards[slot].x - mouseX;
    grabY = cards[slot].y - mouseY;
}

void EDITOR_FIELD::addExtra(int32_t slot) {
    // Refusing -1, the primary and duplicates keeps extras free of repeats and never lets it hold
    // the primary.
    if (slot < 0 || slot == primary || std::find(extras.begin(), extras.end(), slot) != extras.end()) return;
    extras.push_back(slot);
    cards[slot].highlight();
}

void EDITOR_FIELD::pressOn(int32_t h, float mouseX, float mouseY, bool shift) {
    // A press on empty field clears any selection.
    if (h < 0) {
        if (primary >= 0) dropSelection();
        return;
    }
    if (primary < 0) {
        makePrimary(h, mouseX, mouseY);
        return;
    }
    auto extra = std::find(extras.begin(), extras.end(), h);
    // Without shift, a press on the primary only takes a new grab offset.
    if (h == primary) {
        if (!shift) {
            makePrimary(h, mouseX, mouseY);
        } else {
            // With shift, the primary is deselected and the most recently added extra, if there is
            // one, takes its place.
            cards[h].unhighlight();
            primary = -1;
            if (!extras.empty()) {
                const int32_t last = extras.back();
                extras.pop_back();
                makePrimary(last, mouseX, mouseY);
            }
        }
    } else if (extra != extras.end()) {
        // The old primary takes the pressed extra's place in the list, so both cards stay
        // highlighted and only their roles swap.
        if (!shift) {
            *extra = primary;
            makePrimary(h, mouseX, mouseY);
        } else {
            extras.erase(extra);
            cards[h].unhighlight();
        }
    } else if (shift) {
        // Shift on an unselected card adds it to the selection: the old primary becomes the newest
        // extra.
        extras.push_back(primary);
        makePrimary(h, mouseX, mouseY);
    } else {
        // Without shift, the pressed card replaces the whole selection.
        dropSelection();
        makePrimary(h, mouseX, mouseY);
    }
}

void EDITOR_FIELD::selectAllInFilter() {
    dropSelection();
    for (int32_t s = 0; s < FIELD_SLOTS; ++s) {
        const CARD& card = cards[s];
        if (card.onTable != 1 || !inFilter(card)) continue;
        // The lowest slot in the filter becomes primary, with a zero grab offset.
        if (primary < 0) makePrimary(s, card.x, card.y);
        else addExtra(s);
    }
}

int32_t EDITOR_FIELD::cardAt(float mouseX, float mouseY) const {
    int32_t best = -1;
    for (int32_t s = 0; s < FIELD_SLOTS; ++s) {
        const CARD& card = cards[s];
        // Cards outside the layer range are never hit. A later card wins only on a strictly higher
        // layer, so with slots 2 and 5 both on layer 1 under the point, slot 2 is chosen.
        if (card.onTable != 1 || card.zLayer < LAYER_BOTTOM || card.zLayer > LAYER_TOP) continue;
        if (best >= 0 && card.zLayer <= cards[best].zLayer) continue;
        bool inside;
        if (card.angle == 0)
            inside = std::fabs(mouseX - card.x) < faceWidth / 2 && std::fabs(mouseY - card.y) < faceHeight / 2;
        else
            inside = pointInTurnedRect(mouseX, mouseY, card.x, card.y, faceWidth, faceHeight, card.angle);
        if (inside) best = s;
    }
    return best;
}

void EDITOR_FIELD::setHovered(int32_t slot) {
    if (slot == hovered) return;
    // A selected card keeps its highlight when the mouse leaves it.
    if (hovered >= 0 && !isSelected(hovered)) cards[hovered].unhighlight();
    hovered = slot;
    if (slot >= 0) cards[slot].highlight();
}

// The card moves to one above the highest overlapping layer, counting its own layer. For example,
// a card on 1 overlapping cards on 2 and 5 goes to 6, capped at zMax; if no overlap is found it
// stays where it is.
void EDITOR_FIELD::bringToFront(int32_t slot) {
    CARD& c = cards[slot];
    bool any = false;
    int32_t highest = c.zLayer;
    for (const CARD& other : cards) {
        if (other.onTable != 1 || !cardsOverlap(c, other)) continue;
        any = true;
        highest = std::max(highest, other.zLayer);
    }
    if (any) c.zLayer = std::min(highest + 1, c.zMax);
}

// This mirrors bringToFront: a card on 0 overlapping cards on -1 and 3 goes to -2, with zMin as
// the floor.
void EDITOR_FIELD::bringToBack(int32_t slot) {
    CARD& c = cards[slot];
    bool any = false;
    int32_t lowest = c.zLayer;
    for (const CARD& other : cards) {
        if (other.onTable != 1 || !cardsOverlap(c, other)) continue;
        any = true;
        lowest = std::min(lowest, other.zLayer);
    }
    if (any) c.zLayer = std::max(lowest - 1, c.zMin);
}

void EDITOR_FIELD::shiftSelectedLayers(int32_t delta) {
    for (int32_t slot : selection()) {
        CARD& card = cards[slot];
        // Each card is clamped to its own limits, so a shift of +5 stops every card at its own
        // zMax.
        card.zLayer = std::clamp(card.zLayer + delta, card.zMin, card.zMax);
    }
    if (primary >= 0) unsaved = true;
}

// With nothing selected, a move takes every card in the filtered layer, or every card on the table
// when no filter is set.
std::vector<int32_t> EDITOR_FIELD::movedCards() const {
    if (primary >= 0) return selection();
    std::vector<int32_t> all;
    for (int32_t s = 0; s < FIELD_SLOTS; ++s)
        if (cards[s].onTable == 1 && inFilter(cards[s])) all.push_back(s);
    return all;
}

// startMove resets the offsets, so steps taken before it do not carry into the move.
void EDITOR_FIELD::startMove() {
    moveCards = movedCards();
    moveStarts.clear();
    for (int32_t slot : moveCards) moveStarts.emplace_back(cards[slot].x, cards[slot].y);
    moveOffsetX = moveOffsetY = 0;
}

void EDITOR_FIELD::stepMove(float dx, float dy) {
    moveOffsetX += dx;
    moveOffsetY += dy;
    for (int32_t slot : moveCards) {
        cards[slot].x += dx;
        cards[slot].y += dy;
    }
}

// Each card ends at its start position plus the summed offset in one addition. Cards removed
// during the move are skipped. Without a startMove, moveCards is empty and only unsaved changes.
void EDITOR_FIELD::endMove() {
    for (size_t i = 0; i < moveCards.size(); ++i) {
        CARD& card = cards[moveCards[i]];
        if (card.onTable != 1) continue;
        card.x = moveStarts[i].first + moveOffsetX;
        card.y = moveStarts[i].second + moveOffsetY;
    }
    moveCards.clear();
    moveStarts.clear();
    moveOffsetX = moveOffsetY = 0;
    unsaved = true;
}

// The slots and selection are cleared first, so no card from the previous level stays behind.
int32_t EDITOR_FIELD::loadDocument(const pugi::xml_document& document) {
    for (int32_t s = 0; s < FIELD_SLOTS; ++s) {
        cards[s].reset();
        cards[s].unhighlight();
    }
    primary = -1;
    extras.clear();
    hovered = -1;
    const LEVEL_FILE_ROOT root = readLevelRoot(document);
    levelFields.numberOfTurnovers = root.numberOfTurnovers;
    levelFields.numberOfCardsInStockPile = root.numberOfCardsInStockPile;
    levelFields.numberOfReservePiles = root.numberOfReservePiles;
    levelFields.numberOfBonusCards = root.numberOfBonusCards;
    // The game's own reader places the cards, so the editor shows a file exactly
    // as a level would take it, skipping what it skips.
    placeLevelCards(document, table);
    // The pin count comes from the table the reader filled, not from a count made here.
    specialCount = table.specialCardsLeft;
    int32_t placed = 0;
    for (CARD& card : cards) {
        if (card.onTable != 1) continue;
        ++placed;
        card.unhighlight();
        if (card.zLayer < LAYER_BOTTOM || card.zLayer > LAYER_TOP) {
            const int32_t layer = std::clamp(card.zLayer, LAYER_BOTTOM, LAYER_TOP);
            fLog("editor: card " + std::to_string(card.slot) + " layer " + std::to_string(card.zLayer) +
                 " outside -100 to 100; layer " + std::to_string(layer) + " used");
            card.zLayer = layer;
        }
    }
    // The filter is reset so every loaded card can be seen and selected. unsaved is false because
    // the field now matches the document.
    layerFilter = LAYER_FILTER_ALL;
    unsaved = false;
    return placed;
}

// The game's own builder writes every slot and the level fields; unsaved is left unchanged.
void EDITOR_FIELD::buildDocument(pugi::xml_document& document, int32_t levelIndex) const {
    buildLevelDocument(document, levelIndex, cards, levelFields);
}
