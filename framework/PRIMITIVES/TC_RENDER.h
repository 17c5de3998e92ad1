#pragma once
// The render device. For now it only opens and closes frames and keeps the clear
// colour, so the main loop's pacing runs; drawing comes with the GL device.
#include <cstdint>

#include "framework/PRIMITIVES/TS_MATH.h"

namespace TVK {

class TC_RENDER {
public:
    // 1 when the device started.
    int32_t fInit(void* windowHandle, float nearPlane, int32_t flags);
    void fSetMode(int width, int height, bool fullscreen, bool scaling);
    void fReset();
    // 1 when a frame was opened; anything else means "skip this draw".
    int32_t fBeginFrame();
    void fEndFrame();

    TS_COLOR clearColor = 0xFF000000;
    bool frameOpen = false;
    int32_t framesPresented = 0;
};

}  // namespace TVK
