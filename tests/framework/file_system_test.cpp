/*
 * Tests TC_FILE_SYSTEM and the platform helpers on real folders under a temporary folder. Some
 * tests set the current folder first, because constructing TC_FILE_SYSTEM makes a Resources folder
 * from there and enters it. LOG_CAPTURE gathers the log lines that some tests check. The resolvers
 * for the documents folder, the data home and the data folder are given their environment values
 * and folders as arguments in case tables, so their results do not depend on the machine's own
 * variables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "framework/PLATFORM/TC_PLATFORM.h"
#include "framework/CORE/TC_ENGINE_ERROR.h"
#include "framework/SERVICE/TC_FILE_SYSTEM.h"
#include "test_support.h"

using namespace TVK;
namespace fs = std::filesystem;

TEST(FileSystem, ConstructionCreatesAndEntersResources) {
    test_support::LOG_CAPTURE log;
    test_support::TEMP_FOLDER temp;
    // Construction starts from the current folder, so the current folder has to point into the
    // temporary folder before the object is made.
    fs::current_path(temp.fPath());
    TC_FILE_SYSTEM files;
    // The expected folders are built from the canonical form of the temporary path, because the
    // folders the object stores are compared against that form.
    std::string base = fs::canonical(temp.fPath()).string();
    EXPECT_EQ(files.installFolder, base + "/");
    EXPECT_EQ(files.resourcesFolder, base + "/Resources/");
    EXPECT_TRUE(fs::is_directory(temp.fPath() / "Resources"));
    // After construction the current folder is Resources, one level below the installation folder.
    EXPECT_EQ(fs::current_path(), fs::canonical(temp.fPath() / "Resources"));
    // "../x" from the current folder reaches the installation folder.
    test_support::fWriteFile(temp.fPath() / "cheat.txt", "");
    EXPECT_EQ(TC_FILE_SYSTEM::fExists("../cheat.txt"), TC_FILE_SYSTEM::IS_FILE);
}

TEST(FileSystem, ExistsAndCreateFolders) {
    test_support::LOG_CAPTURE log;
    test_support::TEMP_FOLDER temp;
    std::string root = temp.fString();
    EXPECT_EQ(TC_FILE_SYSTEM::fExists(root + "/nothing"), TC_FILE_SYSTEM::IS_MISSING);
    // Slashes and backslashes are mixed in one path. The result is 1 even when nothing can be
    // made, as the file case below shows.
    EXPECT_EQ(TC_FILE_SYSTEM::fCreateFolders(root + "\\a\\b/c"), 1);
    EXPECT_EQ(TC_FILE_SYSTEM::fExists(root + "/a/b/c"), TC_FILE_SYSTEM::IS_FOLDER);
    EXPECT_EQ(TC_FILE_SYSTEM::fExists(root + "\\a\\b"), TC_FILE_SYSTEM::IS_FOLDER) << "backslashes are separators too";
    // The first prefix that is created is logged with its trailing slash.
    EXPECT_TRUE(log.fContains("forCreate.c_str()= " + root + "/a/"));
    // An existing chain is left alone and nothing is logged.
    test_support::LOG_CAPTURE second;
    // A second call on a chain that already exists writes no log line.
    TC_FILE_SYSTEM::fCreateFolders(root + "/a/b");
    EXPECT_EQ(second.fText(), "");
    // A file in the way: still 1, nothing created, no crash.
    test_support::fWriteFile(temp.fPath() / "file", "x");
    EXPECT_EQ(TC_FILE_SYSTEM::fCreateFolders(root + "/file/sub"), 1);
    EXPECT_EQ(TC_FILE_SYSTEM::fExists(root + "/file/sub"), TC_FILE_SYSTEM::IS_MISSING);
}

TEST(FileSystem, ListSeparatesFilesAndFolders) {
    test_support::LOG_CAPTURE log;
    test_support::TEMP_FOLDER temp;
    test_support::fWriteFile(temp.fPath() / "one.png", "1");
    test_support::fWriteFile(temp.fPath() / "two.xml", "2");
    fs::create_directory(temp.fPath() / "sub");
    std::vector<std::string> files, folders, none;
    // The last argument chooses folders (true) or files (false). The names come back without the
    // folder in front of them.
    TC_FILE_SYSTEM::fList(temp.fString(), files, false);
    TC_FILE_SYSTEM::fList(temp.fString(), folders, true);
    // Only the files are sorted, since the test does not rely on the order the listing gives.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"one.png", "two.xml"}));
    EXPECT_EQ(folders, std::vector<std::string>{"sub"});
    // A missing folder leaves the vector empty and writes a log line instead of failing.
    TC_FILE_SYSTEM::fList(temp.fString() + "/missing", none, false);
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(log.fContains("Address is uncorrect " + temp.fString() + "/missing"));
}

TEST(FileSystem, ReadResourceResults) {
    test_support::LOG_CAPTURE log;
    test_support::TEMP_FOLDER temp;
    fs::current_path(temp.fPath());
    TC_FILE_SYSTEM files;
    // The first part of a resource name is its pack folder under Resources, and a name with no
    // slash is read from Resources itself.
    test_support::fWriteFile(temp.fPath() / "Resources/pack/a.txt", "hello");
    test_support::fWriteFile(temp.fPath() / "Resources/notapack", "x");
    test_support::fWriteFile(temp.fPath() / "Resources/top.txt", "top");

    TS_RESOURCE ok("pack/a.txt");
    ASSERT_EQ(files.fReadResource(ok), 1);
    EXPECT_EQ(ok.size, 6) << "n bytes are stored as n + 1 with a trailing 0";
    EXPECT_STREQ(static_cast<char*>(ok.data), "hello");
    EXPECT_EQ(ok.kind, TS_RESOURCE::BYTES);
    // Freeing also sets data back to nullptr.
    TC_FILE_SYSTEM::fFreeContent(ok);
    EXPECT_EQ(ok.data, nullptr);

    TS_RESOURCE top("top.txt");
    EXPECT_EQ(files.fReadResource(top), 1) << "files of the main repository have an empty path";
    TC_FILE_SYSTEM::fFreeContent(top);

    struct CASE {
        const char* name;
        int32_t result;
    };
    // A pack that is missing, or that is a plain file, gives -1. A file missing from an existing
    // pack gives -108. Each failure leaves data null and kind NOTHING.
    const CASE failures[] = {
        {"nopack/a.txt", -1},
        {"notapack/a.txt", -1},  // a plain file where a pack folder is expected
        {"pack/missing.txt", -108},
    };
    for (const auto& c : failures) {
        TS_RESOURCE r(c.name);
        EXPECT_EQ(files.fReadResource(r), c.result) << c.name;
        EXPECT_EQ(r.data, nullptr) << c.name;
        EXPECT_EQ(r.kind, TS_RESOURCE::NOTHING) << c.name;
    }
}

TEST(DocumentsFolder, XdgResolutionOrder) {
    test_support::TEMP_FOLDER temp;
    std::string home = temp.fString();
    std::string configHome = home + "/cfg";
    // The home list uses $HOME inside quotes and has a comment line and a space in the folder
    // name, so the result shows both the expansion and the quote handling.
    test_support::fWriteFile(temp.fPath() / ".config/user-dirs.dirs",
                             "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                             "XDG_DOCUMENTS_DIR=\"$HOME/Docs Here\"\n");
    // The list under configHome holds an absolute path that needs no expansion.
    test_support::fWriteFile(temp.fPath() / "cfg/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"/abs/docs\"\n");
    // A named pipe in place of the list is passed over (opened plainly, it would
    // wait for a writer forever).
    std::string pipeConfig = home + "/pipe-cfg";
    fs::create_directories(pipeConfig);
    // A FIFO takes the place of user-dirs.dirs in pipe-cfg; the fifth case expects it to be passed
    // over, giving the plain default.
    ASSERT_EQ(mkfifo((pipeConfig + "/user-dirs.dirs").c_str(), 0600), 0);
    struct CASE {
        const char *env, *configHome, *home;
        std::optional<std::string> expected;
    };
    // Order, traced case by case: a non-empty explicit value is returned as it is; an empty one
    // counts as unset; next comes XDG_DOCUMENTS_DIR from the user-dirs.dirs in configHome, or in
    // home/.config when configHome is null; next home + "/Documents", even for a home that does
    // not exist; no home gives no folder.
    const CASE cases[] = {
        {"/explicit", nullptr, home.c_str(), "/explicit"},
        {nullptr, nullptr, home.c_str(), home + "/Docs Here"},
        {"", configHome.c_str(), home.c_str(), "/abs/docs"},
        {nullptr, nullptr, "/nonexistent-home", "/nonexistent-home/Documents"},
        {nullptr, pipeConfig.c_str(), home.c_str(), home + "/Documents"},
        {nullptr, nullptr, nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fResolveDocumentsFolder(c.env, c.configHome, c.home), c.expected)
            << (c.env ? c.env : "-") << " " << (c.home ? c.home : "-");
    }
}

TEST(Platform, HeadlessMessageBoxNeverBlocks) {
    test_support::LOG_CAPTURE log;
    test_support::HEADLESS_PLATFORM headless;
    // The headless platform logs the message and records the box instead of showing it, so the
    // test goes on without waiting.
    fPlatform()->fMessageBox("Resources/x.png", "No resource");
    EXPECT_TRUE(log.fContains("No resource"));
    EXPECT_EQ(headless.platform.messageBoxes.size(), 1u);
}

TEST(Platform, SpawnDetachedStartsWithoutAShell) {
    test_support::TEMP_FOLDER temp;
    // The name holds a semicolon, spaces and $(...), which a shell would split up or run as a
    // command.
    std::string marker = temp.fString() + "/spawned; touch hacked $(id)";
    // The argument reaches the program as one word: no shell ever sees it.
    ASSERT_TRUE(fSpawnDetached({"touch", marker}));
    // The spawned program runs on its own, so the test checks for the file up to 200 times at 10
    // ms each, two seconds in all.
    for (int i = 0; i < 200 && !fs::exists(marker); ++i) usleep(10000);
    EXPECT_TRUE(fs::exists(marker));
    // A program that cannot be started makes fSpawnDetached return false.
    EXPECT_FALSE(fSpawnDetached({"/nonexistent/program-for-test"}));
}

// Where the executable looks for its data: beside itself (the folder the build
// assembles) first, then an installed system layout, else the folder it creates.
TEST(FileSystem, DataFolderBesideTheExecutableOrWhereTheInstallationPutsIt) {
    test_support::TEMP_FOLDER temp;
    const std::string root = temp.fString();
    fs::create_directories(temp.fPath() / "built/Resources");
    fs::create_directories(temp.fPath() / "usr/games");
    fs::create_directories(temp.fPath() / "usr/share/games/pinvale");
    fs::create_directories(temp.fPath() / "home/.local/bin");
    fs::create_directories(temp.fPath() / "home/.local/lib/pinvale/bin");
    fs::create_directories(temp.fPath() / "home/.local/share/games/pinvale");
    fs::create_directories(temp.fPath() / "both/games/Resources");
    fs::create_directories(temp.fPath() / "both/share/games/pinvale");
    fs::create_directories(temp.fPath() / "bare/games");
    // A plain file where either folder should be counts as no folder at all.
    test_support::fWriteFile(temp.fPath() / "file/games/Resources", "not a folder");
    test_support::fWriteFile(temp.fPath() / "plain/share/games/pinvale", "not a folder");
    fs::create_directories(temp.fPath() / "plain/games");
    // The installed path is taken relative to the executable folder.
    const std::string games = "../share/games/pinvale";
    struct CASE {
        std::string executableFolder, installed, expected;
    };
    // Traced: root/usr/games has no Resources beside it, so ../share/games/pinvale resolves to
    // root/usr/share/games/pinvale. A trailing slash on either argument gives the same result.
    // When both places exist the Resources beside the executable wins. When neither exists, or
    // installed is empty, the path of the Resources beside the executable is returned.
    const CASE cases[] = {
        {root + "/built", games, root + "/built/Resources"},
        {root + "/usr/games", games, root + "/usr/share/games/pinvale"},
        {root + "/usr/games/", games, root + "/usr/share/games/pinvale"},
        {root + "/usr/games", games + "/", root + "/usr/share/games/pinvale"},
        // Another executable folder (CMAKE_INSTALL_BINDIR) gives another way up.
        {root + "/home/.local/bin", games, root + "/home/.local/share/games/pinvale"},
        {root + "/home/.local/lib/pinvale/bin", "../../../share/games/pinvale",
         root + "/home/.local/share/games/pinvale"},
        {root + "/both/games", games, root + "/both/games/Resources"},   // the folder beside wins
        {root + "/bare/games", games, root + "/bare/games/Resources"},   // nothing found: created beside it
        {root + "/file/games", games, root + "/file/games/Resources"},   // a plain file is no data folder
        {root + "/plain/games", games, root + "/plain/games/Resources"},
        {root + "/usr/games", "", root + "/usr/games/Resources"},        // no installed place known
    };
    for (const auto& c : cases)
        EXPECT_EQ(TC_FILE_SYSTEM::fFindDataFolder(c.executableFolder, c.installed), c.expected)
            << c.executableFolder << " with " << c.installed;
}

// Installed, the data folder is share/games/pinvale: it becomes current, nothing is
// created, and the markers keep their place one folder above it.
TEST(FileSystem, ChosenDataFolderIsUsedAsItIs) {
    test_support::LOG_CAPTURE log;
    test_support::TEMP_FOLDER temp;
    const fs::path share = temp.fPath() / "usr/share";
    fs::create_directories(share / "games/pinvale/texts");
    fs::create_directories(temp.fPath() / "usr/games");
    fs::create_directories(temp.fPath() / "elsewhere");
    test_support::fWriteFile(share / "games/pinvale/texts/a.txt", "abc");
    test_support::fWriteFile(share / "games/cheat.txt", "");
    fs::current_path(temp.fPath() / "elsewhere");
    // usr/games has no Resources beside it, so the installed place under usr/share is chosen.
    const std::string chosen = TC_FILE_SYSTEM::fFindDataFolder(temp.fString() + "/usr/games", "../share/games/pinvale");
    // The choice has to be set before construction, which reads it. It is set back to "" straight
    // after, so it does not carry into later tests.
    TC_FILE_SYSTEM::fChooseResourcesFolder(chosen);
    TC_FILE_SYSTEM files;
    TC_FILE_SYSTEM::fChooseResourcesFolder("");
    EXPECT_EQ(files.resourcesFolder, temp.fString() + "/usr/share/games/pinvale/");
    // installFolder is the parent of the chosen folder, so "../" paths from the current folder
    // reach share/games.
    EXPECT_EQ(files.installFolder, temp.fString() + "/usr/share/games/");
    EXPECT_EQ(fs::current_path(), fs::canonical(share / "games/pinvale"));
    EXPECT_FALSE(fs::exists(temp.fPath() / "elsewhere/Resources")) << "nothing created where the game was started";
    EXPECT_FALSE(fs::exists(share / "games/pinvale/Resources"));
    EXPECT_EQ(TC_FILE_SYSTEM::fExists("../cheat.txt"), TC_FILE_SYSTEM::IS_FILE);
    // A name that is absent from that parent is reported as missing.
    EXPECT_EQ(TC_FILE_SYSTEM::fExists("../debug_test.txt"), TC_FILE_SYSTEM::IS_MISSING);
    TS_RESOURCE resource("texts/a.txt");
    ASSERT_EQ(files.fReadResource(resource), 1);
    EXPECT_EQ(std::string(static_cast<const char*>(resource.data)), "abc");
    TC_FILE_SYSTEM::fFreeContent(resource);
}

TEST(FileSystem, CanWriteIntoTellsReadOnlyFolders) {
    test_support::TEMP_FOLDER temp;
    fs::create_directories(temp.fPath() / "open");
    // Only an existing folder the process may write into gives true.
    EXPECT_TRUE(TC_FILE_SYSTEM::fCanWriteInto(temp.fString() + "/open"));
    EXPECT_FALSE(TC_FILE_SYSTEM::fCanWriteInto(temp.fString() + "/missing"));
    test_support::fWriteFile(temp.fPath() / "plain", "x");
    EXPECT_FALSE(TC_FILE_SYSTEM::fCanWriteInto(temp.fString() + "/plain")) << "a file is no folder to write into";
    if (geteuid() != 0) {  // the superuser may write anywhere
        fs::create_directories(temp.fPath() / "locked");
        fs::permissions(temp.fPath() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(TC_FILE_SYSTEM::fCanWriteInto(temp.fString() + "/locked"));
        // Full owner permissions are given back, leaving the folder removable.
        fs::permissions(temp.fPath() / "locked", fs::perms::owner_all);
    }
}

TEST(DataHomeFolder, XdgResolution) {
    struct CASE {
        const char *xdgDataHome, *home;
        std::optional<std::string> expected;
    };
    // A non-empty absolute XDG_DATA_HOME is used as it is, even with no home. An empty or relative
    // one is ignored in favour of home + "/.local/share". A null or empty home with no usable XDG
    // value gives no folder.
    const CASE cases[] = {
        {"/data/here", "/home/ann", "/data/here"},
        {nullptr, "/home/ann", "/home/ann/.local/share"},
        {"", "/home/ann", "/home/ann/.local/share"},
        {"relative/data", "/home/ann", "/home/ann/.local/share"},  // only absolute paths count
        {"/data/here", nullptr, "/data/here"},
        {nullptr, nullptr, std::nullopt},
        {nullptr, "", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fResolveDataHomeFolder(c.xdgDataHome, c.home), c.expected)
            << (c.xdgDataHome ? c.xdgDataHome : "-") << " " << (c.home ? c.home : "-");
}
