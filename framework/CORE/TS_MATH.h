/*
 * Header-only value types. TS_POINT, TS_VEC2 and TS_VEC3 do arithmetic component by component,
 * with another value or with a scalar. The colour helpers pack, unpack and combine 0xAARRGGBB
 * values byte by byte. The compound operators are built on the binary ones, so changing a binary
 * operator changes both.
 */
#pragma once
// Small value types shared by the whole engine: integer points, float vectors and
// the 0xAARRGGBB colour value. Plain values, copied freely.
#include <cmath>
#include <cstdint>

namespace TVK {

// Integer point: division truncates toward zero, and a divisor must have no zero component.
struct TS_POINT {
    int x = 0, y = 0;
    constexpr TS_POINT() = default;
    constexpr TS_POINT(int x_, int y_) : x(x_), y(y_) {}
    // The explicit single-value constructor fills both coordinates, so TS_POINT(3) is (3,3), and a
    // plain int never converts to a point silently.
    constexpr explicit TS_POINT(int v) : x(v), y(v) {}

    constexpr TS_POINT operator+(TS_POINT o) const { return {x + o.x, y + o.y}; }
    constexpr TS_POINT operator-(TS_POINT o) const { return {x - o.x, y - o.y}; }
    // Products and quotients of two points work per component and are not dot products:
    // (2,3)*(4,5) is (8,15).
    constexpr TS_POINT operator*(TS_POINT o) const { return {x * o.x, y * o.y}; }
    constexpr TS_POINT operator/(TS_POINT o) const { return {x / o.x, y / o.y}; }
    constexpr TS_POINT operator+(int v) const { return {x + v, y + v}; }
    constexpr TS_POINT operator-(int v) const { return {x - v, y - v}; }
    constexpr TS_POINT operator*(int v) const { return {x * v, y * v}; }
    constexpr TS_POINT operator/(int v) const { return {x / v, y / v}; }
    // Each compound operator assigns from its binary counterpart and returns *this, so updates can
    // be chained.
    TS_POINT& operator+=(TS_POINT o) { return *this = *this + o; }
    TS_POINT& operator-=(TS_POINT o) { return *this = *this - o; }
    TS_POINT& operator*=(TS_POINT o) { return *this = *this * o; }
    TS_POINT& operator/=(TS_POINT o) { return *this = *this / o; }
    TS_POINT& operator+=(int v) { return *this = *this + v; }
    TS_POINT& operator-=(int v) { return *this = *this - v; }
    TS_POINT& operator*=(int v) { return *this = *this * v; }
    TS_POINT& operator/=(int v) { return *this = *this / v; }
    // Defaulted equality compares both coordinates exactly.
    constexpr bool operator==(const TS_POINT&) const = default;
};

// Float 2D vector; dividing by a zero component or a zero scalar gives infinity or NaN rather than
// trapping.
struct TS_VEC2 {
    float x = 0, y = 0;
    constexpr TS_VEC2() = default;
    constexpr TS_VEC2(float x_, float y_) : x(x_), y(y_) {}
    constexpr explicit TS_VEC2(float v) : x(v), y(v) {}

    constexpr TS_VEC2 operator+(TS_VEC2 o) const { return {x + o.x, y + o.y}; }
    constexpr TS_VEC2 operator-(TS_VEC2 o) const { return {x - o.x, y - o.y}; }
    constexpr TS_VEC2 operator*(TS_VEC2 o) const { return {x * o.x, y * o.y}; }
    constexpr TS_VEC2 operator/(TS_VEC2 o) const { return {x / o.x, y / o.y}; }
    constexpr TS_VEC2 operator+(float v) const { return {x + v, y + v}; }
    constexpr TS_VEC2 operator-(float v) const { return {x - v, y - v}; }
    constexpr TS_VEC2 operator*(float v) const { return {x * v, y * v}; }
    constexpr TS_VEC2 operator/(float v) const { return {x / v, y / v}; }
    constexpr TS_VEC2 operator-() const { return {-x, -y}; }
    TS_VEC2& operator+=(TS_VEC2 o) { return *this = *this + o; }
    TS_VEC2& operator-=(TS_VEC2 o) { return *this = *this - o; }
    TS_VEC2& operator*=(TS_VEC2 o) { return *this = *this * o; }
    TS_VEC2& operator/=(TS_VEC2 o) { return *this = *this / o; }
    TS_VEC2& operator+=(float v) { return *this = *this + v; }
    TS_VEC2& operator-=(float v) { return *this = *this - v; }
    TS_VEC2& operator*=(float v) { return *this = *this * v; }
    TS_VEC2& operator/=(float v) { return *this = *this / v; }
    // Float equality is exact, so equal values reached by different arithmetic may compare
    // unequal.
    constexpr bool operator==(const TS_VEC2&) const = default;

    float fLength() const { return std::sqrt(x * x + y * y); }
    // fLengthSquared skips the square root, which is enough for comparing lengths: (3,4) gives 25,
    // where fLength gives 5.
    constexpr float fLengthSquared() const { return x * x + y * y; }
    constexpr float fDot(TS_VEC2 o) const { return x * o.x + y * o.y; }
    // fMin and fMax pick a component by one comparison; when either component is NaN the
    // comparison is false, so both return y.
    constexpr float fMin() const { return x < y ? x : y; }
    constexpr float fMax() const { return x > y ? x : y; }
    // Divides by the length and returns it; a zero vector stays as it is.
    float fNormalize() {
        float length = fLength();
        // The exact zero test keeps the division from producing NaN, while tiny nonzero lengths
        // still divide; for example (3,4) becomes (0.6,0.8) and 5 is returned.
        if (length == 0.0f) return 0.0f;
        x /= length;
        y /= length;
        return length;
    }
};

// Float 3D vector that follows the same component-by-component rules as TS_VEC2.
struct TS_VEC3 {
    float x = 0, y = 0, z = 0;
    constexpr TS_VEC3() = default;
    constexpr TS_VEC3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr explicit TS_VEC3(float v) : x(v), y(v), z(v) {}

