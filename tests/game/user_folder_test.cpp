#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "framework/SERVICE/TC_FILE_LOCK.h"
#include "game/shell/USER_FOLDER.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {
// Sets environment variables for the test's lifetime (none: unset) and puts back
// what was there before.
class SCOPED_ENVIRONMENT {
public:
    void fSet(const std::string& name, const std::optional<std::string>& value) {
        if (!saved.count(name)) {
            const char* old = std::getenv(name.c_str());
            saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) setenv(name.c_str(), value->c_str(), 1);
        else unsetenv(name.c_str());
    }
    ~SCOPED_ENVIRONMENT() {
        for (const auto& [name, value] : saved) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved;
};
}  // namespace

// Where the saves go, as the environment of a real session decides it (the headless
// platform answers from the environment when a test gives it no folders): an
// existing documents folder; never a documents folder made up by the game; the XDG
// data folder when the documents folder is missing, a file or /dev/null; and saves
// that already exist are always found again.
TEST(UserFolder, TheEnvironmentDecidesAndExistingSavesAreAlwaysFound) {
    test_support::HEADLESS_PLATFORM headless;
    test_support::TEMP_FOLDER temp;
    const std::string root = temp.fString();
    // "BASE" in a log line stands for the case's own root.
    struct CASE {
        const char* what;
        std::vector<std::string> folders, files;  // made below root before the start
        std::optional<std::string> home, documentsDir, dataHome;
        std::string expected;
        std::string logged;  // a piece of the log line that explains a fallback
    };
    const CASE cases[] = {
        {"a documents folder", {"h/Documents"}, {}, "h", {}, {}, "h/Documents/Quillmoor/Pinvale", ""},
        {"no ~/Documents: it is not created", {"h"}, {}, "h", {}, {}, "h/.local/share/Quillmoor/Pinvale",
         "Documents folder BASE/h/Documents does not exist; keeping saves in BASE/h/.local/share/Quillmoor/Pinvale"},
        {"no ~/Documents, XDG_DATA_HOME set", {"h"}, {}, "h", {}, "data", "data/Quillmoor/Pinvale", "does not exist"},
        {"~/Documents is a file", {"h"}, {"h/Documents"}, "h", {}, {}, "h/.local/share/Quillmoor/Pinvale",
         "Documents folder BASE/h/Documents is not a folder"},
        {"XDG_DOCUMENTS_DIR is /dev/null", {"h/Documents"}, {}, "h", "/dev/null", {},
         "h/.local/share/Quillmoor/Pinvale", "Documents folder /dev/null is not a folder"},
        {"HOME is a file", {}, {"h"}, "h", {}, "data", "data/Quillmoor/Pinvale",
         "Documents folder BASE/h/Documents does not exist; keeping saves in BASE/data/Quillmoor/Pinvale"},
        {"saves kept in ~/Documents while XDG_DOCUMENTS_DIR is /dev/null", {"h/Documents/Quillmoor/Pinvale/Saves"}, {},
         "h", "/dev/null", {}, "h/Documents/Quillmoor/Pinvale", ""},
        {"saves kept in ~/Documents while the documents folder is another one",
         {"h/Documents/Quillmoor/Pinvale", "h/Dokumente"}, {}, "h", "DOKUMENTE", {}, "h/Documents/Quillmoor/Pinvale", ""},
        {"the documents folder's own saves come first",
         {"h/Documents/Quillmoor/Pinvale", "h/Dokumente/Quillmoor/Pinvale"}, {}, "h", "DOKUMENTE", {},
         "h/Dokumente/Quillmoor/Pinvale", ""},
    };
    int index = 0;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case in a root of its own.
        const std::string base = root + "/" + std::to_string(index++);
        for (const auto& folder : c.folders) fs::create_directories(base + "/" + folder);
        for (const auto& file : c.files) test_support::fWriteFile(base + "/" + file, "not a folder");
        const bool documentsExisted = fs::exists(base + "/h/Documents");
        SCOPED_ENVIRONMENT environment;
        environment.fSet("HOME", c.home ? std::optional<std::string>(base + "/" + *c.home) : std::nullopt);
        std::optional<std::string> documentsDir = c.documentsDir;
        if (documentsDir == "DOKUMENTE") documentsDir = base + "/h/Dokumente";
        environment.fSet("XDG_DOCUMENTS_DIR", documentsDir);
        environment.fSet("XDG_CONFIG_HOME", base + "/config");
        environment.fSet("XDG_DATA_HOME", c.dataHome ? std::optional<std::string>(base + "/" + *c.dataHome) : std::nullopt);
        test_support::LOG_CAPTURE log;

        EXPECT_TRUE(makeUserFolders());

        const std::string expected = base + "/" + c.expected;
        EXPECT_EQ(userFolder, expected);
        EXPECT_TRUE(fs::is_directory(expected + "/Saves"));
        EXPECT_TRUE(fs::is_directory(expected + "/Statistics"));
        EXPECT_EQ(fs::exists(base + "/h/Documents"), documentsExisted) << "the game made no documents folder";
        std::string logged = c.logged;
        for (size_t at; (at = logged.find("BASE")) != std::string::npos;) logged.replace(at, 4, base);
        if (!logged.empty()) {
            EXPECT_TRUE(log.fContains(logged)) << log.fText();
        } else {
            EXPECT_FALSE(log.fContains("keeping saves in")) << log.fText();
        }
    }
}

