// A score history as a damaged or hostile file may hold it: read, a play appended
// (which keeps an unreadable file aside and begins anew), and read again. Every
// record read is one a play can have, nothing read earlier is lost by the append,
// and the file written stays within the size it is read with.
#include <filesystem>

#include "fuzz/FUZZ_SUPPORT.h"
#include "fuzz/FUZZ_TARGET.h"
#include "game/shell/PLAYERS.h"
#include "game/shell/SCORE_HISTORY.h"
#include "game/shell/SHELL_STATE.h"
#include "game/shell/USER_FOLDER.h"

FUZZ_TARGET(history)(const uint8_t* data, size_t size) {
    fuzzQuietLog();
    userFolder = fuzzFolder();
    const std::string saves = userFolder + "/Saves";
    std::filesystem::create_directories(saves);
    fuzzEmptyFolder(saves);
    sandboxMode = false;
    fuzzWriteFile(historyFilePath(0, 1), data, size);

    std::vector<HISTORY_RECORD> read;
    const SAVE_READ first = loadHistory(0, 1, read);
    FUZZ_CHECK(read.size() <= HISTORY_RECORD_LIMIT);
    for (const HISTORY_RECORD& r : read) {
        FUZZ_CHECK(r.pack >= 1 && r.pack <= 12 && r.frame >= 1 && r.frame <= 10);
        FUZZ_CHECK(r.result >= 1 && r.result <= 4 && r.pins >= 0 && r.pins <= 30);
        FUZZ_CHECK(r.money >= 0 && r.seconds >= 0);
    }

    HISTORY_RECORD added;
    added.when = "2026-01-01 00:00:00";
    FUZZ_CHECK(appendHistory(0, 1, added));
    FUZZ_CHECK(fuzzFileSize(historyFilePath(0, 1)) <= static_cast<long long>(HISTORY_SIZE_LIMIT));
    std::vector<HISTORY_RECORD> after;
    FUZZ_CHECK(loadHistory(0, 1, after) == SAVE_LOADED);
    FUZZ_CHECK(!after.empty() && after.back() == added);
    if (first == SAVE_UNREADABLE) {
        FUZZ_CHECK(after.size() == 1);
    } else {
        // The old records follow on, less the oldest one when the history was full.
        const size_t kept = read.size() == HISTORY_RECORD_LIMIT ? read.size() - 1 : read.size();
        FUZZ_CHECK(after.size() == kept + 1);
        for (size_t i = 0; i < kept; ++i) FUZZ_CHECK(after[i] == read[read.size() - kept + i]);
    }
    return 0;
}
