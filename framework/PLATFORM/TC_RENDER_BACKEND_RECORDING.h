#pragma once
// A render backend without a display: it draws nothing and keeps everything it was
// asked to do, so tests can see how the render device batched and placed its work.
#include <map>
#include <string>

#include "framework/PLATFORM/TC_RENDER_BACKEND.h"

namespace TVK {

class TC_RENDER_BACKEND_RECORDING : public TC_RENDER_BACKEND {
public:
    // One draw call as it reached the backend, with the states in force.
    struct TS_DRAW {
        TE_PRIMITIVE kind = TE_PRIMITIVE::TRIANGLES;
        uint32_t texture = 0;
        bool blending = false, additive = false, depthTest = false, pointSprites = false;
        int filter = 0;
        int primitiveCount = 0;
        std::vector<TS_VERTEX> vertices;
        std::vector<uint16_t> indices;
        std::vector<TS_POINT_VERTEX> points;
        TS_STENCIL_STATE stencil;
        TS_MATRIX world, view, projection;
    };
    struct TS_TEXTURE_RECORD {
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;  // 0xAARRGGBB, top row first
    };

    bool fCreateDevice() override { return deviceAvailable; }
    DEVICE_STATE fDeviceState() override {
        DEVICE_STATE now = deviceState;
        if (deviceState == NEEDS_RESET) deviceState = READY;  // the reset that follows recovers it
        return now;
    }
    void fSetOutputSize(int width, int height) override { outputSize = {width, height}; }
    TS_POINT fOutputSize() override { return outputSize; }
    void fClear(uint32_t color, float depth, int stencil) override;
    void fPresent() override;
    // With keepsPictures, a kept picture exists once a frame has been presented
    // through it; the areas asked for are recorded.
    bool fKeepFrame(const TS_PIXEL_AREA* area) override;
    void fSetBlending(bool on) override { blending = on; ++stateCalls; }
    void fSetAdditive(bool on) override { additive = on; ++stateCalls; }
    void fSetDepthTest(bool on) override { depthTest = on; ++stateCalls; }
    void fSetTextureFilter(int value) override { filter = value; ++stateCalls; }
    void fSetPointSprites(bool on) override { pointSprites = on; ++stateCalls; }
    void fSetTransforms(const TS_MATRIX& w, const TS_MATRIX& v, const TS_MATRIX& p) override;
    void fSetWorld(const TS_MATRIX& w) override { world = w; }
    uint32_t fCreateTexture(int width, int height) override;
    int fMaxTextureSize() override { return maxTextureSize; }
    bool fUploadTexture(uint32_t texture, int width, int height, const void* pixels, bool wordsARGB) override;
    void fBindTexture(uint32_t texture) override { boundTexture = texture; ++textureBinds; }
    void fDeleteTexture(uint32_t texture) override {
        textures.erase(texture);
        ++texturesDeleted;
    }
    void fDraw(TE_PRIMITIVE kind, const TS_VERTEX* vertices, int vertexCount, const uint16_t* indices, int indexCount,
               int primitiveCount) override;
    void fDrawPoints(const TS_POINT_VERTEX* points, int count) override;
    void fSetStencil(const TS_STENCIL_STATE& state) override { stencil = state; }
    void fClearStencil(int value) override { stencilClears.push_back(value); }

    // Test controls and what was recorded. Draws of the frame being drawn; the last
    // presented frame's draws move to lastFrame.
    bool deviceAvailable = true;
    DEVICE_STATE deviceState = READY;
    bool keepVertices = true;  // benchmarks switch it off to measure the device alone
    bool keepsPictures = false;
    // The areas the frame being drawn was asked to redraw (none: drawn whole), and
    // those of the last presented frame.
    std::vector<TS_PIXEL_AREA> areas, lastAreas;
    bool keptPicture = false, drawingKept = false;
    std::vector<TS_DRAW> draws;
    std::vector<TS_DRAW> lastFrame;
    std::map<uint32_t, TS_TEXTURE_RECORD> textures;
    std::vector<int> stencilClears;
    TS_POINT outputSize{1024, 768};
    uint32_t clearColor = 0;
    int clears = 0, presents = 0, textureBinds = 0, stateCalls = 0, drawCount = 0, texturesDeleted = 0;
    bool blending = false, additive = false, depthTest = false, pointSprites = false;
    int filter = 0;
    // What fMaxTextureSize reports (0: the device does not say).
    int maxTextureSize = 0;
    uint32_t boundTexture = 0;
    TS_STENCIL_STATE stencil;
    TS_MATRIX world, view, projection;

private:
    TS_DRAW fStartDraw(TE_PRIMITIVE kind);
    uint32_t nextTexture = 1;
};

}  // namespace TVK
