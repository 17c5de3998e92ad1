#pragma once
// A platform without a window or a display: a virtual clock that tests advance by
// hand (sleeping advances it, so pacing is exact and instant), events injected by
// the test, and message boxes written to the log.
#include <deque>

#include "framework/PLATFORM/TC_PLATFORM.h"

namespace TVK {

class TC_PLATFORM_HEADLESS : public TC_PLATFORM {
public:
    uint32_t fNowMs() override { return nowMs; }
    void fSleepMs(uint32_t milliseconds) override;
    // Advances the virtual clock by the time asked for, to the microsecond: the
    // millisecond clock moves once whole milliseconds have gathered.
    void fSleepSeconds(double seconds) override;
    // An injected event ends the wait at once; otherwise the whole time passes.
    bool fWaitForEvents(double seconds) override {
        ++waits;
        if (!pending.empty()) return true;
        fSleepSeconds(seconds);
        return false;
    }
    TS_POINT fScreenSize() override { return screenSize; }
    // The whole screen unless a test gives a work area.
    void fWorkArea(TS_POINT& position, TS_POINT& size) override {
        position = workAreaPosition;
        size = workAreaSize == TS_POINT(0, 0) ? screenSize : workAreaSize;
    }
    bool fWindowMaximized() override { return windowMaximized; }
    void fWindowFrameExtents(int& left, int& top, int& right, int& bottom) override {
        left = frameLeft, top = frameTop, right = frameRight, bottom = frameBottom;
    }
    void fMessageBox(const std::string& text, const std::string& title) override;
    void fPollEvents(std::vector<TS_PLATFORM_EVENT>& out) override;
    bool fShellOpen(const std::string& path) override;
    std::optional<std::string> fDocumentsFolder() override;
    std::optional<std::string> fDataHomeFolder() override;
    std::optional<std::string> fHomeFolder() override;
    // A virtual window: nothing to show, but the engine sees a window.
    bool fCreateWindow(const std::string& title, TS_POINT clientSize) override {
        windowTitle = title;
        return true;
    }

    // The virtual window remembers where it was put and what it shows.
    void fPlaceWindow(bool fullscreen, TS_POINT clientSize, TS_POINT position) override {
        windowFullscreen = fullscreen;
        // A window manager that refuses full screen keeps the window's size.
        if (!(fullscreen && refuseFullscreenSize)) windowClientSize = clientSize;
        windowPosition = position;
        ++placements;
    }
    void fSetWindowFrame(bool border, bool resizable) override {
        windowBorder = border;
        windowResizable = resizable;
    }
    void fSetWindowTitle(const std::string& title) override { windowTitle = title; }
    TS_POINT fClientSize() override { return windowClientSize; }
    bool fSetWindowIcon(const void* imageFile, size_t size) override;
    bool fSetImageCursor(const void* imageFile, size_t size, TS_POINT hotSpot) override;
    void fSetArrowCursor() override { imageCursorShown = false; }

    // Test controls.
    void fAdvance(uint32_t milliseconds) { nowMs += milliseconds; }
    void fInject(const TS_PLATFORM_EVENT& event) { pending.push_back(event); }

    uint32_t nowMs = 0;
    uint64_t sleptMs = 0;
    int sleepCalls = 0;
    int zeroSleeps = 0;          // sleeps asked for no time at all (a loop that spins)
    int waits = 0;               // waits for an event (the main loop resting)
    uint32_t microseconds = 0;   // virtual time below the millisecond clock's resolution
    TS_POINT screenSize{1920, 1080};
    TS_POINT workAreaPosition{0, 0}, workAreaSize{0, 0};
    bool windowMaximized = false;
    int frameLeft = 0, frameTop = 0, frameRight = 0, frameBottom = 0;
    std::vector<std::string> messageBoxes;  // "title: text"
    std::string windowTitle;
    bool windowFullscreen = false, windowBorder = true, windowResizable = false;
    TS_POINT windowClientSize, windowPosition;
    int placements = 0;
    bool refuseFullscreenSize = false;  // full screen leaves the client size as it was
    bool iconSet = false, imageCursorShown = false;
    std::vector<std::string> shellOpened;   // paths it was asked to open (none is opened)
    // When set, the documents folder answer; otherwise the XDG rules on the real environment.
    std::optional<std::optional<std::string>> documentsFolder;
    // The same for the XDG data folder and the home folder. A test that chose the
    // documents folder and not these has none of them: its saves never reach the
    // real home of whoever runs the tests.
    std::optional<std::optional<std::string>> dataHomeFolder;
    std::optional<std::optional<std::string>> homeFolder;

private:
    std::deque<TS_PLATFORM_EVENT> pending;
};

}  // namespace TVK
