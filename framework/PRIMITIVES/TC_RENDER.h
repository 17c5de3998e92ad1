#pragma once
// The render device. For now it only opens and closes frames and keeps the clear
// colour, so the main loop's pacing runs; drawing comes with the GL device.
#include <cstdint>
#include <string>

#include "framework/PRIMITIVES/TS_MATH.h"

namespace TVK {

// A texture owned by the render device.
struct TC_TEXTURE {
    int32_t width = 0;
    int32_t height = 0;
    uint32_t handle = 0;  // the platform's texture name; 0 when none
    std::string caption;
};

class TC_RENDER {
public:
    // 1 when the device started.
    int32_t fInit(void* windowHandle, float nearPlane, int32_t flags);
    void fSetMode(int width, int height, bool fullscreen, bool scaling);
    void fReset();
    // 1 when a frame was opened; anything else means "skip this draw".
    int32_t fBeginFrame();
    void fEndFrame();

    // The 16 x 16 placeholder that stands in for any missing image.
    TC_TEXTURE* fDefaultTexture() { return &defaultTexture; }
    // A texture decoded from an image file's bytes; the default texture when the
    // bytes do not decode.
    TC_TEXTURE* fCreateTextureFromMemory(const void* bytes, int32_t size, const std::string& caption);

    TC_TEXTURE defaultTexture{16, 16, 0, "default"};

    TS_COLOR clearColor = 0xFF000000;
    bool frameOpen = false;
    int32_t framesPresented = 0;
};

}  // namespace TVK
