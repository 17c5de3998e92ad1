#include "framework/PLATFORM/TC_PLATFORM_DESKTOP.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "framework/SERVICE/TC_LOG.h"

namespace TVK {
namespace {
std::atomic<bool> closeSignalled{false};

void onTerminationSignal(int) { closeSignalled.store(true); }
}  // namespace

TC_PLATFORM_DESKTOP::TC_PLATFORM_DESKTOP() {
    // Until a window exists, SIGINT and SIGTERM are the way to ask the game to close.
    std::signal(SIGINT, onTerminationSignal);
    std::signal(SIGTERM, onTerminationSignal);
}

uint32_t TC_PLATFORM_DESKTOP::fNowMs() {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<uint32_t>(static_cast<uint64_t>(ms));  // wraps at 2^32 like the original timer
}

void TC_PLATFORM_DESKTOP::fSleepMs(uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

TS_POINT TC_PLATFORM_DESKTOP::fScreenSize() {
    SDL_DisplayMode mode;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &mode) == 0) return {mode.w, mode.h};
    return {1024, 768};
}

void TC_PLATFORM_DESKTOP::fMessageBox(const std::string& text, const std::string& title) {
    const char* display = std::getenv("DISPLAY");
    if (fDialogsSuppressed() || !display || !*display) {
        fLog("MessageBox [" + title + "] " + text);
        return;
    }
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) != 0)
        fLog("MessageBox [" + title + "] " + text);
}

void TC_PLATFORM_DESKTOP::fPollEvents(std::vector<TS_PLATFORM_EVENT>& out) {
    if (closeSignalled.exchange(false)) {
        TS_PLATFORM_EVENT event;
        event.kind = TS_PLATFORM_EVENT::CLOSE;
        out.push_back(event);
    }
}

void fUseDesktopPlatform() {
    static TC_PLATFORM_DESKTOP* desktop = new TC_PLATFORM_DESKTOP;
    fSetPlatform(desktop);
}

}  // namespace TVK
