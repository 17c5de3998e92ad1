#pragma once
// The platform the game runs on: the real monotonic clock, real sleeps, and the
// desktop's window system.
#include "framework/PLATFORM/TC_PLATFORM.h"

namespace TVK {

class TC_PLATFORM_DESKTOP : public TC_PLATFORM {
public:
    TC_PLATFORM_DESKTOP();
    uint32_t fNowMs() override;
    void fSleepMs(uint32_t milliseconds) override;
    TS_POINT fScreenSize() override;
    void fMessageBox(const std::string& text, const std::string& title) override;
    void fPollEvents(std::vector<TS_PLATFORM_EVENT>& out) override;
};

// Installs the desktop platform as the current one.
void fUseDesktopPlatform();

}  // namespace TVK
