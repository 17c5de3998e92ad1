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

// Result of reading a save file.
enum SAVE_READ : int32_t { SAVE_MISSING = 0, SAVE_LOADED = 1, SAVE_UNREADABLE = -1 };
// Parses path with the default options into document; an unreadable file leaves
// the document empty.
SAVE_READ readSaveDocument(pugi::xml_document& document, const std::string& path);

// Before a file is written over: when it exists but does not parse, it is renamed
// to path + ".unreadable" (or ".unreadable-2", "-3" ... when taken) and logged,
// so the player's data is never silently destroyed. True when nothing stands in
// the way of writing (no file, a readable file, or one kept aside).
bool keepUnreadableAside(const std::string& path);

// For tests: the next atomic write stops after this many bytes of the temporary
// file and fails as a full disk would. Negative: no fault (the default).
void setSaveFaultForTesting(int64_t failAfterBytes);
