/*
 * Keeps levelsInfo, one frame record per level for every mode and player slot, and moves it
 * between memory and one XML file per slot and mode. loadLevelsInfo clears a mode and then reads
 * each slot in use, clamping every value that could reach past the tables or overflow totals.
 * saveLevelsInfo writes each slot of the current game mode and then the current player's money.
 * Each write goes through keepUnreadableAside and writeDocumentAtomically. countLaunch keeps a
 * separate session counter in the statistics file. The accessors treat mode -1 as the current
 * gameMode, and any index out of range reads 0 or changes nothing.
 */
#include "game/shell/PROGRESS.h"

#include <cstdint>

#include <pugixml.hpp>

#include "framework/CORE/TC_LOG.h"
#include "game/shell/PACK_RULES.h"
#include "game/shell/SAVE_FILE.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/USER_FOLDER.h"

using TVK::fLog;

LEVELS_TABLE levelsInfo{};
// Set only by countLaunch, to the count read before this run's increment.
int32_t launchNumber = 0;

namespace {
// Indexed by the FIELD_ constants. The entry at FIELD_BALL3 is read and written only for the last
// frame of a pack.
constexpr const char* FIELD_ATTRIBUTES[FRAME_FIELDS] = {"result", "specialCards1", "specialCards2", "score",
                                                        "specialCards3"};

int32_t resolveMode(int32_t mode) { return mode == -1 ? gameMode : mode; }
bool validMode(int32_t mode) { return mode >= 0 && mode < MODE_COUNT; }
bool validSlot(int32_t slot) { return slot >= 0 && slot < MAX_PLAYERS; }
bool validLevel(int32_t level) { return level >= 0 && level < LEVELS_PER_MODE; }
bool isTenthFrame(int32_t level) { return level % FRAMES_PER_PACK == FRAMES_PER_PACK - 1; }

// Players whose tables are in use; a count outside 0-5 never reaches past the table.
int32_t playerCount() {
    return numberOfPlayers < 0 ? 0 : numberOfPlayers > MAX_PLAYERS ? MAX_PLAYERS : numberOfPlayers;
}

void readSlot(int32_t mode, int32_t slot) {
    const std::string path = progressFilePath(slot, mode);
    pugi::xml_document document;
    std::string reason;
    // Only an unreadable file is reported. Any other result goes on with the document as read, and
    // an empty one adds nothing, so the slot keeps the zeros clearMode left.
    if (readSaveDocument(document, path, &reason) == SAVE_UNREADABLE) {
        fLog("Progress file " + path + " cannot be read (" + reason + "); it counts as empty");
        return;
    }
    auto& table = levelsInfo[mode][slot];
    for (pugi::xml_node node : document.child("info").children("level")) {
        pugi::xml_attribute idAttribute = node.attribute("id");
        int32_t id = idAttribute.as_int();
        // A level without an id, or with one out of range, is skipped. A repeated id overwrites
        // the earlier one.
        if (!idAttribute || !validLevel(id)) continue;
        FRAME_RECORD& record = table[id];
        // A missing attribute reads as 0.
        for (int32_t field = 0; field < FIELD_BALL3; ++field) record[field] = node.attribute(FIELD_ATTRIBUTES[field]).as_int();
        if (isTenthFrame(id)) record[FIELD_BALL3] = node.attribute(FIELD_ATTRIBUTES[FIELD_BALL3]).as_int();
        // The state picks images and texts by its value; one that no frame can have
        // counts as locked rather than reaching past those tables.
        if (record[FIELD_RESULT] < RESULT_LOCKED || record[FIELD_RESULT] > RESULT_STRIKE) {
            fLog("Progress file " + path + ": level " + std::to_string(id) + " has no valid result; it counts as locked");
            record[FIELD_RESULT] = RESULT_LOCKED;
        }
        // Balls knock down at most ten pins and a pack scores at most 300 (-1: a
        // ball still to play, a total not worked out yet); larger values would
        // overflow the running totals.
        for (int32_t field : {FIELD_BALL1, FIELD_BALL2, FIELD_BALL3, FIELD_SCORE}) {
            const int32_t low = -1;
            const int32_t high = field == FIELD_SCORE ? MAX_PACK_SCORE : PINS_PER_FRAME;
            const int32_t value = record[field];
            if (value >= low && value <= high) continue;
            // Example: a ball of 12 is stored as 10, and a score of -5 as -1.
            record[field] = value < low ? low : high;
            fLog("Progress file " + path + ": level " + std::to_string(id) + " " + FIELD_ATTRIBUTES[field] + " " +
                 std::to_string(value) + " is outside " + std::to_string(low) + "-" + std::to_string(high) + "; " +
                 std::to_string(record[field]) + " used");
        }
    }
}

void writeSlot(int32_t mode, int32_t slot) {
    const std::string path = progressFilePath(slot, mode);
    // When keepUnreadableAside reports false, the existing file is left as it is.
    if (!keepUnreadableAside(path)) return;
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("info");
    const auto& table = levelsInfo[mode][slot];
    for (int32_t level = 0; level < LEVELS_PER_MODE; ++level) {
        const FRAME_RECORD& record = table[level];
        // Records whose result is below RESULT_LOCKED get no element, so they read back as absent.
        if (record[FIELD_RESULT] < RESULT_LOCKED) continue;
        pugi::xml_node node = root.append_child("level");
        node.append_attribute("id").set_value(level);
        for (int32_t field = 0; field < FIELD_BALL3; ++field)
            node.append_attribute(FIELD_ATTRIBUTES[field]).set_value(record[field]);
        if (isTenthFrame(level)) node.append_attribute(FIELD_ATTRIBUTES[FIELD_BALL3]).set_value(record[FIELD_BALL3]);
    }
    // readSlot never reads this count.
    root.append_attribute("levelsNumber").set_value(LEVELS_PER_MODE);
    writeDocumentAtomically(document, path);
}

int32_t totalScore(int32_t slot, int32_t mode) {
    if (!validSlot(slot) || !validMode(mode)) return 0;
    int32_t total = 0;
    // Closed packs add nothing to the total.
    for (int32_t pack = 0; pack < PACK_COUNT; ++pack)
        if (isPackOpen(pack)) total += getPackTotalOf(slot, mode, pack);
    return total;
}
}  // namespace

