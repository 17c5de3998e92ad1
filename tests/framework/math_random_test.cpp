/*
 * Checks the seeded integer generator, the vector helpers and the packed-colour arithmetic against
 * values worked out by hand. The generator is linear congruential: each step sets state to state *
 * 1664525 + 1013904223 modulo 2^32, and fNext returns the low 31 bits, so every draw can be
 * predicted from the seed. Colour add and subtract work on each byte of the 32-bit value
 * separately, with carries and borrows kept inside the byte.
 */
#include <gtest/gtest.h>

#include "framework/PRIMITIVES/TC_RANDOM.h"
#include "framework/CORE/TS_MATH.h"

using namespace TVK;

TEST(Random, IntegerSequenceFromSeedZero) {
    TC_RANDOM random(0);
    EXPECT_EQ(random.fNext(), 1013904223);
    // From seed 0 the first state is 1013904223. The second is that times the multiplier plus the
    // increment, wrapping in 32 bits, and only its top bit is masked off in the returned value.
    uint32_t expected = (1013904223u * 1664525u + 1013904223u);
    EXPECT_EQ(random.fNext(), int(expected & 0x7FFFFFFFu));
    EXPECT_EQ(random.state, expected);
}

TEST(Random, IntegerRangeBounds) {
    TC_RANDOM random(0);
    uint32_t before = random.state;
    EXPECT_EQ(random.fRange(3, 3), 3);
    EXPECT_EQ(random.state, before) << "an empty range must not advance the state";
    // A range from 0 up to 1 holds only 0, so every call returns 0 whatever the state.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(random.fRange(0, 1), 0);
    for (int i = 0; i < 500; ++i) {
        int v = random.fRange(-4, 7);
        EXPECT_GE(v, -4);
        EXPECT_LT(v, 7) << "the upper bound is never returned";
    }
}

TEST(Random, FloatRangeReachesBothEnds) {
    TC_RANDOM random;
    // Find seeds whose next state has upper bits 0xFFFF and 0x0000.
    // state' = seed * a + c; choose state' then invert the LCG.
    auto seedFor = [](uint32_t nextState) {
        // Any odd number is its own inverse modulo 8, so this start is right in the low 3 bits.
        // Each step doubles the right bits, and five steps pass 32.
        uint32_t inverse = 1664525u;  // modular inverse of the multiplier by Newton steps
        for (int i = 0; i < 5; ++i) inverse *= 2u - 1664525u * inverse;
        // This undoes one step: subtract the increment, then multiply by the inverse. Seeding with
        // the result makes the next state equal nextState.
        return (nextState - 1013904223u) * inverse;
    };
    random.fSeed(seedFor(0xFFFF0000u));
    // Upper bits 0xFFFF give the top of the float range and 0x0000 the bottom, so both ends can be
    // returned.
    EXPECT_FLOAT_EQ(random.fRange(2.0f, 5.0f), 5.0f);
    random.fSeed(seedFor(0x0000FFFFu));
    EXPECT_FLOAT_EQ(random.fRange(2.0f, 5.0f), 2.0f);
    EXPECT_EQ(TC_RANDOM::fCurrent(), &random) << "seeding makes the generator current";
}

TEST(Vectors, NormaliseAndProducts) {
    TS_VEC2 zero;
    // A zero vector reports length 0 and is left as it is instead of being divided by its length.
    EXPECT_EQ(zero.fNormalize(), 0.0f);
    EXPECT_EQ(zero, TS_VEC2(0, 0));
    TS_VEC2 v(3, 4);
    EXPECT_FLOAT_EQ(v.fNormalize(), 5.0f);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);
    EXPECT_EQ(TS_VEC3(1, 0, 0).fCross(TS_VEC3(0, 1, 0)), TS_VEC3(0, 0, 1));
    // The cross product is (3*7 - 4*6, 4*5 - 2*7, 2*6 - 3*5) = (-3, 6, -3).
    EXPECT_EQ(TS_VEC3(2, 3, 4).fCross(TS_VEC3(5, 6, 7)), TS_VEC3(-3, 6, -3));
    // Integer point division truncates: 7/2 = 3 and 9/2 = 4.
    EXPECT_EQ(TS_POINT(7, 9) / 2, TS_POINT(3, 4));
    EXPECT_EQ(TS_VEC2(1, 5).fMin(), 1.0f);
    EXPECT_EQ(TS_VEC3(1, 5, -2).fMax(), 5.0f);
}

TEST(Colour, BytesAndWrappingArithmetic) {
    struct CASE {
        TS_COLOR l, r, add, sub;
    };
    const CASE cases[] = {
        {0xFF102030, 0x01010101, 0x00112131, 0xFE0F1F2F},  // alpha wraps on add
        {0x00000000, 0x01000001, 0x01000001, 0xFF0000FF},  // wraps below zero per byte
        {0x80808080, 0x80808080, 0x00000000, 0x00000000},
    };
    for (const auto& c : cases) {
        // In the second case 0x00 - 0x01 in the top and bottom bytes borrows to 0xFF without
        // touching the middle bytes. In the third, 0x80 + 0x80 wraps each byte to 0x00.
        EXPECT_EQ(fColorAdd(c.l, c.r), c.add) << std::hex << c.l;
        EXPECT_EQ(fColorSub(c.l, c.r), c.sub) << std::hex << c.l;
    }
    // The expected value matches byte-wise products kept modulo 256: 0x02*0x02 = 0x04, 0x10*0x10 =
    // 0x100 wraps to 0x00, 0x03*0x03 = 0x09, and 0x02*0x80 = 0x100 wraps to 0x00.
    EXPECT_EQ(fColorMul(0x02100302, 0x02100380), 0x04000900u);
    EXPECT_EQ(fColor(0xAA, 0xBB, 0xCC, 0xDD), 0xAABBCCDDu);
    auto bytes = fColorBytes(0xAABBCCDD);
    // fColor takes its bytes from the highest down, and fColorBytes names the highest byte a and
    // the lowest byte b.
    EXPECT_EQ(bytes.a, 0xAA);
    EXPECT_EQ(bytes.b, 0xDD);
}
