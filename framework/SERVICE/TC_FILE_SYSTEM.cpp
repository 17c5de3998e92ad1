/*
 * Locates the game's data folder and does the file work beneath the resource loader. Construction
 * picks the chosen or current-folder Resources path, creates it if missing and changes into it.
 * All path queries go through `fNormalizePath` and `stat`. Resources are read whole into a
 * malloc'd block that `fFreeContent` releases. `fChooseResourcesFolder` only has an effect when it
 * is called before the first `fGetFileSystem` call, which builds the single instance.
 */
#include "framework/SERVICE/TC_FILE_SYSTEM.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "framework/PLATFORM/TC_PLATFORM.h"
#include "framework/CORE/TC_CALLBACK.h"
#include "framework/CORE/TC_ENGINE_ERROR.h"
#include "framework/CORE/TC_LOG.h"
#include "framework/CORE/TC_REGULAR_FILE.h"
#include "framework/CORE/TC_STRINGS.h"

namespace TVK {

namespace {
// A function-local static, so the choice can be stored before any other static is initialised.
std::string& chosenResourcesFolder() {
    static std::string folder;
    return folder;
}

// The folder above a path ("/a/b/c" and "/a/b/c/" give "/a/b/"); "/" stays "/".
std::string parentOf(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // "/a/b/c/" is stripped to "/a/b/c"; its last slash is at 4, which gives "/a/b/". A name with
    // no slash gives "./".
    auto slash = folder.rfind('/');
    if (slash == std::string::npos) return "./";
    return folder.substr(0, slash + 1);
}
}  // namespace

std::string TC_FILE_SYSTEM::fFindDataFolder(const std::string& executableFolder,
                                            const std::string& installedDataFolder) {
    std::string folder = fNormalizePath(executableFolder);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // The root folder gives "/Resources" rather than "//Resources".
    const std::string beside = (folder == "/" ? "" : folder) + "/Resources";
    if (fExists(beside) == IS_FOLDER) return beside;
    if (!installedDataFolder.empty()) {
        // Tidied by name ("usr/games/../share" becomes "usr/share"), so the folder
        // above the data, where the marker files lie, is a plain path.
        std::string installed =
            (std::filesystem::path(folder) / fNormalizePath(installedDataFolder)).lexically_normal().string();
        while (installed.size() > 1 && installed.back() == '/') installed.pop_back();
        // From "/usr/games" with "../share/games/x", this checks "/usr/share/games/x".
        if (fExists(installed) == IS_FOLDER) return installed;
    }
    return beside;
}

void TC_FILE_SYSTEM::fChooseResourcesFolder(const std::string& folder) { chosenResourcesFolder() = folder; }

TC_FILE_SYSTEM::TC_FILE_SYSTEM() {
    if (!chosenResourcesFolder().empty()) {
        resourcesFolder = fNormalizePath(chosenResourcesFolder());
        // The trailing slash is needed because fResourceFile joins `resource.path` straight onto
        // this folder.
        if (resourcesFolder.back() != '/') resourcesFolder += '/';
        installFolder = parentOf(resourcesFolder);
    } else {
        char buffer[1025] = {};
        // The buffer is one byte larger than the size passed, so the name is always terminated; if
        // getcwd fails, "." is used.
        std::string start = getcwd(buffer, 1024) ? buffer : ".";
        installFolder = fNormalizePath(start + "/");
        resourcesFolder = fNormalizePath(start + "/Resources/");
    }
    if (fExists(resourcesFolder) != IS_FOLDER) {
        fCreateFolders(resourcesFolder);
        // The error text is set only when creating the folder failed, but the error callback runs
        // whenever the folder was missing at first.
        if (fExists(resourcesFolder) != IS_FOLDER) fSetEngineError("Cant create \"Resources\" directory");
        fCall(callbackEngineError);
    }
    // Changing into the folder makes relative paths resolve inside it; `currentFolder` records
    // that.
    if (chdir(resourcesFolder.c_str()) != 0)
        fLog("Cant make current folder " + resourcesFolder);
    currentFolder = resourcesFolder;
}

std::optional<std::string> TC_FILE_SYSTEM::fDocumentsFolder() const { return fPlatform()->fDocumentsFolder(); }

std::optional<std::string> TC_FILE_SYSTEM::fDataHomeFolder() const { return fPlatform()->fDataHomeFolder(); }

bool TC_FILE_SYSTEM::fCanWriteInto(const std::string& folder) {
    const std::string normal = fNormalizePath(folder);
    // W_OK lets entries be created or replaced, and X_OK lets them be reached.
    return fExists(normal) == IS_FOLDER && access(normal.c_str(), W_OK | X_OK) == 0;
}

int32_t TC_FILE_SYSTEM::fExists(const std::string& path) {
    struct stat info {};
    std::string normal = fNormalizePath(path);
    // stat follows symbolic links, so a link to a folder reports IS_FOLDER; a path that cannot be
    // stat'ed counts as missing.
    if (stat(normal.c_str(), &info) != 0) return IS_MISSING;
    if (S_ISDIR(info.st_mode)) return IS_FOLDER;
    return IS_FILE;
}

int32_t TC_FILE_SYSTEM::fCreateFolders(const std::string& path) {
    if (fExists(path) != IS_MISSING) return 1;
    std::string normal = fNormalizePath(path);
    // For "a/b/c" this tries "a/", then "a/b/", then "a/b/c"; mkdir failures are ignored.
    for (size_t at = normal.find('/'); ; at = normal.find('/', at + 1)) {
        std::string prefix = at == std::string::npos ? normal : normal.substr(0, at + 1);
        if (!prefix.empty() && prefix != "/") {
            fLog("forCreate.c_str()= " + prefix);
            if (fExists(prefix) == IS_MISSING) mkdir(prefix.c_str(), 0755);
        }
        if (at == std::string::npos) break;
    }
    return 1;
}

void TC_FILE_SYSTEM::fList(const std::string& folder, std::vector<std::string>& out, bool wantFolders,
                           const std::string& pattern) {
    std::string normal = fNormalizePath(folder);
    DIR* dir = opendir(normal.empty() ? "." : normal.c_str());
    if (!dir) {
        fLog("Address is uncorrect " + folder);
        return;
    }
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        // Without FNM_PERIOD, "*" also matches names that begin with a dot.
        if (fnmatch(pattern.c_str(), name.c_str(), 0) != 0) continue;
        // Each entry is stat'ed, so a link to a folder counts as a folder, and an entry whose stat
        // fails counts as a file.
        bool isFolder = fExists(normal + "/" + name) == IS_FOLDER;
        if (isFolder == wantFolders) out.push_back(name);
    }
    closedir(dir);
}

