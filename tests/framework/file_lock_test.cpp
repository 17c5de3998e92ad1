#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "framework/SERVICE/TC_FILE_LOCK.h"
#include "test_support.h"

using TVK::TC_FILE_LOCK;
namespace fs = std::filesystem;

// One holder at a time, whoever asks: another open file in this process (as a
// second copy of the game would have) is refused without waiting, and gets the lock
// once the first lets go.
TEST(FileLock, OneHolderAtATime) {
    test_support::TEMP_FOLDER temp;
    const std::string path = temp.fString() + "/game.lock";
    TC_FILE_LOCK first, second;
    ASSERT_EQ(first.fAcquire(path), TC_FILE_LOCK::LOCKED);
    EXPECT_TRUE(fs::is_regular_file(path)) << "made when missing";
    EXPECT_EQ(first.fAcquire(path), TC_FILE_LOCK::LOCKED) << "asking again keeps it";
    EXPECT_EQ(second.fAcquire(path), TC_FILE_LOCK::HELD_ELSEWHERE);
    EXPECT_FALSE(second.fHeld());
    first.fRelease();
    EXPECT_EQ(second.fAcquire(path), TC_FILE_LOCK::LOCKED);

    // Taking another file lets go of the first one.
    EXPECT_EQ(second.fAcquire(temp.fString() + "/other.lock"), TC_FILE_LOCK::LOCKED);
    EXPECT_EQ(first.fAcquire(path), TC_FILE_LOCK::LOCKED);
}

// A process killed with SIGKILL runs no code of its own at the end: the lock it
// held must still be free for the next start.
TEST(FileLock, AKilledHolderDoesNotBlockTheNext) {
    test_support::TEMP_FOLDER temp;
    const std::string path = temp.fString() + "/game.lock";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TC_FILE_LOCK held;
        const char answer = held.fAcquire(path) == TC_FILE_LOCK::LOCKED ? 'y' : 'n';
        if (write(ready[1], &answer, 1) != 1) _exit(1);
        for (;;) pause();
    }
    close(ready[1]);
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    close(ready[0]);
    ASSERT_EQ(answer, 'y');

    TC_FILE_LOCK next;
    EXPECT_EQ(next.fAcquire(path), TC_FILE_LOCK::HELD_ELSEWHERE) << "the other process holds it";
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(next.fAcquire(path), TC_FILE_LOCK::LOCKED);
}

// Only a regular file is ever locked: a FIFO is not waited on, a link is not
// followed (it could point anywhere), a folder is no lock file. Each fails at once
// with a reason.
TEST(FileLock, AnythingButARegularFileFailsAtOnce) {
    test_support::TEMP_FOLDER temp;
    const std::string root = temp.fString();
    ASSERT_EQ(mkfifo((root + "/fifo").c_str(), 0600), 0);
    test_support::fWriteFile(root + "/target", "");
    fs::create_symlink(root + "/target", root + "/link");
    fs::create_directory(root + "/folder");
    for (const char* name : {"fifo", "link", "folder"}) {
        SCOPED_TRACE(name);
        TC_FILE_LOCK lock;
        std::string reason;
        EXPECT_EQ(lock.fAcquire(root + "/" + name, &reason), TC_FILE_LOCK::FAILED);
        EXPECT_FALSE(reason.empty());
        EXPECT_FALSE(lock.fHeld());
    }
    TC_FILE_LOCK missingFolder;
    EXPECT_EQ(missingFolder.fAcquire(root + "/no/such/folder.lock"), TC_FILE_LOCK::FAILED);
}
