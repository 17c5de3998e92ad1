#include "framework/SERVICE/TC_FILE_LOCK.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace TVK {

TC_FILE_LOCK::~TC_FILE_LOCK() { fRelease(); }

void TC_FILE_LOCK::fRelease() {
    if (descriptor >= 0) ::close(descriptor);
    descriptor = -1;
    path.clear();
}

TC_FILE_LOCK::RESULT TC_FILE_LOCK::fAcquire(const std::string& file, std::string* reason) {
    if (descriptor >= 0 && file == path) return LOCKED;
    fRelease();
    // Not inherited by the programs the game starts (xdg-open), which would keep the
    // lock alive after the game; a FIFO or device put in its place is never waited on.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        if (reason) *reason = std::strerror(errno);
        return FAILED;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (reason) *reason = "not a regular file";
        ::close(fd);
        return FAILED;
    }
    int result;
    do result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return HELD_ELSEWHERE;
        if (reason) *reason = std::strerror(error);
        return FAILED;
    }
    descriptor = fd;
    path = file;
    return LOCKED;
}

}  // namespace TVK
