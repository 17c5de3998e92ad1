#pragma once
// Level files: one XML document per frame with the card layout and the stock's
// size. Reading is split in steps because the frame interleaves them with the
// stock's random draws; writing is the editor's.
#include <cstddef>
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "game/level/CARD_FIELD.h"

// Root values as they stand in the file (0 when missing).
struct LEVEL_FILE_ROOT {
    int32_t levelNumber = 0;
    int32_t countOfCards = 0;
    int32_t numberOfTurnovers = 0;
    int32_t numberOfCardsInStockPile = 0;
    int32_t numberOfReservePiles = 0;
    int32_t numberOfBonusCards = 0;
};

// The largest level file read: a level of 300 cards each listing every other one
// as over or under stays well below it; the game's own files are a few KB.
constexpr size_t LEVEL_FILE_BYTE_LIMIT = 8 * 1024 * 1024;

// "Levels/Level_" + index + ".xml", relative to the installation's Resources folder.
std::string levelFileName(int32_t levelIndex);
// Loads the document; a missing, empty, broken, oversized or too deeply nested
// file, or one without a `level` element, leaves it empty (an empty field) and
// is logged with the file and the reason. False then.
bool loadLevelDocument(const std::string& path, pugi::xml_document& document);
LEVEL_FILE_ROOT readLevelRoot(const pugi::xml_document& document);
// 0 or missing means 52; a negative size reads as 52 and more than the stock
// holds is cut to 208, each with a log line.
int32_t stockSizeFor(int32_t fileValue);
// Outside 1-5 means 2; the player's bought places are added, capped at 5.
int32_t pileCountFor(int32_t fileValue, int32_t boughtPlaces);
// A negative count reads as 0 (logged).
int32_t cardCountFor(int32_t fileValue);
int32_t bonusCountFor(int32_t fileValue, int32_t stockSize);

// A card centre further than this from the table's origin on either axis is no
// layout: its flights alone would take hours. Such cards are skipped.
constexpr float LEVEL_POSITION_LIMIT = 10000.0f;

// Places the file's cards on the field (the field must be cleared first):
// positions, layers, identities, pins and covering lists; sets maximumCardID and
// specialCardsLeft. Entries that would leave the tables, and cards placed beyond
// LEVEL_POSITION_LIMIT, are skipped with a log line (naming fileName when given).
void placeLevelCards(const pugi::xml_document& document, CARD_FIELD& field, const std::string& fileName = {});

// One card as a "card" element appended to parent: slot, layer, position, angle
// in degrees, value and pin mark. The level file and the editor's clipboard
// both write cards this way; the covering lists are the level file's own.
pugi::xml_node appendCardNode(pugi::xml_node parent, int32_t slot, const CARD& card);

// The editor's level document: every card on the table at its current position,
// with the covering lists worked out from cardsOverlap and the layers.
void buildLevelDocument(pugi::xml_document& document, int32_t levelIndex, const std::array<CARD, FIELD_SLOTS>& cards,
                        const LEVEL_FILE_ROOT& rootValues);
// The editor's writer: the document above, saved like every other file the game
// writes (whole to a temporary file, then renamed over the old one), so a crash
// while saving never leaves half a level. Returns 1, or 0 with the old file untouched.
int32_t writeLevel(const std::string& path, int32_t levelIndex, const std::array<CARD, FIELD_SLOTS>& cards,
                   const LEVEL_FILE_ROOT& rootValues);
// The same, keeping the document it built (the editor copies it to its clipboard).
int32_t writeLevel(const std::string& path, int32_t levelIndex, const std::array<CARD, FIELD_SLOTS>& cards,
                   const LEVEL_FILE_ROOT& rootValues, pugi::xml_document& document);
