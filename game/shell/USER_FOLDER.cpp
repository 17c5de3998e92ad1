#include "game/shell/USER_FOLDER.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "framework/PLATFORM/TC_PLATFORM.h"
#include "framework/SERVICE/TC_FILE_LOCK.h"
#include "framework/SERVICE/TC_FILE_SYSTEM.h"
#include "framework/CORE/TC_LOG.h"
#include "framework/CORE/TC_STRINGS.h"
#include "game/shell/SAVE_FILE.h"

std::string userFolder;

namespace {
using TVK::TC_FILE_SYSTEM;

// Held for the whole run; the kernel lets go of it when the process ends, however.
TVK::TC_FILE_LOCK folderLock;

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

std::string withoutTrailingSlash(std::string folder) {
    folder = TVK::fNormalizePath(folder);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

bool isFolder(const std::string& path) { return TC_FILE_SYSTEM::fExists(path) == TC_FILE_SYSTEM::IS_FOLDER; }

std::string gameFolderIn(const std::string& base) { return withoutTrailingSlash(base) + "/Quillmoor/Pinvale"; }

// Creates base + "/Quillmoor/Pinvale" with its Saves and Statistics; that folder
// when all of them are folders now.
std::optional<std::string> makeGameFolder(const std::string& base) {
    std::string folder = withoutTrailingSlash(base) + "/Quillmoor";
    TC_FILE_SYSTEM::fCreateFolders(folder);
    folder += "/Pinvale";
    TC_FILE_SYSTEM::fCreateFolders(folder);
    TC_FILE_SYSTEM::fCreateFolders(folder + "/Saves");
    TC_FILE_SYSTEM::fCreateFolders(folder + "/Statistics");
    if (isFolder(folder + "/Saves") && isFolder(folder + "/Statistics")) return folder;
    return std::nullopt;
}

// The folder the saves go to, with a log line whenever it is not the documents folder's.
std::string chooseUserFolder() {
    auto* platform = TVK::fPlatform();
    const std::optional<std::string> documents = platform->fDocumentsFolder();
    std::optional<std::string> legacy;
    if (auto home = platform->fHomeFolder()) legacy = withoutTrailingSlash(*home) + "/Documents";

    // Saves that exist already are where the player's progress is.
    for (const auto& base : {documents, legacy}) {
        if (!base || !isFolder(gameFolderIn(*base))) continue;
        if (auto folder = makeGameFolder(*base)) return *folder;
    }
    std::string why;
    if (!documents) {
        why = "No documents folder";
    } else if (!isFolder(*documents)) {
        why = "Documents folder " + *documents +
              (TC_FILE_SYSTEM::fExists(*documents) == TC_FILE_SYSTEM::IS_MISSING ? " does not exist" : " is not a folder");
    } else if (auto folder = makeGameFolder(*documents)) {
        return *folder;
    } else {
        why = "No save folders can be made in " + *documents;
    }
    if (auto data = platform->fDataHomeFolder()) {
        if (auto folder = makeGameFolder(*data)) {
            TVK::fLog(why + "; keeping saves in " + *folder);
            return *folder;
        }
    }
    std::string temporary = privateTemporaryFolder();
    std::optional<std::string> folder = temporary.empty() ? std::nullopt : makeGameFolder(temporary);
    TVK::fLog(why + "; no documents or data folder can hold saves; saves last only until the system clears " +
              (folder ? *folder : std::string("(none)")));
    return folder ? *folder : temporary;
}
}  // namespace

std::string userFolderLockPath() { return userFolder + "/pinvale.lock"; }

bool makeUserFolders() {
    userFolder = chooseUserFolder();
    std::string reason;
    switch (folderLock.fAcquire(userFolderLockPath(), &reason)) {
        case TVK::TC_FILE_LOCK::HELD_ELSEWHERE:
            TVK::fLog("Another copy of the game is running with " + userFolder + "; this one leaves its saves alone");
            return false;
        case TVK::TC_FILE_LOCK::FAILED:
            // A read-only folder keeps no saves anyway; the game still plays.
            TVK::fLog("Cannot lock " + userFolderLockPath() + " (" + reason +
                      "); a second copy started now would not be stopped");
            break;
        case TVK::TC_FILE_LOCK::LOCKED:
            break;
    }
    // A crash during a save leaves its temporary file behind; one per crash would pile up.
    removeStaleTemporaries(userFolder + "/Saves");
    removeStaleTemporaries(userFolder + "/Statistics");
    removeStaleReportTemporaries(userFolder + "/Statistics");
    return true;
}
