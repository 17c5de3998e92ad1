#pragma once
// Measures real time between ticks on the platform's 32-bit millisecond clock.
#include <cstdint>

namespace TVK {

struct TC_TIMER {
    explicit TC_TIMER(float* deltaOut = nullptr);

    float* deltaOut = nullptr;
    uint32_t startMs = 0;
    uint32_t nowMs = 0;
    uint32_t previousMs = 0;
    float total = 0;
    float delta = 0;
    float maxDelta = 0;  // 0: no clamp
};

// Seconds since the previous tick. The subtraction is modulo 2^32, so a tick
// across the clock's wrap still yields the true small delta.
float fTick(TC_TIMER* timer);

}  // namespace TVK
