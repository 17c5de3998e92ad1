#pragma once
// Every file the game reads is opened here, and only when it is a regular file.
// A named pipe, a device (a link to /dev/zero), a socket or a folder left where a
// save, a level or an image should be would otherwise wait for a writer forever
// or never end: it is opened without blocking, looked at with fstat and refused
// with a log line naming it and what it is. Each reader keeps its own size limit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace TVK {

enum FILE_READ : int32_t {
    FILE_READ_OK = 1,
    FILE_READ_MISSING = 0,      // no such file (a dangling link is logged)
    FILE_READ_FAILED = -1,      // cannot be opened or read
    FILE_READ_NOT_REGULAR = -2, // a pipe, device, socket or folder (logged)
    FILE_READ_TOO_LARGE = -3,   // more bytes than the reader allows
};

// An open regular file: its descriptor (closed with the holder) and its size.
class TC_REGULAR_FILE {
public:
    TC_REGULAR_FILE() = default;
    ~TC_REGULAR_FILE();
    TC_REGULAR_FILE(const TC_REGULAR_FILE&) = delete;
    TC_REGULAR_FILE& operator=(const TC_REGULAR_FILE&) = delete;

    // Opens path for reading when it is a regular file. reason (when given) says
    // in a few words why not.
    FILE_READ fOpen(const std::string& path, std::string* reason = nullptr);
    // Up to wanted bytes from where the last read stopped; fewer only at the end
    // of the file. False on a read error.
    bool fRead(size_t wanted, std::vector<uint8_t>& bytes);
    int fDescriptor() const { return descriptor; }
    uint64_t fSize() const { return size; }
    void fClose();

private:
    int descriptor = -1;
    uint64_t size = 0;
};

// The whole file into bytes, when it is a regular file of at most maxBytes
// (checked on the bytes really read, so a file that grows meanwhile is refused
// too). Otherwise bytes is empty and reason says why.
FILE_READ fReadRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes,
                           std::string* reason = nullptr);
// The first wanted bytes of a regular file (fewer when it is shorter); whole tells
// whether that was all of it.
FILE_READ fReadRegularFileStart(const std::string& path, size_t wanted, std::vector<uint8_t>& bytes, bool& whole,
                                std::string* reason = nullptr);

}  // namespace TVK
