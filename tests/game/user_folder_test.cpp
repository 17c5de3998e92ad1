#include <gtest/gtest.h>

#include <filesystem>

#include "game/shell/USER_FOLDER.h"
#include "test_support.h"

namespace fs = std::filesystem;

// Where the saves go: the documents folder; without one the XDG data folder; never
// the installation (which may be read-only and is shared by every user).
TEST(UserFolder, DocumentsThenXdgDataThenAPrivateTemporaryFolder) {
    test_support::HEADLESS_PLATFORM headless;
    test_support::LOG_CAPTURE log;
    test_support::TEMP_FOLDER temp;
    const std::string root = temp.fString();
    struct CASE {
        std::optional<std::string> documents, dataHome;
        std::string expected;
    };
    const CASE cases[] = {
        {root + "/Documents", root + "/data", root + "/Documents/Quillmoor/Pinvale"},
        {std::nullopt, root + "/data", root + "/data/Quillmoor/Pinvale"},
        {std::nullopt, root + "/data with blank/", root + "/data with blank/Quillmoor/Pinvale"},
    };
    for (const auto& c : cases) {
        headless.platform.documentsFolder = c.documents;
        headless.platform.dataHomeFolder = c.dataHome;
        makeUserFolders();
        EXPECT_EQ(userFolder, c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected + "/Saves")) << c.expected;
        EXPECT_TRUE(fs::is_directory(c.expected + "/Statistics")) << c.expected;
    }
    EXPECT_TRUE(log.fContains("No documents folder; keeping saves in " + root + "/data"));

    // Neither: a fresh folder only this user may enter, so the session still plays.
    headless.platform.documentsFolder = std::optional<std::string>(std::nullopt);
    headless.platform.dataHomeFolder = std::optional<std::string>(std::nullopt);
    makeUserFolders();
    const fs::path base = fs::path(userFolder).parent_path().parent_path();
    EXPECT_EQ(base.parent_path(), fs::temp_directory_path());
    EXPECT_EQ(base.filename().string().rfind("pinvale-", 0), 0u) << userFolder;
    EXPECT_TRUE(fs::is_directory(userFolder + "/Saves"));
    EXPECT_EQ(fs::status(base).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(log.fContains("No documents or data folder"));
    fs::remove_all(base);
}
