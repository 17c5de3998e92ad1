#pragma once
// The sound mixer. For now it has no device: it keeps the shape the main loop
// and the sound thread rely on.
#include <cstdint>

namespace TVK {

class TC_MIXER {
public:
    // 1 when the default audio device opened.
    int32_t fOpenDevice();
    // One pass of stream refilling; the sound thread calls it under soundLock.
    void fUpdate();

    int64_t updatePasses = 0;
};

}  // namespace TVK
