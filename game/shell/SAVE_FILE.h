#pragma once
// Every file written for the player goes through here: the document is written
// whole to a temporary file in the same folder, flushed to disk and renamed over
// the old file, so a crash or a full disk never leaves half a save behind.
#include <cstdint>
#include <string>

#include <pugixml.hpp>

// Writes document (XML declaration, one tab per level) to path atomically.
// False when it could not; the old file is then untouched.
bool writeDocumentAtomically(const pugi::xml_document& document, const std::string& path);
// The same for text that is not XML (the results reports).
bool writeFileAtomically(const std::string& data, const std::string& path);

// Result of reading a save file.
enum SAVE_READ : int32_t { SAVE_MISSING = 0, SAVE_LOADED = 1, SAVE_UNREADABLE = -1 };
// The game's own saves are a few KB and three elements deep; a file beyond these
// bounds is not of the game's form and counts as unreadable.
constexpr size_t SAVE_SIZE_LIMIT = 128 * 1024;
constexpr int32_t SAVE_DEPTH_LIMIT = 16;

// Parses path with the default options into document; an unreadable file (one that
// does not parse, is larger or deeper than the bounds, or is no regular file: a
// folder, a pipe, a device) leaves the document empty, and reason says why.
// sizeLimit is for the one save that is larger by design (the score history).
SAVE_READ readSaveDocument(pugi::xml_document& document, const std::string& path, std::string* reason = nullptr,
                           size_t sizeLimit = SAVE_SIZE_LIMIT);

// Before a file is written over: when it exists but does not parse, it is renamed
// to path + ".unreadable" (or ".unreadable-2", "-3" ... when taken) and logged,
// so the player's data is never silently destroyed. True when nothing stands in
// the way of writing (no file, a readable file, or one kept aside).
bool keepUnreadableAside(const std::string& path, size_t sizeLimit = SAVE_SIZE_LIMIT);

// Renames an existing file to path + suffix (or suffix + "-2", "-3" ... when taken)
// and logs why. True when the file is aside or was not there.
bool keepFileAside(const std::string& path, const std::string& suffix, const std::string& why);

// Removes the temporary files that saves interrupted by a crash left in folder
// (the game's own names only: players.xml, playerN.xml, playerN_p.xml, their
// score histories playerN_history.xml and playerN_p_history.xml, and
// statistics.xml and the results reports level_number_*.txt, followed by ".tmp-"
// and six characters), each with a log line.
void removeStaleTemporaries(const std::string& folder);
// The same for the results reports (level_number_...txt) in each launch's folder
// (Statistics/1, Statistics/2 ...) of statisticsFolder.
void removeStaleReportTemporaries(const std::string& statisticsFolder);

// For tests: the next atomic write stops after this many bytes of the temporary
// file and fails as a full disk would. Negative: no fault (the default).
void setSaveFaultForTesting(int64_t failAfterBytes);
