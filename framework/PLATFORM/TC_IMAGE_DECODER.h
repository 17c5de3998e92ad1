#pragma once
// Image files (PNG, JPEG, BMP, TGA...) decoded to 8-bit RGBA, top row first.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace TVK {

// False when the bytes are not an image this decoder knows.
bool fDecodeImage(const void* bytes, size_t size, std::vector<uint8_t>& rgba, int& width, int& height);

}  // namespace TVK
