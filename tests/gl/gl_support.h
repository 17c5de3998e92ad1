#pragma once
#include <gtest/gtest.h>
// A real desktop window with an OpenGL render device, and reading its frames back.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/PLATFORM/TC_PLATFORM_DESKTOP.h"
#include "framework/PLATFORM/TC_RENDER_BACKEND_GL.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "test_support.h"

namespace gl_support {

// The one desktop platform of the test program, installed as the current platform;
// its window is made on first use. Without an X display SDL renders offscreen.
TVK::TC_PLATFORM_DESKTOP* fDesktop();

// The runnable installation (PINVALE_INSTALL_DIR, else the one this build assembles).
std::string fInstallFolder();

struct TS_RGB {
    int r = 0, g = 0, b = 0;
};
TS_RGB fRgb(uint32_t argb);
bool fNear(uint32_t argb, uint32_t expected, int tolerance = 3);

// A render device on the desktop window that keeps every presented frame.
class GL_DEVICE {
public:
    GL_DEVICE();
    ~GL_DEVICE();
    // Opens a frame, runs draw, presents, and reads the frame back.
    template <class DRAW>
    void fFrame(DRAW draw) {
        int begun = render->fBeginFrame();
        EXPECT_EQ(begun, 1) << "the frame could not begin";
        if (begun != 1) return;
        draw();
        render->fEndFrame();
        fReadBack();
    }
    uint32_t fPixel(int x, int y) const;
    // The box of pixels whose red channel is above the threshold: left, top, right, bottom (inclusive).
    std::vector<int> fBoxOf(int threshold = 128) const;

    std::unique_ptr<TVK::TC_RENDER> render;
    TVK::TC_RENDER_BACKEND_GL* gl = nullptr;
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;

private:
    void fReadBack();
};

// Writes an RGBA image as a PNG file.
bool fWritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& argb);

}  // namespace gl_support
