#pragma once
// Shared test helpers: a captured log, a headless platform with a virtual clock,
// and temporary folders that clean up after themselves.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/PLATFORM/TC_PLATFORM_HEADLESS.h"
#include "framework/CORE/TC_CALLBACK.h"

namespace test_support {

// Captures every log entry while alive ("\n" + text entries, split into lines).
class LOG_CAPTURE {
public:
    LOG_CAPTURE();
    ~LOG_CAPTURE();
    const std::string& fText() const { return text; }
    // The log split on line feeds, without the empty first piece.
    std::vector<std::string> fLines() const;
    bool fContains(const std::string& piece) const { return text.find(piece) != std::string::npos; }

private:
    std::string text;
};

// Installs a fresh headless platform for the test's lifetime.
class HEADLESS_PLATFORM {
public:
    HEADLESS_PLATFORM();
    ~HEADLESS_PLATFORM();
    TVK::TC_PLATFORM_HEADLESS platform;
};

// Puts a handler of the test's own into an engine slot while alive; afterwards the
// slot holds what it held before and the holder is freed.
class SLOT_HANDLER {
public:
    SLOT_HANDLER(TVK::TC_CALLBACK*& slot, TVK::TF_CALLBACK_FUNCTION function, const char* name = nullptr,
                 void* userPointer = nullptr)
        : slot(slot), saved(slot), holder(TVK::fCreate(function, name, userPointer)) {
        slot = holder.get();
    }
    ~SLOT_HANDLER() { slot = saved; }
    SLOT_HANDLER(const SLOT_HANDLER&) = delete;
    SLOT_HANDLER& operator=(const SLOT_HANDLER&) = delete;
    TVK::TC_CALLBACK* fHolder() const { return holder.get(); }

private:
    TVK::TC_CALLBACK*& slot;
    TVK::TC_CALLBACK* saved;
    std::unique_ptr<TVK::TC_CALLBACK> holder;
};

// A fresh temporary folder, removed with everything in it at the end; the
// current folder is restored too, since the file system object changes it.
class TEMP_FOLDER {
public:
    TEMP_FOLDER();
    ~TEMP_FOLDER();
    const std::filesystem::path& fPath() const { return path; }
    std::string fString() const { return path.string(); }

private:
    std::filesystem::path path;
    std::filesystem::path previousCurrent;
};

// What a body run in a child process did: whether it came back within its time
// (a child still busy then is killed), and what it logged.
struct CHILD_RUN {
    bool finished = false;
    std::string log;
};
// Runs body in a forked child, for code that may hang for good (a read that waits
// on a pipe): the test process itself never waits longer than seconds.
CHILD_RUN fRunInChild(const std::function<void()>& body, int seconds);

void fWriteFile(const std::filesystem::path& file, const std::string& content);
std::string fReadFile(const std::filesystem::path& file);
// Writes width x height 0xAARRGGBB words (top row first) as a PNG file, making its folder.
bool fWritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& argb);

}  // namespace test_support