int32_t TC_FILE_SYSTEM::fResourceFile(const TS_RESOURCE& resource, std::string& file) const {
    std::string place = resourcesFolder + resource.path;
    if (fExists(place) != IS_FOLDER) return -1;
    file = place;
    if (!file.empty() && file.back() != '/') file += '/';
    file += resource.name;
    TC_REGULAR_FILE opened;
    // The file is opened here only to test that it can be read.
    return opened.fOpen(file) == FILE_READ_OK ? 1 : -108;
}

int32_t TC_FILE_SYSTEM::fReadResource(TS_RESOURCE& resource, size_t maxBytes) const {
    std::string file;
    const int32_t found = fResourceFile(resource, file);
    if (found != 1) return found;
    std::vector<uint8_t> bytes;
    std::string reason;
    // The clamp leaves room for the trailing 0, so the size stored below never exceeds INT32_MAX.
    maxBytes = std::min(maxBytes, size_t(INT32_MAX) - 1);
    switch (fReadRegularFile(file, maxBytes, bytes, &reason)) {
        case FILE_READ_OK: break;
        case FILE_READ_TOO_LARGE:
            fLog("Resource file " + file + " is not read: " + reason);
            return -109;
        default: return -108;
    }
    auto* block = static_cast<char*>(std::malloc(bytes.size() + 1));
    if (!block) return -108;
    if (!bytes.empty()) std::memcpy(block, bytes.data(), bytes.size());
    // A trailing 0 lets XML text be parsed in place; it counts in the size.
    block[bytes.size()] = 0;
    resource.data = block;
    // A 10-byte file gives an 11-byte block and a size of 11.
    resource.size = int32_t(bytes.size() + 1);
    resource.kind = TS_RESOURCE::BYTES;
    return 1;
}

void TC_FILE_SYSTEM::fFreeContent(TS_RESOURCE& resource) {
    // free(nullptr) does nothing, and the fields are reset, so freeing the same resource twice is
    // harmless.
    std::free(resource.data);
    resource.data = nullptr;
    resource.size = 0;
}

TC_FILE_SYSTEM* fGetFileSystem() {
    // Built once on first call, and never deleted.
    static TC_FILE_SYSTEM* instance = new TC_FILE_SYSTEM;
    return instance;
}

}  // namespace TVK