// The folders a test or a session gives directly; without any, a fresh folder only
// this user may enter, so the session still plays.
TEST(UserFolder, DocumentsThenXdgDataThenAPrivateTemporaryFolder) {
    test_support::HEADLESS_PLATFORM headless;
    test_support::LOG_CAPTURE log;
    test_support::TEMP_FOLDER temp;
    const std::string root = temp.fString();
    fs::create_directories(root + "/Documents");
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
        headless.platform.homeFolder = std::optional<std::string>(std::nullopt);
        EXPECT_TRUE(makeUserFolders());
        EXPECT_EQ(userFolder, c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected + "/Saves")) << c.expected;
        EXPECT_TRUE(fs::is_directory(c.expected + "/Statistics")) << c.expected;
    }
    EXPECT_TRUE(log.fContains("No documents folder; keeping saves in " + root + "/data/Quillmoor/Pinvale"));

    // Neither: a fresh folder only this user may enter, so the session still plays.
    headless.platform.documentsFolder = std::optional<std::string>(std::nullopt);
    headless.platform.dataHomeFolder = std::optional<std::string>(std::nullopt);
    EXPECT_TRUE(makeUserFolders());
    const fs::path base = fs::path(userFolder).parent_path().parent_path();
    EXPECT_EQ(base.parent_path(), fs::temp_directory_path());
    EXPECT_EQ(base.filename().string().rfind("pinvale-", 0), 0u) << userFolder;
    EXPECT_TRUE(fs::is_directory(userFolder + "/Saves"));
    EXPECT_EQ(fs::status(base).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(log.fContains("No documents folder; no documents or data folder can hold saves")) << log.fText();
    fs::remove_all(base);
}

// A folder another running copy holds is left exactly as it is: not even the
// temporary file of a save that copy is writing right now is cleared away.
TEST(UserFolder, AFolderAnotherCopyHoldsIsNotTouched) {
    test_support::HEADLESS_PLATFORM headless;
    test_support::TEMP_FOLDER temp;
    headless.platform.documentsFolder = std::optional<std::string>(temp.fString());
    const std::string folder = temp.fString() + "/Quillmoor/Pinvale";
    fs::create_directories(folder + "/Saves");
    fs::create_directories(folder + "/Statistics");
    const std::string saving = folder + "/Saves/players.xml.tmp-a1B2c3";
    test_support::fWriteFile(saving, "<players/>");

    TVK::TC_FILE_LOCK otherCopy;
    ASSERT_EQ(otherCopy.fAcquire(folder + "/pinvale.lock"), TVK::TC_FILE_LOCK::LOCKED);
    test_support::LOG_CAPTURE log;
    EXPECT_FALSE(makeUserFolders());
    EXPECT_EQ(userFolder, folder);
    EXPECT_TRUE(fs::exists(saving));
    EXPECT_TRUE(log.fContains("Another copy of the game is running with " + folder)) << log.fText();

    // Once that copy has gone, the folder is this one's, and the leftover is cleared.
    otherCopy.fRelease();
    EXPECT_TRUE(makeUserFolders());
    EXPECT_FALSE(fs::exists(saving));
}
