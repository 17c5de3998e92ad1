#include "framework/PLATFORM/TC_IMAGE_DECODER.h"

#include <climits>
#include <cstring>

// Debian's libstb ships the implementation compiled; only the declarations here.
#include <stb_image.h>

namespace TVK {

bool fDecodeImage(const void* bytes, size_t size, std::vector<uint8_t>& rgba, int& width, int& height) {
    width = height = 0;
    rgba.clear();
    if (!bytes || size == 0 || size > size_t(INT_MAX)) return false;
    int channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(static_cast<const stbi_uc*>(bytes), int(size), &width, &height, &channels, 4);
    if (!pixels) {
        width = height = 0;
        return false;
    }
    rgba.assign(pixels, pixels + size_t(width) * size_t(height) * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace TVK
