#include "game/shell/PROGRESS.h"

#include <pugixml.hpp>

#include "framework/SERVICE/TC_LOG.h"
#include "game/level/PACK_RULES.h"
#include "game/shell/SAVE_FILE.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/USER_FOLDER.h"

using TVK::fLog;

LEVELS_TABLE levelsInfo{};
int32_t launchNumber = 0;

namespace {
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
    if (readSaveDocument(document, path) == SAVE_UNREADABLE) {
        fLog("Progress file " + path + " cannot be read; it counts as empty");
        return;
    }
    auto& table = levelsInfo[mode][slot];
    for (pugi::xml_node node : document.child("info").children("level")) {
        pugi::xml_attribute idAttribute = node.attribute("id");
        int32_t id = idAttribute.as_int();
        if (!idAttribute || !validLevel(id)) continue;
        FRAME_RECORD& record = table[id];
        for (int32_t field = 0; field < FIELD_BALL3; ++field) record[field] = node.attribute(FIELD_ATTRIBUTES[field]).as_int();
        if (isTenthFrame(id)) record[FIELD_BALL3] = node.attribute(FIELD_ATTRIBUTES[FIELD_BALL3]).as_int();
        // The state picks images and texts by its value; one that no frame can have
        // counts as locked rather than reaching past those tables.
        if (record[FIELD_RESULT] < 0 || record[FIELD_RESULT] > 4) {
            fLog("Progress file " + path + ": level " + std::to_string(id) + " has no valid result; it counts as locked");
            record[FIELD_RESULT] = 0;
        }
    }
}

void writeSlot(int32_t mode, int32_t slot) {
    const std::string path = progressFilePath(slot, mode);
    if (!keepUnreadableAside(path)) return;
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("info");
    const auto& table = levelsInfo[mode][slot];
    for (int32_t level = 0; level < LEVELS_PER_MODE; ++level) {
        const FRAME_RECORD& record = table[level];
        if (record[FIELD_RESULT] < 0) continue;
        pugi::xml_node node = root.append_child("level");
        node.append_attribute("id").set_value(level);
        for (int32_t field = 0; field < FIELD_BALL3; ++field)
            node.append_attribute(FIELD_ATTRIBUTES[field]).set_value(record[field]);
        if (isTenthFrame(level)) node.append_attribute(FIELD_ATTRIBUTES[FIELD_BALL3]).set_value(record[FIELD_BALL3]);
    }
    root.append_attribute("levelsNumber").set_value(LEVELS_PER_MODE);
    writeDocumentAtomically(document, path);
}

int32_t totalScore(int32_t slot, int32_t mode) {
    if (!validSlot(slot) || !validMode(mode)) return 0;
    int32_t total = 0;
    for (int32_t pack = 0; pack < PACK_COUNT; ++pack)
        if (isPackOpen(pack)) total += getPackTotalOf(slot, mode, pack);
    return total;
}
}  // namespace

std::string progressFilePath(int32_t slot, int32_t mode) {
    return userFolder + "/Saves/player" + std::to_string(slot) + (mode == 1 ? "_p" : "") + ".xml";
}

std::string statisticsFilePath() { return userFolder + "/Statistics/statistics.xml"; }

void loadLevelsInfo(int32_t mode) {
    fLog("START - loadLevelsInfo()");
    if (numberOfPlayers <= 0) return;
    mode = resolveMode(mode);
    if (!validMode(mode)) return;
    clearMode(mode);
    for (int32_t slot = 0; slot < playerCount(); ++slot) readSlot(mode, slot);
    if (validMode(gameMode) && validSlot(currentPlayer)) {
        int32_t& first = levelsInfo[gameMode][currentPlayer][0][FIELD_RESULT];
        if (first == 0) first = 1;
    }
    fLog("END - loadLevelsInfo()");
}

void saveLevelsInfo() {
    if (sandboxMode) return;
    fLog("START - saveLevelsInfo()");
    if (numberOfPlayers <= 0 || !validMode(gameMode)) return;
    for (int32_t slot = 0; slot < playerCount(); ++slot) writeSlot(gameMode, slot);
    saveMoneyAndBonuses(currentPlayer);
    fLog("END - saveLevelsInfo()");
}

void countLaunch() {
    const std::string path = statisticsFilePath();
    pugi::xml_document document;
    if (readSaveDocument(document, path) == SAVE_UNREADABLE)
        fLog("Statistics file " + path + " cannot be read; counting from 0");
    pugi::xml_node root = document.child("statistics");
    launchNumber = root.attribute("sessionNumber").as_int();
    if (launchNumber < 0) launchNumber = 0;
    // The count lives on the one `statistics` element: a second one appended beside
    // it would never be read, and the count would stay at 0 for ever.
    if (!root) root = document.append_child("statistics");
    pugi::xml_attribute session = root.attribute("sessionNumber");
    if (!session) session = root.append_attribute("sessionNumber");
    session.set_value(launchNumber + 1);
    if (keepUnreadableAside(path)) writeDocumentAtomically(document, path);
}

void clearMode(int32_t mode) {
    if (!validMode(mode)) return;
    for (int32_t slot = 0; slot < playerCount(); ++slot)
        for (FRAME_RECORD& record : levelsInfo[mode][slot]) record.fill(0);
}

void clearSlot(int32_t slot) {
    if (!validSlot(slot)) return;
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
    levelsInfo[mode][slot][level][field] = value;
}

bool isLevelOpen(int32_t level) { return getLevelField(currentPlayer, level, FIELD_RESULT) > 0; }

int32_t packsWith300() {
    int32_t count = 0;
    for (int32_t pack = 0; pack < PACK_COUNT; ++pack)
        if (getLevelField(currentPlayer, pack * FRAMES_PER_PACK, FIELD_RESULT) >= 2 &&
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