std::string progressFilePath(int32_t slot, int32_t mode) {
    // Mode 1 gets the "_p" suffix and every other mode none. Example: slot 2 in mode 1 gives
    // userFolder + "/Saves/player2_p.xml".
    return userFolder + "/Saves/player" + std::to_string(slot) + (mode == 1 ? "_p" : "") + ".xml";
}

std::string statisticsFilePath() { return userFolder + "/Statistics/statistics.xml"; }

void loadLevelsInfo(int32_t mode) {
    fLog("START - loadLevelsInfo()");
    // Without players, nothing is cleared, and the END line is not logged.
    if (numberOfPlayers <= 0) return;
    mode = resolveMode(mode);
    if (!validMode(mode)) return;
    // Clearing first means a slot with no file, or one with a missing level, starts from zeros
    // instead of from the previous load.
    clearMode(mode);
    for (int32_t slot = 0; slot < playerCount(); ++slot) readSlot(mode, slot);
    if (validMode(gameMode) && validSlot(currentPlayer)) {
        int32_t& first = levelsInfo[gameMode][currentPlayer][0][FIELD_RESULT];
        // This applies to gameMode, which can differ from the mode just loaded. A result of 0 on
        // the current player's first level becomes 1.
        if (first == 0) first = 1;
    }
    fLog("END - loadLevelsInfo()");
}

