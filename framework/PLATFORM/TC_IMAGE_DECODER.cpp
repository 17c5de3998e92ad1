/*
 * Decodes an encoded image from memory into RGBA with stb_image, reading the header first so an
 * image with a side over IMAGE_SIDE_LIMIT is refused before any pixels are decoded. The pixel
 * buffer is released through stbi_image_free by the FREE deleter. On failure no pixels are
 * returned.
 */
#include "framework/PLATFORM/TC_IMAGE_DECODER.h"

#include <climits>
#include <cstring>

// Debian's libstb ships the implementation compiled; only the declarations here.
#include <stb_image.h>

namespace TVK {

void TS_DECODED_IMAGE::FREE::operator()(uint8_t* pixels) const { stbi_image_free(pixels); }

TS_DECODED_IMAGE fDecodeImage(const void* bytes, size_t size) {
    TS_DECODED_IMAGE image;
    // stb takes the length as an int, so larger buffers are refused.
    if (!bytes || size == 0 || size > size_t(INT_MAX)) return image;
    int width = 0, height = 0;
    if (!fImageSize(bytes, size, width, height) || width > IMAGE_SIDE_LIMIT || height > IMAGE_SIDE_LIMIT) return image;
    int channels = 0;
    // Four channels are requested, so the pixels are RGBA whatever channels says the file held.
    stbi_uc* pixels = stbi_load_from_memory(static_cast<const stbi_uc*>(bytes), int(size), &image.width,
                                            &image.height, &channels, 4);
    if (!pixels || image.width <= 0 || image.height <= 0) {
        if (pixels) stbi_image_free(pixels);
        image.width = image.height = 0;
        return image;
    }
    image.rgba.reset(pixels);
    return image;
}

bool fDecodeImage(const void* bytes, size_t size, std::vector<uint8_t>& rgba, int& width, int& height) {
    rgba.clear();
    TS_DECODED_IMAGE image = fDecodeImage(bytes, size);
    width = image.width;
    height = image.height;
    if (!image.rgba) return false;
    // Copies width × height × 4 bytes, counted in size_t.
    rgba.assign(image.rgba.get(), image.rgba.get() + size_t(width) * size_t(height) * 4);
    return true;
}

bool fImageSize(const void* bytes, size_t size, int& width, int& height) {
    width = height = 0;
    if (!bytes || size == 0 || size > size_t(INT_MAX)) return false;
    int channels = 0;
    if (!stbi_info_from_memory(static_cast<const stbi_uc*>(bytes), int(size), &width, &height, &channels) ||
        width <= 0 || height <= 0) {
        width = height = 0;
        return false;
    }
    return true;
}

}  // namespace TVK
