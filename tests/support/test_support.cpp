/*
 * Sets the process environment once before the tests run, sends the engine log into a string, runs
 * a body in a forked child under a time limit, and makes temporary folders and writes files and
 * PNG images. For a child run, fork is paired with a pipe: the child captures its log and writes
 * it into the pipe, and the parent reads until the pipe closes or the time runs out.
 */
#include "test_support.h"

#include <stb_image_write.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include <fstream>
#include <random>
#include <sstream>

#include "framework/CORE/TC_LOG.h"

namespace test_support {
namespace {
// Every test program runs with dialogs turned into log lines, SDL leaving signals
// alone, and the folders of this build known; values already set by the caller win.
// The locale is the exception: the tests read the English texts whatever language
// the machine speaks, and a test of the translations sets its own.
struct TEST_ENVIRONMENT {
    // There is a single static instance, built during static initialisation before the tests
    // start. Passing 0 as setenv's last argument keeps a value the caller already set, while LANG
    // is forced with 1.
    TEST_ENVIRONMENT() {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
        setenv("LANG", "C.UTF-8", 1);
        setenv("PINVALE_NO_DIALOGS", "1", 0);
        setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
        setenv("PINVALE_SOURCE_DIR", PINVALE_TEST_SOURCE_DIR, 0);
        setenv("PINVALE_INSTALL_DIR", PINVALE_TEST_INSTALL_DIR, 0);
    }
} testEnvironment;
}  // namespace

LOG_CAPTURE::LOG_CAPTURE() {
    TVK::fSetLogToStdout(false);
    TVK::fSetLogSink([this](std::string_view piece) { text.append(piece); });
}

LOG_CAPTURE::~LOG_CAPTURE() {
    TVK::fSetLogSink({});
    TVK::fSetLogToStdout(true);
}

std::vector<std::string> LOG_CAPTURE::fLines() const {
    std::vector<std::string> lines;
    std::stringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) lines.push_back(line);
    // Entries begin with a line feed, so the first piece getline yields is empty; for example
    // "\na\nb" gives the lines a and b.
    if (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
    return lines;
}

CHILD_RUN fRunInChild(const std::function<void()>& body, int seconds) {
    CHILD_RUN run;
    int channel[2];
    if (pipe(channel) != 0) return run;
    // Flushing before fork keeps buffered output from being written once by each process.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::string text;
        {
            // The capture ends with this scope, so its destructor restores stdout logging before
            // the text is written to the pipe.
            LOG_CAPTURE log;
            body();
            text = log.fText();
        }
        for (size_t written = 0; written < text.size();) {
            const ssize_t n = write(channel[1], text.data() + written, text.size() - written);
            if (n <= 0) break;
            written += size_t(n);
        }
        // _exit skips the static destructors and atexit handlers of the state the child copied
        // from the parent.
        _exit(0);
    }
    // The parent drops its write end so that read returns 0 once the child has closed its own, by
    // finishing or by dying.
    close(channel[1]);
    if (child < 0) {
        close(channel[0]);
        return run;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    bool ended = false;
    char buffer[4096];
    while (!ended) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd wait{channel[0], POLLIN, 0};
        if (poll(&wait, 1, int(left.count())) <= 0) continue;
        const ssize_t n = read(channel[0], buffer, sizeof buffer);
        if (n > 0) run.log.append(buffer, size_t(n));
        else ended = true;  // the child closed its end: it is done
    }
    close(channel[0]);
    // A child still running at the deadline is killed; waitpid then reaps it in either case.
    if (!ended) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that closed the pipe but crashed or exited with a non-zero status does not count as
    // finished.
    run.finished = ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

HEADLESS_PLATFORM::HEADLESS_PLATFORM() { TVK::fSetPlatform(&platform); }
HEADLESS_PLATFORM::~HEADLESS_PLATFORM() { TVK::fSetPlatform(nullptr); }

TEMP_FOLDER::TEMP_FOLDER() {
    previousCurrent = std::filesystem::current_path();
    std::random_device device;
    // create_directory returns false when the name already exists, so a new random suffix is drawn
    // until a fresh folder is made.
    for (;;) {
        path = std::filesystem::temp_directory_path() /
               ("pinvale-test-" + std::to_string(getpid()) + "-" + std::to_string(device()));
        if (std::filesystem::create_directory(path)) break;
    }
}

TEMP_FOLDER::~TEMP_FOLDER() {
    std::error_code ignored;
    // The error_code overloads keep the destructor from throwing; the current folder is restored
    // before the folder that may be current is removed.
    std::filesystem::current_path(previousCurrent, ignored);
    std::filesystem::remove_all(path, ignored);
}

void fWriteFile(const std::filesystem::path& file, const std::string& content) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << content;
}

std::string fReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

bool fWritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& argb) {
    std::vector<uint8_t> rgba(argb.size() * 4);
    for (size_t i = 0; i < argb.size(); ++i) {
        // Each 0xAARRGGBB word becomes the bytes R, G, B, A. argb must hold width*height words,
        // top row first.
        rgba[i * 4] = uint8_t(argb[i] >> 16);
        rgba[i * 4 + 1] = uint8_t(argb[i] >> 8);
        rgba[i * 4 + 2] = uint8_t(argb[i]);
        rgba[i * 4 + 3] = uint8_t(argb[i] >> 24);
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace test_support
