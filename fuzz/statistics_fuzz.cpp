// The statistics file as a damaged or hostile file may hold it: two launches in a
// row count on by one (or stay at the largest count), never go negative, and the
// file written is the game's one small element.
#include <climits>
#include <filesystem>

#include "fuzz/FUZZ_SUPPORT.h"
#include "fuzz/FUZZ_TARGET.h"
#include "game/shell/PROGRESS.h"
#include "game/shell/USER_FOLDER.h"

FUZZ_TARGET(statistics)(const uint8_t* data, size_t size) {
    fuzzQuietLog();
    userFolder = fuzzFolder();
    const std::string folder = userFolder + "/Statistics";
    std::filesystem::create_directories(folder);
    fuzzEmptyFolder(folder);
    fuzzWriteFile(statisticsFilePath(), data, size);

    countLaunch();
    const int32_t first = launchNumber;
    FUZZ_CHECK(first >= 0);
    FUZZ_CHECK(fuzzFileSize(statisticsFilePath()) < 256);
    countLaunch();
    FUZZ_CHECK(launchNumber == (first == INT32_MAX ? INT32_MAX : first + 1));
    return 0;
}
