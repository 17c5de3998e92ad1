#pragma once
// Every frame a player finishes, and every bonus ball of a tenth frame, as one
// record in a history kept per player and mode, so the game can show a bowler
// how he bowls over time. The progress files keep only the best of each frame;
// this file keeps them all, the newest HISTORY_RECORD_LIMIT of them.
// Files: userFolder + "/Saves/player" + slot + "_history.xml" (junior) and
// "/Saves/player" + slot + "_p_history.xml" (professional).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/shell/SAVE_FILE.h"

struct HISTORY_RECORD {
    std::string when;                     // local date and time, "YYYY-MM-DD HH:MM:SS"
    int32_t pack = 1;                     // 1-12
    int32_t frame = 1;                    // 1-10
    int32_t bonus = 0;                    // 0 the frame itself; 1, 2 the tenth frame's bonus balls
    int32_t ball1 = 0, ball2 = 0, ball3 = -1;  // pins of each ball as the frame record holds them; -1 not played
    int32_t result = 1;                   // as in the progress table: 1 unfinished, 2 open, 3 spare, 4 strike
    int32_t pins = 0;                     // pins knocked down by this play
    int32_t money = 0;                    // coins won in this play
    int32_t seconds = 0;                  // seconds of play

    bool operator==(const HISTORY_RECORD&) const = default;
};

// Oldest records are dropped beyond this many.
constexpr size_t HISTORY_RECORD_LIMIT = 5000;
// A full history is about 120 bytes a record; a file larger than this is not one
// the game wrote and counts as damaged, like any other save beyond its bound.
constexpr size_t HISTORY_SIZE_LIMIT = 1024 * 1024;

std::string historyFilePath(int32_t slot, int32_t mode);
// Every file that belongs to a player's slot: progress and history in both modes.
// Deleting or moving a player handles all of them together.
std::vector<std::string> playerSaveFiles(int32_t slot);

// The local time now, in the record's form.
std::string historyTimeNow();

// Reads the history of slot and mode, oldest first, into records. A missing file
// is an empty history; a damaged one reads as empty with a log line (it is kept
// aside by the next append). Records with values no play can have are skipped.
SAVE_READ loadHistory(int32_t slot, int32_t mode, std::vector<HISTORY_RECORD>& records);

// Adds record at the end of the history of slot and mode and writes it with the
// atomic save, so an interruption leaves the history as it was before or after,
// never half written. A damaged history is kept aside first and a new one begun.
// Nothing is written in sandbox mode. False when the file could not be written.
bool appendHistory(int32_t slot, int32_t mode, const HISTORY_RECORD& record);
