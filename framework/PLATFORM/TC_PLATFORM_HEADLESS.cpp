/*
 * Carries out the headless platform's out-of-line members. Sleeps move the virtual clock instead
 * of waiting, and events the test injected are handed over in order. Message boxes and shell opens
 * are recorded for tests to inspect, and icon and cursor calls only decode the image to decide
 * success. Folder queries give a test's chosen answer or fall back to the base platform's rules.
 */
#include "framework/PLATFORM/TC_PLATFORM_HEADLESS.h"

#include <cmath>

#include "framework/PLATFORM/TC_IMAGE_DECODER.h"
#include "framework/CORE/TC_LOG.h"

namespace TVK {

void TC_PLATFORM_HEADLESS::fSleepMs(uint32_t milliseconds) {
    // A real sleep never takes no time at all; letting a 0 ms sleep advance the
    // virtual clock by 1 ms keeps loops that wait on the clock from hanging.
    if (milliseconds == 0) {
        // zeroSleeps counts the request as asked for, while nowMs and sleptMs below both get the 1
        // ms that replaces it.
        ++zeroSleeps;
        milliseconds = 1;
    }
    nowMs += milliseconds;
    sleptMs += milliseconds;
    ++sleepCalls;
}

void TC_PLATFORM_HEADLESS::fSleepSeconds(double seconds) {
    ++sleepCalls;
    // Seconds become whole microseconds, rounded up; zero or negative asks for nothing and becomes
    // 1 µs below.
    auto asked = seconds > 0 ? uint64_t(std::ceil(seconds * 1e6)) : 0;
    if (asked == 0) {
        ++zeroSleeps;
        asked = 1;  // a real sleep never takes no time at all
    }
    // The carried remainder joins the new time. With 700 µs carried and 2500 µs asked, total is
    // 3200: the clock moves 3 ms and 200 µs carry over, so short sleeps add up instead of being
    // lost.
    uint64_t total = microseconds + asked;
    nowMs += uint32_t(total / 1000);
    sleptMs += total / 1000;
    microseconds = uint32_t(total % 1000);
}

void TC_PLATFORM_HEADLESS::fMessageBox(const std::string& text, const std::string& title) {
    // Kept as "title: text" for tests and also logged, so it never blocks.
    messageBoxes.push_back(title + ": " + text);
    fLog("MessageBox [" + title + "] " + text);
}

void TC_PLATFORM_HEADLESS::fPollEvents(std::vector<TS_PLATFORM_EVENT>& out) {
    // Hands over every injected event in injection order, appending to out without clearing it.
    while (!pending.empty()) {
        out.push_back(std::move(pending.front()));
        pending.pop_front();
    }
}

bool TC_PLATFORM_HEADLESS::fShellOpen(const std::string& path) {
    shellOpened.push_back(path);
    // Nothing is opened; the call always reports success.
    return true;
}

std::optional<std::string> TC_PLATFORM_HEADLESS::fDocumentsFolder() {
    // A set outer optional wins even when it holds no folder, so a test can force the answer
    // "none".
    if (documentsFolder) return *documentsFolder;
    return TC_PLATFORM::fDocumentsFolder();
}

std::optional<std::string> TC_PLATFORM_HEADLESS::fDataHomeFolder() {
    if (dataHomeFolder) return *dataHomeFolder;
    if (documentsFolder) return std::nullopt;
    return TC_PLATFORM::fDataHomeFolder();
}

std::optional<std::string> TC_PLATFORM_HEADLESS::fHomeFolder() {
    if (homeFolder) return *homeFolder;
    if (documentsFolder) return std::nullopt;
    return TC_PLATFORM::fHomeFolder();
}

bool TC_PLATFORM_HEADLESS::fSetWindowIcon(const void* imageFile, size_t size) {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    // The image is decoded only to judge it; the pixels are dropped, and a failed decode leaves
    // iconSet as it was.
    if (!fDecodeImage(imageFile, size, rgba, width, height)) return false;
    iconSet = true;
    return true;
}

// The hot spot is ignored; only a decodable image marks the game's cursor as shown.
bool TC_PLATFORM_HEADLESS::fSetImageCursor(const void* imageFile, size_t size, TS_POINT) {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    if (!fDecodeImage(imageFile, size, rgba, width, height)) return false;
    imageCursorShown = true;
    return true;
}

}  // namespace TVK
