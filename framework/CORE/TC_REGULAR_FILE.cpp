/*
 * Opens files without blocking, refuses anything that is not a regular file, and reads in growing
 * chunks up to the caller's limit. TC_REGULAR_FILE owns one descriptor and the size fstat reported
 * at open. fRead continues from the descriptor's position, so reads on one holder follow one
 * another. fReadRegularFile and fReadRegularFileStart each open a local holder and read one byte
 * past their limit to learn whether more follows. The holder closes its descriptor when they
 * return.
 */
#include "framework/CORE/TC_REGULAR_FILE.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "framework/CORE/TC_LOG.h"

namespace TVK {

namespace {
// Names the kind of a non-regular file for the log line and the reason; links are already followed
// by open and fstat, so a link never reaches here.
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe (FIFO)";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}
}  // namespace

TC_REGULAR_FILE::~TC_REGULAR_FILE() { fClose(); }

void TC_REGULAR_FILE::fClose() {
    if (descriptor >= 0) ::close(descriptor);
    descriptor = -1;
    size = 0;
}

FILE_READ TC_REGULAR_FILE::fOpen(const std::string& path, std::string* reason) {
    // Reopening first closes any earlier descriptor, so a reused holder never leaks one.
    fClose();
    // Without O_NONBLOCK, opening a FIFO waits until some writer opens it.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        struct stat link {};
        // open reports ENOENT both for a missing file and for a link whose target is missing;
        // lstat tells the two apart so the dangling link is logged.
        if (error == ENOENT && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            if (reason) *reason = "a symbolic link to nothing";
            fLog("File " + path + " is not read: it is a symbolic link to a missing file");
            return FILE_READ_MISSING;
        }
        if (reason) *reason = error == ENOENT ? "missing" : std::string("cannot be opened: ") + std::strerror(error);
        // ENOTDIR, where a path component is a file, counts as missing rather than failed.
        return error == ENOENT || error == ENOTDIR ? FILE_READ_MISSING : FILE_READ_FAILED;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        if (reason) *reason = std::string("cannot be examined: ") + std::strerror(error);
        return FILE_READ_FAILED;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        const std::string what = kindOf(info.st_mode);
        if (reason) *reason = what + ", not a regular file";
        fLog("File " + path + " is not read: it is " + what + ", not a regular file");
        return FILE_READ_NOT_REGULAR;
    }
    // A regular file never blocks, but reads are plainer without the flag.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    descriptor = fd;
    size = uint64_t(info.st_size);
    return FILE_READ_OK;
}

bool TC_REGULAR_FILE::fRead(size_t wanted, std::vector<uint8_t>& bytes) {
    bytes.clear();
    if (descriptor < 0) return false;
    // No more room at first than the file claims to hold (and one byte to see its
    // end); it grows only as bytes come.
    bytes.resize(size_t(std::min<uint64_t>(wanted, size + 1)));
    size_t got = 0;
    while (got < wanted) {
        // When the buffer is full it doubles, to at least 4096 but never past wanted, so a file
        // that grew after fstat is still read up to the limit.
        if (got == bytes.size()) bytes.resize(std::min(wanted, std::max<size_t>(bytes.size() * 2, 4096)));
        ssize_t n = ::read(descriptor, bytes.data() + got, bytes.size() - got);
        // A read interrupted by a signal is retried, not treated as an error.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            bytes.clear();
            return false;
        }
        if (n == 0) break;
        got += size_t(n);
    }
    bytes.resize(got);
    return true;
}

FILE_READ fReadRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes,
                           std::string* reason) {
    bytes.clear();
    TC_REGULAR_FILE file;
    FILE_READ opened = file.fOpen(path, reason);
    if (opened != FILE_READ_OK) return opened;
    const std::string limit = "larger than " + std::to_string(maxBytes) + " bytes";
    if (file.fSize() > maxBytes) {
        if (reason) *reason = limit;
        return FILE_READ_TOO_LARGE;
    }
    // One byte more than allowed tells a file that grew past the limit.
    const size_t wanted = maxBytes == SIZE_MAX ? maxBytes : maxBytes + 1;
    if (!file.fRead(wanted, bytes)) {
        if (reason) *reason = "cannot be read";
        return FILE_READ_FAILED;
    }
    if (bytes.size() > maxBytes) {
        bytes.clear();
        if (reason) *reason = limit;
        return FILE_READ_TOO_LARGE;
    }
    return FILE_READ_OK;
}

FILE_READ fReadRegularFileStart(const std::string& path, size_t wanted, std::vector<uint8_t>& bytes, bool& whole,
                                std::string* reason) {
    bytes.clear();
    whole = false;
    TC_REGULAR_FILE file;
    FILE_READ opened = file.fOpen(path, reason);
    if (opened != FILE_READ_OK) return opened;
    const size_t probe = wanted == SIZE_MAX ? wanted : wanted + 1;
    if (!file.fRead(probe, bytes)) {
        if (reason) *reason = "cannot be read";
        return FILE_READ_FAILED;
    }
    // Example: wanted 4 on a 10-byte file reads 5 bytes, so whole is false and the vector is cut
    // to 4.
    whole = bytes.size() <= wanted;
    if (!whole) bytes.resize(wanted);
    return FILE_READ_OK;
}

}  // namespace TVK
