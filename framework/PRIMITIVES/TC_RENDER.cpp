#include "framework/PRIMITIVES/TC_RENDER.h"

namespace TVK {

int32_t TC_RENDER::fInit(void*, float, int32_t) { return 1; }
void TC_RENDER::fSetMode(int, int, bool, bool) {}
void TC_RENDER::fReset() {}

int32_t TC_RENDER::fBeginFrame() {
    if (frameOpen) return 0;
    frameOpen = true;
    return 1;
}

void TC_RENDER::fEndFrame() {
    if (!frameOpen) return;
    frameOpen = false;
    ++framesPresented;
}

TC_TEXTURE* TC_RENDER::fCreateTextureFromMemory(const void*, int32_t, const std::string&) {
    return &defaultTexture;
}

}  // namespace TVK
