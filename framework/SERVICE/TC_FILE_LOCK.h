#pragma once
// An exclusive lock on a file (flock), held until it is released or the process
// ends. The kernel drops it with the last descriptor, so a copy that was killed
// never blocks the next one. Locks taken through two descriptors of one process
// exclude each other as well: a process keeps one lock object per file.
#include <string>

namespace TVK {

class TC_FILE_LOCK {
public:
    enum RESULT { LOCKED, HELD_ELSEWHERE, FAILED };

    TC_FILE_LOCK() = default;
    ~TC_FILE_LOCK();
    TC_FILE_LOCK(const TC_FILE_LOCK&) = delete;
    TC_FILE_LOCK& operator=(const TC_FILE_LOCK&) = delete;

    // Creates the file when missing (only a regular file is ever opened) and takes
    // the lock without waiting. LOCKED when it is ours (also when this object
    // already held it); HELD_ELSEWHERE when another open file holds it; FAILED when
    // the file cannot be made or opened (reason says why). A lock on another file
    // that this object held is released first.
    RESULT fAcquire(const std::string& path, std::string* reason = nullptr);
    void fRelease();
    bool fHeld() const { return descriptor >= 0; }
    const std::string& fPath() const { return path; }

private:
    int descriptor = -1;
    std::string path;
};

}  // namespace TVK
