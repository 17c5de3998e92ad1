#pragma once
// Image files (PNG, JPEG, BMP, TGA...) decoded to 8-bit RGBA, top row first.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace TVK {

// The longest side of an image the game takes. None of its pictures comes near
// it, and a header claiming more (a few bytes can claim 16384 x 16384, a gigabyte
// of pixels) is refused before anything is allocated for it.
constexpr int IMAGE_SIDE_LIMIT = 4096;

// False when the bytes are not an image this decoder knows, or one whose header
// gives a side longer than IMAGE_SIDE_LIMIT (nothing is decoded then).
bool fDecodeImage(const void* bytes, size_t size, std::vector<uint8_t>& rgba, int& width, int& height);

// The decoder's own pixel block, freed when the holder goes: no copy is made of it.
struct TS_DECODED_IMAGE {
    struct FREE {
        void operator()(uint8_t* pixels) const;
    };
    std::unique_ptr<uint8_t, FREE> rgba;
    int width = 0, height = 0;
};
// Empty rgba when the bytes are not an image this decoder knows (or too large, as above).
TS_DECODED_IMAGE fDecodeImage(const void* bytes, size_t size);

// The size an image file gives in its header, without decoding its pixels. False
// when the header is not one this decoder knows (the pixels may still turn out
// damaged when they are decoded).
bool fImageSize(const void* bytes, size_t size, int& width, int& height);

}  // namespace TVK
