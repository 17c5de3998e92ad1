#include "game/shell/USER_FOLDER.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "framework/SERVICE/TC_FILE_SYSTEM.h"
#include "framework/SERVICE/TC_LOG.h"
#include "framework/SERVICE/TC_STRINGS.h"
#include "game/shell/SAVE_FILE.h"

std::string userFolder;

namespace {
// A folder only this user can enter, made fresh (mkdtemp), so nobody else can have
// prepared it.
std::string privateTemporaryFolder() {
    std::error_code error;
    std::string base = std::filesystem::temp_directory_path(error).string();
    if (error || base.empty()) base = "/tmp";
    std::string pattern = base + "/pinvale-XXXXXX";
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}
}  // namespace

void makeUserFolders() {
    auto* files = TVK::fGetFileSystem();
    if (auto documents = files->fDocumentsFolder()) {
        userFolder = TVK::fNormalizePath(*documents);
    } else if (auto data = files->fDataHomeFolder()) {
        userFolder = TVK::fNormalizePath(*data);
        TVK::fLog("No documents folder; keeping saves in " + userFolder);
    } else {
        userFolder = privateTemporaryFolder();
        TVK::fLog("No documents or data folder; saves last only until the system clears " +
                  (userFolder.empty() ? std::string("(none)") : userFolder));
    }
    while (userFolder.size() > 1 && userFolder.back() == '/') userFolder.pop_back();
    userFolder += "/Quillmoor";
    TVK::TC_FILE_SYSTEM::fCreateFolders(userFolder);
    userFolder += "/Pinvale";
    TVK::TC_FILE_SYSTEM::fCreateFolders(userFolder);
    TVK::TC_FILE_SYSTEM::fCreateFolders(userFolder + "/Saves");
    TVK::TC_FILE_SYSTEM::fCreateFolders(userFolder + "/Statistics");
    // A crash during a save leaves its temporary file behind; one per crash would pile up.
    removeStaleTemporaries(userFolder + "/Saves");
    removeStaleTemporaries(userFolder + "/Statistics");
}
