#include "framework/PRIMITIVES/TC_RANDOM.h"

#include <bit>

namespace TVK {

TC_RANDOM* TC_RANDOM::current = nullptr;

TC_RANDOM* TC_RANDOM::fCurrent() { return current; }

void TC_RANDOM::fSeed(uint32_t value) {
    state = value;
    current = this;
}

int TC_RANDOM::fNext() {
    state = state * 1664525u + 1013904223u;
    return int(state & 0x7FFFFFFFu);
}

int TC_RANDOM::fRange(int a, int b) {
    if (a == b) return a;
    return a + fNext() % (b - a);
}

float TC_RANDOM::fRange(float a, float b) {
    fNext();
    float t = float(state >> 16);
    // The single-precision constant 0x37800080, close to 1/65535, so that t = 65535
    // reaches b itself.
    constexpr float inverse = std::bit_cast<float>(0x37800080u);
    return a + t * inverse * (b - a);
}

}  // namespace TVK
