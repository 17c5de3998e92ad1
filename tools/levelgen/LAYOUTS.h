#pragma once
// The level designs: one shape family per pack, laid out into the play area,
// layered by the order the cards are put down, with pins chosen from cards that
// lie open, half buried and deep down. Everything is drawn from fixed seeds, so
// the same sources always give the same levels.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/level/CARD_FIELD.h"
#include "game/level/LEVEL_FILE.h"

namespace levelgen {

constexpr int LEVEL_COUNT = 120;

// A card as a shape puts it down: centre and turn in degrees. Later spots lie
// on top of earlier ones wherever they overlap.
struct SPOT {
    float x = 0, y = 0, angle = 0;
};

struct BUILT_LEVEL {
    std::array<CARD, FIELD_SLOTS> cards;  // onTable, x, y, angle, zLayer, id, isSpecial
    LEVEL_FILE_ROOT root;
    int32_t cardCount = 0;
    std::string shapeName;
};

// Deterministic generator (splitmix64): the levels must not depend on the C library.
class SEEDED {
public:
    explicit SEEDED(uint64_t seed) : state(seed) {}
    uint64_t next();
    double uniform();                       // [0, 1)
    double range(double low, double high);  // [low, high)
    int32_t below(int32_t n);               // 0 .. n-1

private:
    uint64_t state;
};

// Stacks the spots in order: each card's layer is one above the highest card
// it overlaps that was put down before it.
void assignLayersByOrder(std::array<CARD, FIELD_SLOTS>& cards, int32_t count);
// Number of cards that must leave before the card is free (all covering cards, transitively).
std::vector<int32_t> buriedDepths(const std::array<CARD, FIELD_SLOTS>& cards, int32_t count);

// How a level's pins and stock are set: burial 0 puts the pins on the most open
// cards, 1 spreads them down to the deepest; stockChange is added to the pack's stock.
struct TUNING {
    float burial = 0.5f;
    int32_t stockChange = 0;
};

// The share of strikes the careful player should reach on the level.
float targetStrikeRate(int32_t levelIndex);
// Searches the tuning that brings the careful player's strike rate to the target;
// the scratch file holds the trial levels. measured gets the rate reached.
TUNING tuneLevel(int32_t levelIndex, const std::string& scratchPath, float* measured);
BUILT_LEVEL buildLevel(int32_t levelIndex, const TUNING& tuning);
// Writes "Level_<n>.xml" into the folder with the model's writer. Returns 1 or 0.
int32_t writeBuiltLevel(const BUILT_LEVEL& level, int32_t levelIndex, const std::string& folder);

}  // namespace levelgen