    constexpr TS_VEC3 operator+(TS_VEC3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr TS_VEC3 operator-(TS_VEC3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr TS_VEC3 operator*(TS_VEC3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    constexpr TS_VEC3 operator/(TS_VEC3 o) const { return {x / o.x, y / o.y, z / o.z}; }
    constexpr TS_VEC3 operator+(float v) const { return {x + v, y + v, z + v}; }
    constexpr TS_VEC3 operator-(float v) const { return {x - v, y - v, z - v}; }
    constexpr TS_VEC3 operator*(float v) const { return {x * v, y * v, z * v}; }
    constexpr TS_VEC3 operator/(float v) const { return {x / v, y / v, z / v}; }
    constexpr TS_VEC3 operator-() const { return {-x, -y, -z}; }
    TS_VEC3& operator+=(TS_VEC3 o) { return *this = *this + o; }
    TS_VEC3& operator-=(TS_VEC3 o) { return *this = *this - o; }
    TS_VEC3& operator*=(TS_VEC3 o) { return *this = *this * o; }
    TS_VEC3& operator/=(TS_VEC3 o) { return *this = *this / o; }
    TS_VEC3& operator+=(float v) { return *this = *this + v; }
    TS_VEC3& operator-=(float v) { return *this = *this - v; }
    TS_VEC3& operator*=(float v) { return *this = *this * v; }
    TS_VEC3& operator/=(float v) { return *this = *this / v; }
    constexpr bool operator==(const TS_VEC3&) const = default;

    float fLength() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float fLengthSquared() const { return x * x + y * y + z * z; }
    constexpr float fDot(TS_VEC3 o) const { return x * o.x + y * o.y + z * o.z; }
    // Example: (1,0,0) crossed with (0,1,0) gives (0,0,1).
    constexpr TS_VEC3 fCross(TS_VEC3 o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    // Nested comparisons pick the smallest of three: (5,2,7) fails x<y, then passes y<z, and gives
    // 2.
    constexpr float fMin() const { return x < y ? (x < z ? x : z) : (y < z ? y : z); }
    constexpr float fMax() const { return x > y ? (x > z ? x : z) : (y > z ? y : z); }
    float fNormalize() {
        float length = fLength();
        // Uses the same zero-length guard as the 2D vector.
        if (length == 0.0f) return 0.0f;
        x /= length;
        y /= length;
        z /= length;
        return length;
    }
};

// Colour value 0xAARRGGBB; in memory (little endian) the bytes are B, G, R, A,
// which is what the render device feeds to GL as BGRA.
using TS_COLOR = uint32_t;

// Unpacked colour channels, declared in the value's order from high byte to low.
struct TS_COLOR_BYTES {
    uint8_t a = 0, r = 0, g = 0, b = 0;
};

// Shifts each channel into its byte: fColor(0xFF,0x10,0x20,0x30) gives 0xFF102030.
constexpr TS_COLOR fColor(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
    return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}
// Inverse of fColor; each uint8_t cast keeps only the low byte left after its shift.
constexpr TS_COLOR_BYTES fColorBytes(TS_COLOR c) {
    return {uint8_t(c >> 24), uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)};
}

// Per-byte arithmetic wraps modulo 256, deliberately without saturation.
namespace colour_detail {
// Applies op to the four byte pairs from lowest to highest and masks each result to eight bits, so
// a carry or borrow never reaches the next channel.
template <class Op>
constexpr TS_COLOR fPerByte(TS_COLOR l, TS_COLOR r, Op op) {
    TS_COLOR out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t a = (l >> shift) & 0xFF, b = (r >> shift) & 0xFF;
        out |= (uint32_t(op(a, b)) & 0xFF) << shift;
    }
    return out;
}
}  // namespace colour_detail

constexpr TS_COLOR fColorAdd(TS_COLOR l, TS_COLOR r) {
    // Example: channel bytes 0xF0 and 0x20 sum to 0x110, which is masked to 0x10.
    return colour_detail::fPerByte(l, r, [](uint32_t a, uint32_t b) { return a + b; });
}
constexpr TS_COLOR fColorSub(TS_COLOR l, TS_COLOR r) {
    // A larger subtrahend wraps: 0x10 minus 0x20 becomes 0xF0 after masking.
    return colour_detail::fPerByte(l, r, [](uint32_t a, uint32_t b) { return a - b; });
}
constexpr TS_COLOR fColorMul(TS_COLOR l, TS_COLOR r) {
    // Only the product's low byte is kept: 0x10 times 0x10 is 0x100 and becomes 0.
    return colour_detail::fPerByte(l, r, [](uint32_t a, uint32_t b) { return a * b; });
}
// A zero divisor byte leaves that byte 0 rather than trapping.
constexpr TS_COLOR fColorDiv(TS_COLOR l, TS_COLOR r) {
    return colour_detail::fPerByte(l, r, [](uint32_t a, uint32_t b) { return b ? a / b : 0u; });
}

}  // namespace TVK
