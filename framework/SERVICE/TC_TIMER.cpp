/*
 * Ticks a timer on the platform's millisecond clock, handing each tick's seconds, clamped when a
 * maximum is set, to the timer, its optional output and its running total.
 */
#include "framework/SERVICE/TC_TIMER.h"

#include "framework/PLATFORM/TC_PLATFORM.h"

namespace TVK {

TC_TIMER::TC_TIMER(float* out) : deltaOut(out) {
    // All three start equal, so the first tick measures from construction.
    startMs = nowMs = previousMs = fPlatform()->fNowMs();
}

float fTick(TC_TIMER* timer) {
    timer->nowMs = fPlatform()->fNowMs();
    uint32_t elapsed = timer->nowMs - timer->previousMs;  // unsigned: wraps correctly
    timer->delta = float(elapsed) / 1000.0f;
    if (timer->maxDelta != 0 && timer->delta > timer->maxDelta) timer->delta = timer->maxDelta;
    timer->previousMs = timer->nowMs;
    if (timer->deltaOut) *timer->deltaOut = timer->delta;
    timer->total += timer->delta;
    return timer->delta;
}

}  // namespace TVK
