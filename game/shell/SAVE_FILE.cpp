/*
 * Writes saves to a mkstemp temporary beside the target, flushes it, renames it over the target
 * and then syncs the folder. Before a write, an existing file is either left in place or moved
 * aside to the first free numbered name. readSaveDocument turns the XML loader's outcome into a
 * SAVE_READ, and keepUnreadableAside uses it as a probe. removeStaleTemporaries deletes
 * temporaries with the game's file names. A fault armed by setSaveFaultForTesting lasts for one
 * write only.
 */
#include "game/shell/SAVE_FILE.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <sstream>
#include <vector>

#include "framework/SERVICE/TC_FILE_SYSTEM.h"
#include "framework/CORE/TC_LOG.h"
#include "framework/CORE/TC_XML_LIMITS.h"

using TVK::fLog;

namespace {
// The byte count after which the next writeAll fails; -1 means no fault. It is reset as soon as a
// write reads it.
int64_t saveFaultAfterBytes = -1;

// Gives the folder to sync: "a/b.xml" gives "a", "/b.xml" gives "/", and a bare "b.xml" gives ".".
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Writes all of data to fd, stopping early when a test asked for a fault.
bool writeAll(int fd, const std::string& data) {
    size_t limit = data.size();
    bool fault = false;
    // With a fault armed, at most that many bytes are written, for example 100 of a 300-byte save.
    // The call then reports ENOSPC even when all the data fit.
    if (saveFaultAfterBytes >= 0) {
        if (static_cast<uint64_t>(saveFaultAfterBytes) < limit) limit = static_cast<size_t>(saveFaultAfterBytes);
        fault = true;
        saveFaultAfterBytes = -1;
    }
    size_t written = 0;
    while (written < limit) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped; an
        // interrupted call (EINTR) is retried.
        ssize_t n = ::write(fd, data.data() + written, limit - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    if (fault) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

void syncFolder(const std::string& folder) {
    // Syncing the folder makes the rename durable; a folder that cannot be opened is skipped
    // without a log line.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

void setSaveFaultForTesting(int64_t failAfterBytes) { saveFaultAfterBytes = failAfterBytes; }

bool writeDocumentAtomically(const pugi::xml_document& document, const std::string& path) {
    std::ostringstream stream;
    document.save(stream, "\t", pugi::format_default, pugi::encoding_utf8);
    return writeFileAtomically(stream.str(), path);
}

bool writeFileAtomically(const std::string& data, const std::string& path) {
    std::string temporary = path + ".tmp-XXXXXX";
    std::vector<char> name(temporary.begin(), temporary.end());
    name.push_back('\0');
    // mkstemp replaces the six X with a unique name and creates the file exclusively, so two saves
    // of one path never share a temporary.
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        fLog("Cannot save " + path + ": " + std::strerror(errno));
        return false;
    }
    temporary = name.data();
    // mkstemp makes the file private; a save is an ordinary user file.
    ::fchmod(fd, 0644);
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    // The reported error is the first failure's; a close or rename error replaces it only when
    // everything before succeeded.
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    // The rename comes only after the data is flushed and closed, so path holds either the old
    // file or the complete new one.
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        fLog("Cannot save " + path + ": " + std::strerror(error));
        return false;
    }
    syncFolder(folderOf(path));
    return true;
}

SAVE_READ readSaveDocument(pugi::xml_document& document, const std::string& path, std::string* reason,
                           size_t sizeLimit) {
    // A folder, pipe or device where the save should be is unreadable, not missing:
    // it is logged, and kept aside before the save is written.
    const TVK::TS_XML_LIMITS limits{sizeLimit, SAVE_DEPTH_LIMIT};
    switch (TVK::fLoadXmlFile(document, path, limits, reason)) {
        case TVK::XML_LOADED: return SAVE_LOADED;
        case TVK::XML_MISSING: return SAVE_MISSING;
        default: return SAVE_UNREADABLE;
    }
}

bool keepFileAside(const std::string& path, const std::string& suffix, const std::string& why) {
    // A missing file is success. Otherwise the first free name is used, for example with suffix
    // ".old": path.old, then path.old-2, path.old-3.
    if (TVK::TC_FILE_SYSTEM::fExists(path) == TVK::TC_FILE_SYSTEM::IS_MISSING) return true;
    std::string aside = path + suffix;
    for (int n = 2; TVK::TC_FILE_SYSTEM::fExists(aside) != TVK::TC_FILE_SYSTEM::IS_MISSING; ++n)
        aside = path + suffix + "-" + std::to_string(n);
    // When the rename fails, the file stays at path and false tells the caller not to write over
    // it.
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        fLog("Cannot keep " + path + " aside (" + why + "): " + std::strerror(errno) + "; it is not overwritten");
        return false;
    }
    fLog(path + " " + why + "; kept as " + aside);
    return true;
}

bool keepUnreadableAside(const std::string& path, size_t sizeLimit) {
    int32_t kind = TVK::TC_FILE_SYSTEM::fExists(path);
    if (kind == TVK::TC_FILE_SYSTEM::IS_MISSING) return true;
    // Only a regular file is probed by parsing. A folder, pipe or device is moved aside without a
    // probe, and so is a file that fails it.
    if (kind == TVK::TC_FILE_SYSTEM::IS_FILE) {
        pugi::xml_document probe;
        if (readSaveDocument(probe, path, nullptr, sizeLimit) == SAVE_LOADED) return true;
    }
    std::string aside = path + ".unreadable";
    for (int n = 2; TVK::TC_FILE_SYSTEM::fExists(aside) != TVK::TC_FILE_SYSTEM::IS_MISSING; ++n)
        aside = path + ".unreadable-" + std::to_string(n);
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        fLog("Cannot keep unreadable " + path + " aside: " + std::strerror(errno) + "; it is not overwritten");
        return false;
    }
    fLog("Unreadable " + path + " kept as " + aside);
    return true;
}

void removeStaleTemporaries(const std::string& folder) {
    // The pattern writeDocumentAtomically gives mkstemp, for the game's own files:
    // the saves, and the results reports of a launch's folder.
    static const std::regex own(
        R"(((players|player[0-9]+(_p)?(_history)?|statistics)\.xml|level_number_[0-9]+_[0-9]+_[-0-9XY]*\.txt)\.tmp-[A-Za-z0-9]{6})");
    std::vector<std::string> names;
    TVK::TC_FILE_SYSTEM::fList(folder, names, false);
    for (const std::string& name : names) {
        if (!std::regex_match(name, own)) continue;
        const std::string path = folder + "/" + name;
        // Each match is removed on its own, and a failed unlink is logged while the rest are still
        // tried.
        if (::unlink(path.c_str()) == 0)
            fLog("Removed " + path + ", left by a save that was interrupted");
        else
            fLog("Cannot remove " + path + ": " + std::strerror(errno));
    }
}

void removeStaleReportTemporaries(const std::string& statisticsFolder) {
    // Only subfolders whose whole name is digits, like "1" or "27", count as launch folders.
    static const std::regex launch("[0-9]+");
    std::vector<std::string> folders;
    TVK::TC_FILE_SYSTEM::fList(statisticsFolder, folders, true);
    for (const std::string& name : folders)
        if (std::regex_match(name, launch)) removeStaleTemporaries(statisticsFolder + "/" + name);
}