void saveLevelsInfo() {
    // Sandbox mode returns before any logging, so neither progress nor money is written.
    if (sandboxMode) return;
    fLog("START - saveLevelsInfo()");
    if (numberOfPlayers <= 0 || !validMode(gameMode)) return;
    for (int32_t slot = 0; slot < playerCount(); ++slot) writeSlot(gameMode, slot);
    // Money and bonuses follow the progress files, each saved on its own.
    saveMoneyAndBonuses(currentPlayer);
    fLog("END - saveLevelsInfo()");
}

void countLaunch() {
    const std::string path = statisticsFilePath();
    pugi::xml_document read;
    std::string reason;
    if (readSaveDocument(read, path, &reason) == SAVE_UNREADABLE)
        fLog("Statistics file " + path + " cannot be read (" + reason + "); counting from 0");
    launchNumber = read.child("statistics").attribute("sessionNumber").as_int();
    // A negative count, as from a hand-edited file, restarts at 0.
    if (launchNumber < 0) {
        fLog("Statistics file: sessionNumber " + std::to_string(launchNumber) + " is negative; counting from 0");
        launchNumber = 0;
    }
    // At the largest count the counter stays put instead of wrapping to a negative number.
    const int32_t next = launchNumber == INT32_MAX ? launchNumber : launchNumber + 1;
    if (launchNumber == INT32_MAX) fLog("Statistics file: sessionNumber is at its maximum; it stays there");
    // The file is written new with the one element the game reads: whatever else a
    // damaged file held is not carried along (nor can a second `statistics` element
    // shadow the count).
    pugi::xml_document document;
    document.append_child("statistics").append_attribute("sessionNumber").set_value(next);
    if (keepUnreadableAside(path)) writeDocumentAtomically(document, path);
}

void clearMode(int32_t mode) {
    if (!validMode(mode)) return;
    // Only slots in use are cleared; the tables of higher slots keep their values.
    for (int32_t slot = 0; slot < playerCount(); ++slot)
        for (FRAME_RECORD& record : levelsInfo[mode][slot]) record.fill(0);
}

void clearSlot(int32_t slot) {
    if (!validSlot(slot)) return;
    // Only mode 0's table of this slot is cleared.
    for (FRAME_RECORD& record : levelsInfo[0][slot]) record.fill(0);
}

int32_t getLevelField(int32_t slot, int32_t level, int32_t field, int32_t mode) {
    mode = resolveMode(mode);
    if (!validMode(mode) || !validSlot(slot) || !validLevel(level) || field < 0 || field >= FRAME_FIELDS) return 0;
    return levelsInfo[mode][slot][level][field];
}

void setLevelField(int32_t slot, int32_t level, int32_t field, int32_t value, int32_t mode) {
    mode = resolveMode(mode);
    if (!validMode(mode) || !validSlot(slot) || !validLevel(level) || field < 0 || field >= FRAME_FIELDS) return;
    // The value is stored unchecked; the range checks apply only when reading the file.
    levelsInfo[mode][slot][level][field] = value;
}

bool isLevelOpen(int32_t level) { return getLevelField(currentPlayer, level, FIELD_RESULT) > RESULT_LOCKED; }

int32_t packsWith300() {
    int32_t count = 0;
    for (int32_t pack = 0; pack < PACK_COUNT; ++pack)
        if (getLevelField(currentPlayer, pack * FRAMES_PER_PACK, FIELD_RESULT) >= RESULT_OPEN_FRAME &&
            getPackTotalOf(currentPlayer, gameMode, pack) == 300)
            ++count;
    return count;
}

int32_t getTotalScore(int32_t mode) { return totalScore(currentPlayer, resolveMode(mode)); }

int32_t getTotalScoreOfSlot(int32_t slot) { return totalScore(slot, gameMode); }

void openAllLevels() {
    for (int32_t mode = 0; mode < MODE_COUNT; ++mode) {
        clearMode(mode);
        for (int32_t slot = 0; slot < playerCount(); ++slot)
            for (FRAME_RECORD& record : levelsInfo[mode][slot]) record = {2, 1, 1, 1, 0};
    }
}
