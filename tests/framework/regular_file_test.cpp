// The one way every reader opens a file: only a regular file is read, within the
// reader's size limit; anything else comes back at once with its kind in the log.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/CORE/TC_REGULAR_FILE.h"
#include "test_support.h"

using namespace TVK;
namespace fs = std::filesystem;

TEST(RegularFile, OnlyRegularFilesWithinTheLimitAreRead) {
    struct CASE {
        const char* name;
        std::function<void(const fs::path&)> make;
        FILE_READ result;
        const char* logged;  // what the line naming the file says; null: no line
    };
    // The size limit passed below is 10 bytes. The ten-byte file fits exactly, so the limit is
    // inclusive, and eleven bytes are too large.
    const CASE cases[] = {
        {"regular file", [](const fs::path& p) { test_support::fWriteFile(p, "0123456789"); }, FILE_READ_OK, nullptr},
        {"too large", [](const fs::path& p) { test_support::fWriteFile(p, std::string(11, 'x')); },
         FILE_READ_TOO_LARGE, nullptr},
        {"missing", [](const fs::path&) {}, FILE_READ_MISSING, nullptr},
        {"named pipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, FILE_READ_NOT_REGULAR,
         "is not read: it is a named pipe (FIFO), not a regular file"},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, FILE_READ_NOT_REGULAR,
         "is not read: it is a folder, not a regular file"},
        {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, FILE_READ_NOT_REGULAR,
         "is not read: it is a character device, not a regular file"},
        {"dangling link", [](const fs::path& p) { fs::create_symlink(p.parent_path() / "gone", p); },
         FILE_READ_MISSING, "is not read: it is a symbolic link to a missing file"},
    };
    // Each case gets a fresh log capture and a fresh temporary folder, so one case's log lines and
    // files cannot satisfy the next.
    for (const CASE& c : cases) {
        test_support::LOG_CAPTURE log;
        test_support::TEMP_FOLDER temp;
        const fs::path file = temp.fPath() / "f";
        c.make(file);
        // bytes starts non-empty, so the checks below show it replaced on success and emptied on
        // every failure.
        std::vector<uint8_t> bytes{1, 2, 3};
        std::string reason;
        EXPECT_EQ(fReadRegularFile(file.string(), 10, bytes, &reason), c.result) << c.name;
        if (c.result == FILE_READ_OK) {
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "0123456789") << c.name;
        } else {
            EXPECT_TRUE(bytes.empty()) << c.name;
            // Every failure also fills reason, whether or not a log line names the file.
            EXPECT_FALSE(reason.empty()) << c.name;
        }
        // The link to /dev/zero is followed: the log names its target's kind, a character device,
        // and the result is not regular.
        if (c.logged) {
            EXPECT_TRUE(log.fContains("File " + file.string() + " " + c.logged)) << c.name << log.fText();
        }
        // This is a second, looser check that ties every not-regular result to a logged line for
        // that exact path.
        if (c.result == FILE_READ_NOT_REGULAR) {
            EXPECT_TRUE(log.fContains("File " + file.string() + " is not read")) << c.name << log.fText();
        }
    }
}

TEST(RegularFile, TheStartOfAFileTellsWhetherItWasAll) {
    test_support::TEMP_FOLDER temp;
    const fs::path file = temp.fPath() / "f";
    test_support::fWriteFile(file, "abcdef");
    std::vector<uint8_t> bytes;
    // whole starts true, so the first call is seen to set it false when the file holds more than
    // the 4 bytes asked for.
    bool whole = true;
    EXPECT_EQ(fReadRegularFileStart(file.string(), 4, bytes, whole), FILE_READ_OK);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abcd");
    EXPECT_FALSE(whole);
    // Asking for the file's full size reads all six bytes. They replace the four read before
    // instead of following them, and whole is reported true.
    EXPECT_EQ(fReadRegularFileStart(file.string(), 6, bytes, whole), FILE_READ_OK);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abcdef");
    EXPECT_TRUE(whole);
}
