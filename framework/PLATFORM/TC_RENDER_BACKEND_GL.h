#pragma once
// The render backend on OpenGL 2.1's fixed-function pipeline, drawing into the
// desktop window's GL context.
#include <functional>
#include <map>
#include <memory>

#include "framework/PLATFORM/TC_RENDER_BACKEND.h"

struct SDL_Window;

namespace TVK {

class TC_RENDER_BACKEND_GL : public TC_RENDER_BACKEND {
public:
    // clientSize tells the size the window really has (0 x 0 when unknown: the
    // drawable size SDL reports is used then).
    TC_RENDER_BACKEND_GL(SDL_Window* window, std::function<TS_POINT()> clientSize);
    ~TC_RENDER_BACKEND_GL() override;

    bool fCreateDevice() override;
    void fSetOutputSize(int width, int height) override { wantedSize = {width, height}; }
    TS_POINT fOutputSize() override;
    void fBeginScene() override;
    void fClear(uint32_t color, float depth, int stencil) override;
    void fPresent() override;
    bool fKeepFrame(const TS_PIXEL_AREA* area) override;
    void fSetBlending(bool on) override;
    void fSetAdditive(bool on) override;
    void fSetDepthTest(bool on) override;
    void fSetTextureFilter(int filter) override;
    void fSetPointSprites(bool on) override;
    void fSetTransforms(const TS_MATRIX& world, const TS_MATRIX& view, const TS_MATRIX& projection) override;
    void fSetWorld(const TS_MATRIX& world) override;
    uint32_t fCreateTexture(int width, int height) override;
    int fMaxTextureSize() override;
    bool fUploadTexture(uint32_t texture, int width, int height, const void* pixels, bool wordsARGB) override;
    void fBindTexture(uint32_t texture) override;
    void fDeleteTexture(uint32_t texture) override;
    void fDraw(TE_PRIMITIVE kind, const TS_VERTEX* vertices, int vertexCount, const uint16_t* indices, int indexCount,
               int primitiveCount) override;
    void fDrawPoints(const TS_POINT_VERTEX* points, int count) override;
    void fSetStencil(const TS_STENCIL_STATE& state) override;
    void fClearStencil(int value) override;
    bool fReadPixels(std::vector<uint32_t>& out, int& width, int& height) override;

    // When set, every presented frame is read back first (tests look at it with
    // fReadPixels; the back buffer is undefined after a swap).
    bool captureFrames = false;

private:
    // The picture kept between frames (a framebuffer object with a colour buffer
    // at the surface's size); false when GL has none.
    bool fEnsureKeptPicture();
    // Copies the whole picture or an area of it between the window's back buffer
    // and the kept picture.
    void fCopyPicture(bool toKept, const TS_PIXEL_AREA* area);
    void fApplyFilterToBound();
    void fLoadModelView();
    void fReadBack(std::vector<uint32_t>& out, int& width, int& height);

    SDL_Window* window = nullptr;
    std::function<TS_POINT()> clientSize;
    void* context = nullptr;
    TS_POINT wantedSize{1024, 768};
    TS_POINT viewport{0, 0};
    TS_MATRIX world, view;
    int filter = 3;
    uint32_t boundTexture = 0;
    std::map<uint32_t, int> textureFilters;  // the filter each texture object last got
    std::vector<uint32_t> captured;
    TS_POINT capturedSize{0, 0};
    void (*pointParameterfv)(unsigned int, const float*) = nullptr;

    struct TS_FRAMEBUFFER_CALLS;
    std::unique_ptr<TS_FRAMEBUFFER_CALLS> framebufferCalls;
    uint32_t keptFramebuffer = 0, keptColor = 0;
    TS_POINT keptSize{0, 0};
    // The kept picture holds the frame last presented.
    bool keptValid = false;
    // The frame being drawn is kept once presented: whole, or the areas redrawn.
    bool drawingKept = false, wholeToKeep = false;
    std::vector<TS_PIXEL_AREA> keptAreas;
};

}  // namespace TVK
