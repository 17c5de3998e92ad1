/*
 * Reads one frame's level document into the card field in separate steps, and writes the editor's
 * version back. loadLevelDocument parses the XML within size and depth bounds and checks for a
 * level element. readLevelRoot copies the root attributes unchanged, and the *For helpers turn
 * those raw values into usable sizes, logging each correction. placeLevelCards then fills the
 * cleared field's slots from the card elements. Writing runs the other way: buildLevelDocument
 * derives each card's covering lists from cardsOverlap and the layers, and writeLevel saves the
 * result through writeDocumentAtomically.
 */
#include "game/level/LEVEL_FILE.h"

#include <cmath>
#include <cstdio>

#include "framework/CORE/TC_LOG.h"
#include "framework/CORE/TC_XML_LIMITS.h"
#include "game/shell/SAVE_FILE.h"

using TVK::fLog;

namespace {
// Each covering list is capped at the slot count, so a file that repeats entries cannot grow a
// card's list without bound.
constexpr size_t COVERING_LIMIT = FIELD_SLOTS;

// %g keeps six significant digits and picks fixed or exponent form, so 12.5 writes "12.5" and
// 1234567 writes "1.23457e+06"; saved positions are rounded to six digits.
std::string formatReal(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

// Accepted assigned values: -1 (a random card is dealt), the joker, or 0-51.
bool validIdentity(int32_t id) { return id == -1 || id == JOKER_ID || (id >= 0 && id <= 51); }

// Reads the over/under children named `name` into a list, skipping slots that
// do not exist and keeping no more entries than there are slots.
std::vector<int32_t> readCovering(const pugi::xml_node& card, const char* name, int32_t slot) {
    std::vector<int32_t> list;
    for (pugi::xml_node child : card.children(name)) {
        const int32_t other = child.text().as_int();
        if (other < 0 || other >= FIELD_SLOTS) {
            fLog("level file: card " + std::to_string(slot) + " names " + name + " slot " + std::to_string(other) +
                 " outside 0-299; entry skipped");
            continue;
        }
        // This check comes after the range test, so skipped out-of-range entries do not count
        // toward the limit; once 300 entries are kept, the loop stops instead of skipping one by
        // one.
        if (list.size() >= COVERING_LIMIT) {
            fLog("level file: card " + std::to_string(slot) + " has more than 300 " + name +
                 " entries; the rest are skipped");
            break;
        }
        list.push_back(other);
    }
    return list;
}
}  // namespace

std::string levelFileName(int32_t levelIndex) { return "Levels/Level_" + std::to_string(levelIndex) + ".xml"; }

bool loadLevelDocument(const std::string& path, pugi::xml_document& document) {
    // A level of 300 cards each listing every other one as over or under stays
    // well below these bounds; the game's own files are a few KB, three deep.
    const TVK::TS_XML_LIMITS limits{8 * 1024 * 1024, 8};
    std::string reason;
    if (TVK::fLoadXmlFile(document, path, limits, &reason) != TVK::XML_LOADED) {
        fLog("Level file " + path + " cannot be read (" + reason + "); the frame has no cards");
        return false;
    }
    if (!document.child("level")) {
        fLog("Level file " + path + " has no level element; the frame has no cards");
        // A document that parsed but lacks a level element is emptied, so the caller sees the
        // empty field the header describes.
        document.reset();
        return false;
    }
    return true;
}

LEVEL_FILE_ROOT readLevelRoot(const pugi::xml_document& document) {
    const pugi::xml_node level = document.child("level");
    LEVEL_FILE_ROOT root;
    // as_int yields 0 for a missing attribute, which is the "0 when missing" LEVEL_FILE_ROOT
    // records.
    root.levelNumber = level.attribute("levelNumber").as_int();
    root.countOfCards = level.attribute("countOfCards").as_int();
    root.numberOfTurnovers = level.attribute("numberOfTurnovers").as_int();
    root.numberOfCardsInStockPile = level.attribute("numberOfCardsInStockPile").as_int();
    root.numberOfReservePiles = level.attribute("numberOfReservePiles").as_int();
    root.numberOfBonusCards = level.attribute("numberOfBonusCards").as_int();
    return root;
}

int32_t stockSizeFor(int32_t fileValue) {
    // For example, 0 gives 52 silently, -4 gives 52 with a log line, and 300 gives 208 with a log
    // line.
    if (fileValue == 0) return 52;
    if (fileValue < 0) {
        fLog("level file: numberOfCardsInStockPile " + std::to_string(fileValue) + " is negative; 52 used");
        return 52;
    }
    if (fileValue > STOCK_CAPACITY) {
        fLog("level file: numberOfCardsInStockPile " + std::to_string(fileValue) + " above 208; 208 used");
        return STOCK_CAPACITY;
    }
    return fileValue;
}

int32_t pileCountFor(int32_t fileValue, int32_t boughtPlaces) {
    // For example, file 3 with 1 bought place gives 4; file 7 with 2 bought gives 2 + 2 = 4; file
    // 4 with 3 bought gives 7, capped to 5. A negative bought count adds nothing.
    int32_t piles = (fileValue < 1 || fileValue > 5) ? 2 : fileValue;
    if (boughtPlaces > 0) piles += boughtPlaces;
    return piles > PILE_LIMIT ? PILE_LIMIT : piles;
}

int32_t cardCountFor(int32_t fileValue) {
    if (fileValue < 0) {
        fLog("level file: countOfCards " + std::to_string(fileValue) + " is negative; 0 used");
        return 0;
    }
    return fileValue;
}

int32_t bonusCountFor(int32_t fileValue, int32_t stockSize) {
    if (fileValue < 0) {
        fLog("level file: numberOfBonusCards " + std::to_string(fileValue) + " is negative; 0 used");
        return 0;
    }
    // The cap is whatever stockSize is passed, so it should be the value already returned by
    // stockSizeFor.
    if (fileValue > stockSize) {
        fLog("level file: numberOfBonusCards " + std::to_string(fileValue) + " above the stock size; " +
             std::to_string(stockSize) + " used");
        return stockSize;
    }
    return fileValue;
}

void placeLevelCards(const pugi::xml_document& document, CARD_FIELD& field, const std::string& fileName) {
    // Only these two counters are reset here; countOfCards and cardsLeft are left to the caller.
    field.maximumCardID = 0;
    field.specialCardsLeft = 0;
    for (pugi::xml_node node : document.child("level").children("card")) {
        const int32_t id = node.attribute("id").as_int();
        const int32_t zLayer = node.attribute("zLayer").as_int();
        const float x = node.attribute("x").as_float();
        const float y = node.attribute("y").as_float();
        // The position test runs before the id test, so a non-finite position is logged under its
        // id even when that id is out of range.
        if (!std::isfinite(x) || !std::isfinite(y)) {
            fLog("ignore cardID: " + std::to_string(id));
            continue;
        }
        if (id < 0 || id >= FIELD_SLOTS) {
            fLog("level file: card id " + std::to_string(id) + " outside 0-299; card skipped");
            continue;
        }
        // For example, a card at x=12000 is skipped, while one at x=-9999 is kept.
        if (std::fabs(x) > LEVEL_POSITION_LIMIT || std::fabs(y) > LEVEL_POSITION_LIMIT) {
            fLog((fileName.empty() ? std::string("level file") : "Level file " + fileName) + ": card " +
                 std::to_string(id) + " at x=" + formatReal(x) + " y=" + formatReal(y) +
                 " lies more than 10000 px off the table; card skipped");
            continue;
        }
        // The angle is read in degrees, the unit appendCardNode writes and setLayout takes.
        float angle = node.attribute("angle").as_float();
        if (!std::isfinite(angle)) {
            fLog("level file: card " + std::to_string(id) + " angle is not a number; 0 used");
            angle = 0;
        }
        int32_t assigned = node.attribute("assignedValue").as_int();
        if (!validIdentity(assigned)) {
            fLog("level file: card " + std::to_string(id) + " assignedValue " + std::to_string(assigned) +
                 " is no card; a random card is dealt instead");
            assigned = -1;
        }
        CARD& card = field.cards[id];
        // When an id repeats, the earlier card's special mark is taken back first, so
        // specialCardsLeft counts the slot once; the later element's values and lists replace the
        // earlier ones.
        if (card.onTable == 1) {
            fLog("level file: card id " + std::to_string(id) + " appears twice; the later card replaces it");
            if (card.isSpecial) --field.specialCardsLeft;
        }
        card.placeOnTable();
        card.setLayout(zLayer, x, y, angle);
        card.setId(assigned);
        card.isSpecial = node.attribute("isSpecial").as_bool();
        if (card.isSpecial) ++field.specialCardsLeft;
        if (id > field.maximumCardID) field.maximumCardID = id;
        // A card with a preset identity starts face up; one left at -1 starts face down.
        card.faceDown = assigned == -1;
        card.over = readCovering(node, "over", id);
        std::vector<int32_t> under = readCovering(node, "under", id);
        // This forces already-placed slots face down; a card whose element comes later sets
        // faceDown again from its own assignedValue, so element order decides the result.
        for (int32_t u : under) field.cards[u].faceDown = true;
        card.under = std::move(under);
    }
}

pugi::xml_node appendCardNode(pugi::xml_node parent, int32_t slot, const CARD& card) {
    pugi::xml_node node = parent.append_child("card");
    node.append_attribute("id").set_value(slot);
    node.append_attribute("zLayer").set_value(card.zLayer);
    node.append_attribute("x").set_value(formatReal(card.x).c_str());
    node.append_attribute("y").set_value(formatReal(card.y).c_str());
    // CARD.angle is held in radians; multiplying by about 180/π writes degrees, which
    // placeLevelCards reads back unchanged.
    node.append_attribute("angle").set_value(formatReal(card.angle * 57.295776f).c_str());
    // The identity is written as assignedValue, so a random card (-1) stays random when read back.
    node.append_attribute("assignedValue").set_value(card.id);
    node.append_attribute("isSpecial").set_value(card.isSpecial ? "true" : "false");
    return node;
}

void buildLevelDocument(pugi::xml_document& document, int32_t levelIndex, const std::array<CARD, FIELD_SLOTS>& cards,
                        const LEVEL_FILE_ROOT& rootValues) {
    // Resetting first keeps repeated builds into the same document from piling up level elements.
    document.reset();
    pugi::xml_node level = document.append_child("level");
    level.append_attribute("levelNumber").set_value(levelIndex);
    int32_t written = 0;
    for (int32_t s = 0; s < FIELD_SLOTS; ++s) {
        const CARD& card = cards[s];
        if (card.onTable != 1) continue;
        pugi::xml_node node = appendCardNode(level, s, card);
        for (int32_t j = 0; j < FIELD_SLOTS; ++j) {
            // Overlapping cards on the same layer get no entry at all. A lower-layer neighbour is
            // listed as under and a higher one as over, so each overlapping pair appears in both
            // cards' elements.
            if (j == s || cards[j].onTable != 1 || cards[j].zLayer == card.zLayer) continue;
            if (!cardsOverlap(card, cards[j])) continue;
            const char* kind = cards[j].zLayer < card.zLayer ? "under" : "over";
            node.append_child(kind).text().set(j);
        }
        ++written;
    }
    // The count is appended after the loop, so it always equals the number of card elements
    // written, whatever the field's own counter says.
    level.append_attribute("countOfCards").set_value(written);
    level.append_attribute("numberOfTurnovers").set_value(rootValues.numberOfTurnovers);
    level.append_attribute("numberOfCardsInStockPile").set_value(rootValues.numberOfCardsInStockPile);
    level.append_attribute("numberOfReservePiles").set_value(rootValues.numberOfReservePiles);
    level.append_attribute("numberOfBonusCards").set_value(rootValues.numberOfBonusCards);
}

int32_t writeLevel(const std::string& path, int32_t levelIndex, const std::array<CARD, FIELD_SLOTS>& cards,
                   const LEVEL_FILE_ROOT& rootValues) {
    pugi::xml_document document;
    // This overload builds into a local document that is discarded once the save finishes.
    return writeLevel(path, levelIndex, cards, rootValues, document);
}

int32_t writeLevel(const std::string& path, int32_t levelIndex, const std::array<CARD, FIELD_SLOTS>& cards,
                   const LEVEL_FILE_ROOT& rootValues, pugi::xml_document& document) {
    buildLevelDocument(document, levelIndex, cards, rootValues);
    // On failure nothing is retried; the caller only gets 0 and the log line.
    if (!writeDocumentAtomically(document, path)) {
        fLog("writeLevel: level " + std::to_string(levelIndex) + " not saved to " + path);
        return 0;
    }
    return 1;
}
