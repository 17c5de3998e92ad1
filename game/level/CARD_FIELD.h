#pragma once
// The card field of a level: the card record, the 300 table slots with their
// covering lists, the stock with its reserve piles, and the flights that move
// cards across the table. Pure data and arithmetic: nothing here draws.
#include <array>
#include <cstdint>
#include <vector>

constexpr int32_t FIELD_SLOTS = 300;
constexpr int32_t STOCK_CAPACITY = 208;
constexpr int32_t PILE_LIMIT = 5;
constexpr int32_t JOKER_ID = 777;
constexpr int32_t LAYER_TOP = 100;
constexpr int32_t LAYER_BOTTOM = -100;
constexpr float CARD_WIDTH = 75.0f;
constexpr float CARD_HEIGHT = 116.0f;

// Value of a card identity for matching: 2-14 for deck cards, 777 for the joker,
// -1 for anything else (no card, or an identity outside the deck).
int32_t cardValueOf(int32_t id);
// Equal values match; a joker matches everything; "no card" matches nothing.
bool valuesMatch(int32_t valueA, int32_t valueB);

struct CARD {
    int32_t id = -1;
    int32_t slot = 0;
    int32_t suit = 0;
    int32_t value = 0;
    bool isSpecial = false;
    float x = 0, y = 0;
    float homeX = 0, homeY = 0;
    float prevX = 0, prevY = 0;
    float savedAngle = 0;
    float scatterX = 0, scatterY = 0;
    float layoutX = 0, layoutY = 0;
    float angle = 0;
    float flipScale = 1.0f;
    float backShown = 0.0f;
    std::array<uint8_t, 4> colour{255, 255, 255, 255};
    int32_t zLayer = 0;
    int32_t onTable = 0;
    std::vector<int32_t> over;
    std::vector<int32_t> under;
    bool faceDown = true;
    int32_t state = 0;
    int32_t index = 0;
    bool flying = false;
    bool arrived = false;
    int32_t zMax = 100, zMin = -100;
    bool isBonus = false;
    int32_t pile = 0;
    bool ghost = false;

    CARD() = default;
    explicit CARD(int32_t slotNumber) : slot(slotNumber) {}

    void setId(int32_t newId);
    void placeOnTable();
    void setLayout(int32_t layer, float px, float py, float angleDegrees);
    void reset();
    void removeFromOver(int32_t otherSlot);
    // A ghost (the editor's card) is drawn see-through until it is highlighted.
    void highlight() { colour = {255, 255, 255, 255}; }
    void unhighlight() { colour = {255, 255, 255, alpha()}; }
    void raise() { if (zLayer < zMax) ++zLayer; }
    void lower() { if (zLayer > zMin) --zLayer; }
    uint8_t alpha() const { return ghost ? 200 : 255; }
};

// True when the point lies inside the width x height rectangle centred on
// (cx, cy) and turned by angle (radians, clockwise on screen): the segment from
// the point to (1, 8) must properly cross an odd number of its edges.
bool pointInTurnedRect(float px, float py, float cx, float cy, float width, float height, float angle);
// The editor's overlap test: 66 x 99 rectangles turned by their angles, at x/y.
bool cardsOverlap(const CARD& a, const CARD& b);

class CARD_FLIGHTS;

// The 300 table slots and their counters.
struct CARD_FIELD {
    std::array<CARD, FIELD_SLOTS> cards;
    int32_t countOfCards = 0;
    int32_t maximumCardID = 0;
    int32_t cardsLeft = 0;
    int32_t specialCardsLeft = 0;
    int32_t selectedCard = -1;

    CARD_FIELD();
    void clearField();
    int32_t coveringCount(int32_t slot) const;
    bool isFree(int32_t slot) const { return coveringCount(slot) == 0; }
    // Cards on the table that cover each other in a loop (a over b over ... over
    // a; a card listing itself is a loop of one), in covering order; empty when
    // there is none. No card of a loop can ever be freed, so a frame that needs
    // one of them cannot be cleared.
    std::vector<int32_t> coveringLoop() const;
    // Lifts the card off the cards below it; returns the slots turned face up.
    std::vector<int32_t> uncover(int32_t slot);
    void dealFieldValues(bool tutorial);
    int32_t cardAt(float mouseX, float mouseY) const;
    void recountCardsLeft();
};

class CARD_STOCK {
public:
    int32_t stockTotal = 0;
    int32_t stockCount = 0;
    int32_t dealPosition = 0;
    int32_t pileCount = 0;
    std::array<int32_t, STOCK_CAPACITY> stockIds{};
    std::array<std::array<int32_t, STOCK_CAPACITY>, PILE_LIMIT> pileIds{};
    std::array<int32_t, PILE_LIMIT> pileSizes{};
    std::array<CARD*, STOCK_CAPACITY> stockCards{};
    std::array<std::array<CARD*, STOCK_CAPACITY>, PILE_LIMIT> pileCards{};
    std::array<int32_t, STOCK_CAPACITY> stockBonus{};
    std::array<std::array<int32_t, STOCK_CAPACITY>, PILE_LIMIT> pileBonus{};
    std::array<int32_t, PILE_LIMIT> pileBonusSizes{};
    std::array<CARD, PILE_LIMIT> pilePlaces;
    std::array<CARD, STOCK_CAPACITY> stockRecords;
    float stockX = 400, stockY = 698;
    float pileSpacing = 100;
    int32_t cardWidth = 75;
    int32_t bonusTotal = 0, bonusLeft = 0;

    CARD_STOCK();
    bool exhausted() const { return dealPosition >= stockCount; }
    // stockTotal is clamped to 0-208 and pileCount to 0-5: the tables hold no more.
    void fillStock(int32_t piles, int32_t total);
    void layoutRow();
    void placeBonusCards(int32_t count, bool tutorial);
    // Deals one card onto each pile; flights may be null to deal without moving
    // records (the reshuffle's re-deal). Returns whether cards remain.
    bool dealRound(CARD_FLIGHTS* flights);
    void gatherPiles();
    void removePileTop(int32_t pile);
    void refreshPlaces();
    bool addPile();
    int32_t pileTop(int32_t pile) const;
    bool pileTopIsBonus(int32_t pile) const;
    void setPileTop(int32_t pile, int32_t id);
    int32_t stockOrPileAt(float mouseX, float mouseY) const;
    int32_t largestPile() const;

private:
    void clearPiles();
};

struct FLIGHT {
    CARD* card = nullptr;
    int32_t kind = 0;
    float startX = 0, startY = 0, endX = 0, endY = 0;
    float startAngle = 0, endAngle = 0;
    float dX = 0, dY = 0, dAngle = 0;
    float duration = 0, elapsed = 0;
};

class CARD_FLIGHTS {
public:
    static constexpr int32_t CAPACITY = 300;
    // No flight lasts longer, however far apart its ends are (seconds).
    static constexpr float LONGEST_FLIGHT = 2.0f;
    std::array<FLIGHT, CAPACITY> entries;
    bool anyFlying = false;
    float spinRate = 360.0f;

    // Returns false when every entry is busy (the flight is dropped).
    bool startFlight(CARD* card, int32_t kind, float startX, float startY, float endX, float endY,
                     float startAngle, float endAngle);
    void updateFlights(float seconds);
    void clear();
    int32_t busyCount() const;

private:
    float lastFraction = 0;
};
