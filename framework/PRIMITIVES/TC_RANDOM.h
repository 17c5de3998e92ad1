#pragma once
// The engine's own generator: a 32-bit linear congruential generator, so every run
// from the same seed draws the same sequence on every machine.
#include <cstdint>

namespace TVK {

class TC_RANDOM {
public:
    explicit TC_RANDOM(uint32_t seedValue = 0) { fSeed(seedValue); }
    ~TC_RANDOM() {
        if (current == this) current = nullptr;
    }

    // Seeding also makes this generator the current one.
    void fSeed(uint32_t value);
    int fNext();
    // [a, b) for integers; a when a == b.
    int fRange(int a, int b);
    // [a, b] for floats, from the upper 16 bits of the state.
    float fRange(float a, float b);

    uint32_t state = 0;

    static TC_RANDOM* fCurrent();

private:
    static TC_RANDOM* current;
};

}  // namespace TVK
