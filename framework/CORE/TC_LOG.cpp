#include "framework/CORE/TC_LOG.h"

#include <cstdio>
#include <mutex>

namespace TVK {
namespace {
std::mutex& logMutex() {
    static std::mutex* m = new std::mutex;  // never destroyed: the sound thread may log at exit
    return *m;
}
std::function<void(std::string_view)>& logSink() {
    static auto* sink = new std::function<void(std::string_view)>;
    return *sink;
}
bool toStdout = true;

void write(std::string_view text) {
    std::lock_guard lock(logMutex());
    if (toStdout) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        // Flushed at once: the log is how a crash or a killed test is diagnosed.
        std::fflush(stdout);
    }
    if (logSink()) logSink()(text);
}
}  // namespace

void fLog(std::string_view text) {
    std::string entry;
    entry.reserve(text.size() + 1);
    entry += '\n';
    entry += text;
    write(entry);
}

void fLogPart(std::string_view text) { write(text); }

void fSetLogSink(std::function<void(std::string_view)> sink) {
    std::lock_guard lock(logMutex());
    logSink() = std::move(sink);
}

void fSetLogToStdout(bool enabled) {
    std::lock_guard lock(logMutex());
    toStdout = enabled;
}

}  // namespace TVK
