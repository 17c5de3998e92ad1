/*
 * Helpers that give GL tests one shared desktop window and a render device whose presented frames
 * are read back as ARGB pixels. fDesktop makes the platform once and reinstalls it on each call; a
 * GL_DEVICE calls it before starting its renderer and clears the platform when destroyed. After
 * fFrame, fPixel and fBoxOf read the kept pixels, and fNear compares colours channel by channel.
 */
#include "gl_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace gl_support {

TVK::TC_PLATFORM_DESKTOP* fDesktop() {
    static TVK::TC_PLATFORM_DESKTOP* desktop = [] {
        const char* display = std::getenv("DISPLAY");
        // With DISPLAY unset or empty, SDL is told to draw offscreen so the tests still run
        // without an X server.
        if (!display || !*display) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // A test runner's timeout must still end the program.
        setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
        return new TVK::TC_PLATFORM_DESKTOP;
    }();
    // Installed again on every call because ~GL_DEVICE resets the current platform to null.
    TVK::fSetPlatform(desktop);
    if (!desktop->fWindowFacts().exists) desktop->fCreateWindow("Pinvale GL test", {1024, 768});
    return desktop;
}

std::string fInstallFolder() {
    if (const char* folder = std::getenv("PINVALE_INSTALL_DIR")) return folder;
#ifdef PINVALE_INSTALL_DIR_BUILT
    return PINVALE_INSTALL_DIR_BUILT;
#else
    return {};
#endif
}

// Alpha is dropped: 0xFF203040 gives r 32, g 48, b 64.
TS_RGB fRgb(uint32_t argb) { return {int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF)}; }

bool fNear(uint32_t argb, uint32_t expected, int tolerance) {
    TS_RGB a = fRgb(argb), b = fRgb(expected);
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

GL_DEVICE::GL_DEVICE() {
    fDesktop();
    render = std::make_unique<TVK::TC_RENDER>();
    EXPECT_EQ(render->fInit(nullptr, 0.1f, 0), 1);
    gl = dynamic_cast<TVK::TC_RENDER_BACKEND_GL*>(render->fDevice());
    EXPECT_NE(gl, nullptr) << "the desktop draws through OpenGL";
    // Frames are captured so fReadBack can read back each presented frame.
    if (gl) gl->captureFrames = true;
    render->clearColor = 0xFF000000;
}

GL_DEVICE::~GL_DEVICE() {
    // The renderer goes before the platform it draws through is cleared.
    render.reset();
    TVK::fSetPlatform(nullptr);
}

void GL_DEVICE::fReadBack() {
    pixels.clear();
    width = height = 0;
    if (gl) gl->fReadPixels(pixels, width, height);
}

uint32_t GL_DEVICE::fPixel(int x, int y) const {
    // Outside the last frame, or before any frame, a pixel reads as 0.
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return pixels[size_t(y) * size_t(width) + size_t(x)];
}

std::vector<int> GL_DEVICE::fBoxOf(int threshold) const {
    // With no pixel over the threshold the box stays inverted: left = width, top = height, right =
    // bottom = -1.
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (fRgb(fPixel(x, y)).r > threshold) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return {left, top, right, bottom};
}

bool fWritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& argb) {
    return test_support::fWritePng(path, width, height, argb);
}

}  // namespace gl_support
