#pragma once
// Image files (PNG, JPEG, BMP, TGA...) decoded to 8-bit RGBA, top row first.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace TVK {

// False when the bytes are not an image this decoder knows.
bool fDecodeImage(const void* bytes, size_t size, std::vector<uint8_t>& rgba, int& width, int& height);

// The decoder's own pixel block, freed when the holder goes: no copy is made of it.
struct TS_DECODED_IMAGE {
    struct FREE {
        void operator()(uint8_t* pixels) const;
    };
    std::unique_ptr<uint8_t, FREE> rgba;
    int width = 0, height = 0;
};
// Empty rgba when the bytes are not an image this decoder knows.
TS_DECODED_IMAGE fDecodeImage(const void* bytes, size_t size);

// The size an image file gives in its header, without decoding its pixels. False
// when the header is not one this decoder knows (the pixels may still turn out
// damaged when they are decoded).
bool fImageSize(const void* bytes, size_t size, int& width, int& height);

}  // namespace TVK
