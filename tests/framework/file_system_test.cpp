#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

#include <filesystem>

#include "framework/PLATFORM/TC_PLATFORM.h"
#include "framework/SERVICE/TC_ENGINE_ERROR.h"
#include "framework/SERVICE/TC_FILE_SYSTEM.h"
#include "test_support.h"

using namespace TVK;
namespace fs = std::filesystem;

TEST(FileSystem, ConstructionCreatesAndEntersResources) {
    test_support::LOG_CAPTURE log;
    test_support::TEMP_FOLDER temp;
    fs::current_path(temp.fPath());
    TC_FILE_SYSTEM files;
    std::string base = fs::canonical(temp.fPath()).string();
    EXPECT_EQ(files.installFolder, base + "/");
    EXPECT_EQ(files.resourcesFolder, base + "/Resources/");
    EXPECT_TRUE(fs::is_directory(temp.fPath() / "Resources"));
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
    EXPECT_EQ(TC_FILE_SYSTEM::fCreateFolders(root + "\\a\\b/c"), 1);
    EXPECT_EQ(TC_FILE_SYSTEM::fExists(root + "/a/b/c"), TC_FILE_SYSTEM::IS_FOLDER);
    EXPECT_EQ(TC_FILE_SYSTEM::fExists(root + "\\a\\b"), TC_FILE_SYSTEM::IS_FOLDER) << "backslashes are separators too";
    EXPECT_TRUE(log.fContains("forCreate.c_str()= " + root + "/a/"));
    // An existing chain is left alone and nothing is logged.
    test_support::LOG_CAPTURE second;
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
    TC_FILE_SYSTEM::fList(temp.fString(), files, false);
    TC_FILE_SYSTEM::fList(temp.fString(), folders, true);
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"one.png", "two.xml"}));
    EXPECT_EQ(folders, std::vector<std::string>{"sub"});
    TC_FILE_SYSTEM::fList(temp.fString() + "/missing", none, false);
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(log.fContains("Address is uncorrect " + temp.fString() + "/missing"));
}

TEST(FileSystem, ReadResourceResults) {
    test_support::LOG_CAPTURE log;
    test_support::TEMP_FOLDER temp;
    fs::current_path(temp.fPath());
    TC_FILE_SYSTEM files;
    test_support::fWriteFile(temp.fPath() / "Resources/pack/a.txt", "hello");
    test_support::fWriteFile(temp.fPath() / "Resources/notapack", "x");
    test_support::fWriteFile(temp.fPath() / "Resources/top.txt", "top");

    TS_RESOURCE ok("pack/a.txt");
    ASSERT_EQ(files.fReadResource(ok), 1);
    EXPECT_EQ(ok.size, 6) << "n bytes are stored as n + 1 with a trailing 0";
    EXPECT_STREQ(static_cast<char*>(ok.data), "hello");
    EXPECT_EQ(ok.kind, TS_RESOURCE::BYTES);
    TC_FILE_SYSTEM::fFreeContent(ok);
    EXPECT_EQ(ok.data, nullptr);

    TS_RESOURCE top("top.txt");
    EXPECT_EQ(files.fReadResource(top), 1) << "files of the main repository have an empty path";
    TC_FILE_SYSTEM::fFreeContent(top);

    struct CASE {
        const char* name;
        int32_t result;
    };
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
    test_support::fWriteFile(temp.fPath() / ".config/user-dirs.dirs",
                             "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                             "XDG_DOCUMENTS_DIR=\"$HOME/Docs Here\"\n");
    test_support::fWriteFile(temp.fPath() / "cfg/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"/abs/docs\"\n");
    struct CASE {
        const char *env, *configHome, *home;
        std::optional<std::string> expected;
    };
    const CASE cases[] = {
        {"/explicit", nullptr, home.c_str(), "/explicit"},
        {nullptr, nullptr, home.c_str(), home + "/Docs Here"},
        {"", configHome.c_str(), home.c_str(), "/abs/docs"},
        {nullptr, nullptr, "/nonexistent-home", "/nonexistent-home/Documents"},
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
    fPlatform()->fMessageBox("Resources/x.png", "No resource");
    EXPECT_TRUE(log.fContains("No resource"));
    EXPECT_EQ(headless.platform.messageBoxes.size(), 1u);
}

TEST(Platform, SpawnDetachedStartsWithoutAShell) {
    test_support::TEMP_FOLDER temp;
    std::string marker = temp.fString() + "/spawned; touch hacked $(id)";
    // The argument reaches the program as one word: no shell ever sees it.
    ASSERT_TRUE(fSpawnDetached({"touch", marker}));
    for (int i = 0; i < 200 && !fs::exists(marker); ++i) usleep(10000);
    EXPECT_TRUE(fs::exists(marker));
    EXPECT_FALSE(fSpawnDetached({"/nonexistent/program-for-test"}));
}
