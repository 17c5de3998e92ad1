/*
 * Holds the platform code shared by every implementation: the installed-platform pointer with its
 * headless fallback, the application id, XDG folder lookup and detached process spawning.
 * fPlatform hands out whatever fSetPlatform installed, or else one headless platform made on first
 * use and never freed. The folder resolvers take environment values as arguments, so the
 * TC_PLATFORM methods only pass getenv results through. The base render backend is a recording
 * one.
 */
#include "framework/PLATFORM/TC_PLATFORM.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <vector>
#include <mutex>

#include "framework/PLATFORM/TC_PLATFORM_HEADLESS.h"
#include "framework/CORE/TC_LOG.h"
#include "framework/CORE/TC_REGULAR_FILE.h"

extern char** environ;

namespace TVK {
namespace {
TC_PLATFORM* installed = nullptr;

// xdg-open forks helpers and returns; reaping its exit status keeps no zombie
// around without ever blocking the game.
void reapChildrenOnce() {
    static std::once_flag once;
    // Runs once even when spawns race. SA_NOCLDWAIT applies to every child of the process, so no
    // exited child is ever left for waitpid.
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        action.sa_flags = SA_NOCLDWAIT;
        sigaction(SIGCHLD, &action, nullptr);
    });
}
}  // namespace

TC_PLATFORM* fPlatform() {
    if (!installed) {
        // Built once; a platform installed later takes precedence on every following call.
        static TC_PLATFORM_HEADLESS* fallback = new TC_PLATFORM_HEADLESS;
        return fallback;
    }
    return installed;
}

void fSetPlatform(TC_PLATFORM* platform) { installed = platform; }

bool fDialogsSuppressed() {
    const char* value = std::getenv("PINVALE_NO_DIALOGS");
    // Only unset, empty or exactly "0" allow dialogs; "false" or "00" suppress them.
    return value && *value && std::string(value) != "0";
}

std::optional<std::string> fExecutableFolder() {
    char path[PATH_MAX + 1];
    // readlink does not terminate its result, so at most PATH_MAX bytes are read to leave room for
    // the terminator.
    ssize_t length = readlink("/proc/self/exe", path, PATH_MAX);
    if (length <= 0) return std::nullopt;
    path[length] = 0;
    std::string folder(path);
    auto slash = folder.rfind('/');
    if (slash == std::string::npos) return std::nullopt;
    // "/usr/bin/game" gives "/usr/bin"; "/game" has its slash at 0 and gives "/".
    folder.resize(slash == 0 ? 1 : slash);
    return folder;
}

namespace {
// A function-local static exists from its first use, whatever order static initialisation runs in.
std::string& applicationId() {
    static std::string id;
    return id;
}
}  // namespace

void fSetApplicationId(const std::string& id) { applicationId() = id; }
const std::string& fApplicationId() { return applicationId(); }

std::optional<std::string> fResolveDocumentsFolder(const char* xdgDocumentsDir, const char* xdgConfigHome,
                                                   const char* home) {
    // An explicit XDG_DOCUMENTS_DIR is taken as given, relative or not.
    if (xdgDocumentsDir && *xdgDocumentsDir) return std::string(xdgDocumentsDir);
    std::string homeFolder = home ? home : "";
    std::string configFolder;
    if (xdgConfigHome && *xdgConfigHome)
        configFolder = xdgConfigHome;
    else if (!homeFolder.empty())
        configFolder = homeFolder + "/.config";
    if (!configFolder.empty()) {
        // Lines look like: XDG_DOCUMENTS_DIR="$HOME/Documents". Read as every file the
        // game reads (a pipe there would wait for a writer forever), and small.
        std::vector<uint8_t> bytes;
        fReadRegularFile(configFolder + "/user-dirs.dirs", 64 * 1024, bytes);
        std::istringstream file(std::string(bytes.begin(), bytes.end()));
        std::string line;
        while (std::getline(file, line)) {
            const std::string key = "XDG_DOCUMENTS_DIR=";
            auto at = line.find_first_not_of(" \t");
            // Leading spaces and tabs are skipped; comment lines and other keys do not match.
            if (at == std::string::npos || line.compare(at, key.size(), key) != 0) continue;
            std::string value = line.substr(at + key.size());
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            // With home "/home/u", "$HOME/Docs" becomes "/home/u/Docs"; without a home the line is
            // skipped and later lines are tried.
            if (value.rfind("$HOME", 0) == 0) {
                if (homeFolder.empty()) continue;
                value = homeFolder + value.substr(5);
            }
            // Only absolute paths are returned; otherwise the search goes on, ending at home +
            // "/Documents".
            if (!value.empty() && value.front() == '/') return value;
        }
    }
    if (!homeFolder.empty()) return homeFolder + "/Documents";
    return std::nullopt;
}

std::optional<std::string> fResolveDataHomeFolder(const char* xdgDataHome, const char* home) {
    // A relative or empty XDG_DATA_HOME falls through to the home folder.
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome);
    if (home && *home) return std::string(home) + "/.local/share";
    return std::nullopt;
}

std::optional<std::string> TC_PLATFORM::fDataHomeFolder() {
    return fResolveDataHomeFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::optional<std::string> TC_PLATFORM::fHomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home);
    return std::nullopt;
}

std::optional<std::string> TC_PLATFORM::fDocumentsFolder() {
    return fResolveDocumentsFolder(std::getenv("XDG_DOCUMENTS_DIR"), std::getenv("XDG_CONFIG_HOME"),
                                   std::getenv("HOME"));
}

bool fSpawnDetached(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return false;
    reapChildrenOnce();
    std::vector<char*> argv;
    // posix_spawnp takes non-const pointers; the strings outlive the call.
    for (auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The pid is not kept: true only means the program started, not that it succeeded.
    int result = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    return result == 0;
}

bool TC_PLATFORM::fShellOpen(const std::string& path) { return fSpawnDetached({"xdg-open", path}); }

}  // namespace TVK

#include "framework/PLATFORM/TC_RENDER_BACKEND_RECORDING.h"

namespace TVK {
std::unique_ptr<TC_RENDER_BACKEND> TC_PLATFORM::fCreateRenderBackend() {
    return std::make_unique<TC_RENDER_BACKEND_RECORDING>();
}
}  // namespace TVK
