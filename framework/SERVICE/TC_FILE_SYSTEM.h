#pragma once
// Where the game's files are, and the plain file work below the resource loader:
// makes the installation's Resources folder current, answers what a path is,
// creates folder chains, lists folders and reads resource files whole.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/SERVICE/TS_RESOURCE.h"

namespace TVK {

class TC_FILE_SYSTEM {
public:
    enum EXISTS : int32_t { IS_MISSING = 0, IS_FILE = 1, IS_FOLDER = 2 };

    // Takes the data folder chosen with fChooseResourcesFolder, or else the current
    // folder's Resources; creates it when missing and makes it current. The
    // installation folder is the one above it, where the marker files lie.
    TC_FILE_SYSTEM();

    // The data folder of an executable that lies in executableFolder: its
    // Resources beside it (the folder the build assembles), else installedDataFolder
    // taken relative to executableFolder (an installed system layout, such as
    // "../share/games/pinvale" from games/). When neither exists, Resources beside
    // it, which construction then creates.
    static std::string fFindDataFolder(const std::string& executableFolder,
                                       const std::string& installedDataFolder);
    // Tells the instance, before it is created, which folder holds the data.
    static void fChooseResourcesFolder(const std::string& folder);

    const std::string& fInstallFolder() const { return installFolder; }
    const std::string& fResourcesFolder() const { return resourcesFolder; }
    std::optional<std::string> fDocumentsFolder() const;
    // The user's XDG data folder, or none.
    std::optional<std::string> fDataHomeFolder() const;
    // Whether this process may create and replace files in the folder (an installed
    // game's data folder usually is not).
    static bool fCanWriteInto(const std::string& folder);

    static int32_t fExists(const std::string& path);
    // Creates every missing folder of the chain; always 1 (failures show up later
    // as missing files).
    static int32_t fCreateFolders(const std::string& path);
    // Plain files (wantFolders false) or folders (true) of folder, in the system's
    // order, without "." and "..". pattern "*" lists everything.
    static void fList(const std::string& folder, std::vector<std::string>& out, bool wantFolders,
                      const std::string& pattern = "*");
    // 1 loaded, -1 missing, -108 cannot open (or not a regular file: a pipe or a
    // device is refused, and logged, before anything is read), -109 more than
    // maxBytes (logged; the size is kept in an int32 that also counts a trailing 0).
    int32_t fReadResource(TS_RESOURCE& resource, size_t maxBytes = size_t(INT32_MAX) - 1) const;
    // The resource's file, for reading it later: 1 when it can be opened now, -1
    // when its pack folder is missing, -108 when the file cannot be opened or is
    // not a regular file (logged).
    int32_t fResourceFile(const TS_RESOURCE& resource, std::string& file) const;
    static void fFreeContent(TS_RESOURCE& resource);

    std::string installFolder;
    std::string resourcesFolder;
    std::string currentFolder;
    std::string spare;
};

// The single instance, created on first use.
TC_FILE_SYSTEM* fGetFileSystem();

}  // namespace TVK
