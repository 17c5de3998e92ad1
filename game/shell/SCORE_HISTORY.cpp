/*
 * Stores each record as one play element under a history root, with the three balls packed into a
 * single space-separated attribute. loadHistory keeps only the records that pass the range checks
 * and trims them to the newest HISTORY_RECORD_LIMIT. appendHistory reloads the file, moves a
 * damaged one aside, adds the record and rewrites the whole file through the atomic save. Both
 * read with HISTORY_SIZE_LIMIT instead of the ordinary save bound.
 */
#include "game/shell/SCORE_HISTORY.h"

#include <cstdlib>
#include <ctime>

#include <pugixml.hpp>

#include "framework/CORE/TC_LOG.h"
#include "game/shell/PROGRESS.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/USER_FOLDER.h"

using TVK::fLog;

namespace {

// Gives, for example, "7 3 -1" for a frame with no third ball; readRecord parses this form back.
std::string ballsText(const HISTORY_RECORD& record) {
    return std::to_string(record.ball1) + " " + std::to_string(record.ball2) + " " + std::to_string(record.ball3);
}

bool inRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// Values only a damaged or hand-made file can hold; such a record would put
// nonsense into every figure shown from the history.
bool plausibleTime(const std::string& when) {
    // The stored form "YYYY-MM-DD HH:MM:SS" is 19 characters long. Only digits, dashes, colons and
    // spaces pass, and an empty time passes too.
    if (when.size() > 19) return false;
    for (char c : when)
        if (!(c >= '0' && c <= '9') && c != '-' && c != ':' && c != ' ') return false;
    return true;
}

bool plausible(const HISTORY_RECORD& r) {
    // Ranges: pack 1-12, frame 1-10, bonus 0-2, each ball -1 to 10, result 1-4 and pins 0-30;
    // money and seconds need only be non-negative.
    return plausibleTime(r.when) && inRange(r.pack, 1, PACK_COUNT) && inRange(r.frame, 1, FRAMES_PER_PACK) &&
           inRange(r.bonus, 0, 2) && inRange(r.ball1, -1, PINS_PER_FRAME) && inRange(r.ball2, -1, PINS_PER_FRAME) &&
           inRange(r.ball3, -1, PINS_PER_FRAME) && inRange(r.result, 1, 4) && inRange(r.pins, 0, 3 * PINS_PER_FRAME) &&
           r.money >= 0 && r.seconds >= 0;
}

bool readRecord(const pugi::xml_node& node, HISTORY_RECORD& record) {
    record.when = node.attribute("at").as_string();
    record.pack = node.attribute("pack").as_int();
    record.frame = node.attribute("frame").as_int();
    record.bonus = node.attribute("bonus").as_int();
    // "balls" is three small numbers; anything else (or a number too large for
    // strtol to hold) is left out of range and the record is skipped.
    const char* text = node.attribute("balls").as_string();
    int32_t* balls[3] = {&record.ball1, &record.ball2, &record.ball3};
    for (int32_t* ball : balls) {
        char* end = nullptr;
        // strtol skips leading spaces, so "7 3 -1" reads as 7, 3 and -1. A value out of range
        // becomes 11, which plausible rejects, and fewer than three numbers fail at once.
        const long value = std::strtol(text, &end, 10);
        if (end == text) return false;
        *ball = value < -1 || value > PINS_PER_FRAME ? PINS_PER_FRAME + 1 : static_cast<int32_t>(value);
        text = end;
    }
    // Any text after the third number, as in "1 2 3 4" or a trailing space, rejects the record.
    if (*text != '\0') return false;
    // Missing attributes read as 0, so a record with no result fails the 1-4 check.
    record.result = node.attribute("result").as_int();
    record.pins = node.attribute("pins").as_int();
    record.money = node.attribute("money").as_int();
    record.seconds = node.attribute("seconds").as_int();
    return plausible(record);
}

void writeRecord(pugi::xml_node parent, const HISTORY_RECORD& record) {
    pugi::xml_node node = parent.append_child("play");
    node.append_attribute("at").set_value(record.when.c_str());
    node.append_attribute("pack").set_value(record.pack);
    node.append_attribute("frame").set_value(record.frame);
    node.append_attribute("bonus").set_value(record.bonus);
    node.append_attribute("balls").set_value(ballsText(record).c_str());
    node.append_attribute("result").set_value(record.result);
    node.append_attribute("pins").set_value(record.pins);
    node.append_attribute("money").set_value(record.money);
    node.append_attribute("seconds").set_value(record.seconds);
}

}  // namespace

std::string historyFilePath(int32_t slot, int32_t mode) {
    // Mode 1 adds "_p" and any other mode gives the junior name; slot 2 in mode 1 is
    // player2_p_history.xml.
    return userFolder + "/Saves/player" + std::to_string(slot) + (mode == 1 ? "_p" : "") + "_history.xml";
}

std::vector<std::string> playerSaveFiles(int32_t slot) {
    std::vector<std::string> files;
    for (int32_t mode = 0; mode < MODE_COUNT; ++mode) files.push_back(progressFilePath(slot, mode));
    for (int32_t mode = 0; mode < MODE_COUNT; ++mode) files.push_back(historyFilePath(slot, mode));
    return files;
}

std::string historyTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

SAVE_READ loadHistory(int32_t slot, int32_t mode, std::vector<HISTORY_RECORD>& records) {
    records.clear();
    const std::string path = historyFilePath(slot, mode);
    pugi::xml_document document;
    std::string reason;
    const SAVE_READ read = readSaveDocument(document, path, &reason, HISTORY_SIZE_LIMIT);
    // An unreadable file returns with records left empty.
    if (read == SAVE_UNREADABLE) {
        fLog("Score history " + path + " cannot be read (" + reason + "); it counts as empty");
        return read;
    }
    int32_t skipped = 0;
    for (pugi::xml_node node : document.child("history").children("play")) {
        HISTORY_RECORD record;
        if (readRecord(node, record))
            records.push_back(record);
        else
            ++skipped;
    }
    if (skipped > 0)
        fLog("Score history " + path + ": " + std::to_string(skipped) + " records with impossible values skipped");
    // A file of 5003 valid records keeps only the last 5000, so the oldest three are dropped.
    if (records.size() > HISTORY_RECORD_LIMIT)
        records.erase(records.begin(), records.end() - static_cast<std::ptrdiff_t>(HISTORY_RECORD_LIMIT));
    return read;
}

bool appendHistory(int32_t slot, int32_t mode, const HISTORY_RECORD& record) {
    if (sandboxMode) return false;
    const std::string path = historyFilePath(slot, mode);
    std::vector<HISTORY_RECORD> records;
    // A damaged history is moved out of the way with a log line before a new one
    // is begun, so whatever it still holds stays on disk for the player.
    if (loadHistory(slot, mode, records) == SAVE_UNREADABLE && !keepUnreadableAside(path, HISTORY_SIZE_LIMIT))
        return false;
    records.push_back(record);
    // loadHistory already trimmed the list, so it is at most one over the limit here. For example,
    // 5001 records give first = 1, and the oldest is not written.
    const size_t first = records.size() > HISTORY_RECORD_LIMIT ? records.size() - HISTORY_RECORD_LIMIT : 0;
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("history");
    for (size_t i = first; i < records.size(); ++i) writeRecord(root, records[i]);
    return writeDocumentAtomically(document, path);
}
