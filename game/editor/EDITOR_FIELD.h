#pragma once
// The editor's cards and everything it does to them without drawing: the 300
// ghost cards, the selection (one primary card and any number of extras), the layer
// filter, adding and removing cards and pins, layers, keyboard moving, and the
// exchange with level documents. The scene turns input into these calls.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "game/level/CARD_FIELD.h"
#include "game/level/LEVEL_FILE.h"

// The layer filter's "every layer" value.
constexpr int32_t LAYER_FILTER_ALL = -100;
constexpr int32_t PIN_KEY_LIMIT = 10;
// The level's play area is the left part of the editor's 1280-pixel screen.
constexpr float PLAY_AREA_WIDTH = 1024.0f;

class EDITOR_FIELD {
public:
    EDITOR_FIELD();
    EDITOR_FIELD(const EDITOR_FIELD&) = delete;
    EDITOR_FIELD& operator=(const EDITOR_FIELD&) = delete;

    // The level reader fills a CARD_FIELD; the editor's cards are its slots.
    CARD_FIELD table;
    std::array<CARD, FIELD_SLOTS>& cards = table.cards;
    // Size of the editor's face images: hover, placement and the shape tools use it.
    float faceWidth = CARD_WIDTH, faceHeight = CARD_HEIGHT;
    int32_t primary = -1;
    std::vector<int32_t> extras;
    int32_t hovered = -1;
    int32_t layerFilter = LAYER_FILTER_ALL;
    int32_t specialCount = 0;
    bool unsaved = false;
    // Turnovers, cards in the stock pile, reserve piles and bonus cards.
    LEVEL_FILE_ROOT levelFields;
    // Card position minus mouse position when a drag starts.
    float grabX = 0, grabY = 0;

    bool inPlayArea(float x) const { return x <= PLAY_AREA_WIDTH - faceWidth / 2; }
    bool filtered() const { return layerFilter != LAYER_FILTER_ALL; }
    // The layer a new card goes to: the filtered one, or 0.
    int32_t newCardLayer() const { return filtered() ? layerFilter : 0; }
    bool inFilter(const CARD& card) const { return !filtered() || card.zLayer == layerFilter; }
    int32_t onTableCount() const;
    int32_t selectedCount() const { return (primary >= 0 ? 1 : 0) + static_cast<int32_t>(extras.size()); }
    // The primary card first, then the extras in the order they were added.
    std::vector<int32_t> selection() const;
    bool isSelected(int32_t slot) const;

    // First slot not on the table, or -1 when all 300 are in use.
    int32_t firstFreeSlot() const;
    // Puts a card on the table at (x, y) in the filtered layer, as the highlighted
    // primary, brought to front. Refused (-1) right of the play area, when every
    // slot is in use (logged) and, for a pin, when ten pins are already there.
    int32_t addCard(float x, float y, bool pin);
    // A card placed as it is, counting pins; no selection change. -1 when full.
    int32_t placeCard(int32_t layer, float x, float y, float angleDegrees, int32_t identity, bool pin);
    void removeCard(int32_t slot);
    // Removes the primary and every extra card.
    void removeSelected();
    void clear();

    // Selection.
    void dropSelection();
    void makePrimary(int32_t slot, float mouseX, float mouseY);
    void addExtra(int32_t slot);
    // A left press on the field with the card h under the mouse (h may be -1).
    void pressOn(int32_t h, float mouseX, float mouseY, bool shift);
    // Every card on the table in the filtered layer: the first is primary.
    void selectAllInFilter();
    // Topmost card whose face-sized rectangle holds the point: layers from the top
    // down, lower slots first within a layer, whatever the filter.
    int32_t cardAt(float mouseX, float mouseY) const;
    void setHovered(int32_t slot);

    // Layers.
    void bringToFront(int32_t slot);
    void bringToBack(int32_t slot);
    void shiftSelectedLayers(int32_t delta);

    // Keyboard moving: the cards a move affects (the selection, or every card in
    // the filtered layer when nothing is selected).
    std::vector<int32_t> movedCards() const;
    void startMove();
    void stepMove(float dx, float dy);
    void endMove();
    float moveOffsetX = 0, moveOffsetY = 0;

    // Level documents. Loading clears the field and places the document's cards;
    // what cannot be placed is skipped with a log line. Returns the cards placed.
    int32_t loadDocument(const pugi::xml_document& document);
    void buildDocument(pugi::xml_document& document, int32_t levelIndex) const;

private:
    std::vector<int32_t> moveCards;
    std::vector<std::pair<float, float>> moveStarts;
};
