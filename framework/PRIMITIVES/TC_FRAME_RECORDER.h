#pragma once
// Keeps each frame's drawing calls instead of passing them on at once, and at the
// end of the frame hands them to the real backend only when they differ from the
// frame presented last. A game that sits still then costs no drawing at all: the
// window keeps showing the picture it already has.
//
// Calls made outside a frame (resets, texture loads) go straight through. The
// states in force when a frame begins are part of what is compared, so two frames
// that submit the same calls from different states are not taken for the same.
// A frame is always drawn after anything that can change the picture without
// changing the calls: a texture upload (these go straight through: textures are
// filled when they are made, before anything draws them), a new drawing surface or
// surface size, and
// whatever the owner reports through fInvalidate (a window exposed, resized or
// switched between modes).
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/PLATFORM/TC_RENDER_BACKEND.h"

namespace TVK {

class TC_FRAME_RECORDER : public TC_RENDER_BACKEND {
public:
    explicit TC_FRAME_RECORDER(std::unique_ptr<TC_RENDER_BACKEND> inner);

    TC_RENDER_BACKEND* fInner() const { return inner.get(); }
    // The next frame is drawn and presented whatever it holds.
    void fInvalidate() { mustDraw = true; }

    DEVICE_STATE fDeviceState() override { return inner->fDeviceState(); }
    bool fCreateDevice() override;
    void fSetOutputSize(int width, int height) override;
    TS_POINT fOutputSize() override { return inner->fOutputSize(); }
    void fBeginScene() override;
    void fClear(uint32_t color, float depth, int stencil) override;
    void fPresent() override;
    void fSetBlending(bool on) override;
    void fSetAdditive(bool on) override;
    void fSetDepthTest(bool on) override;
    void fSetTextureFilter(int filter) override;
    void fSetPointSprites(bool on) override;
    void fSetTransforms(const TS_MATRIX& world, const TS_MATRIX& view, const TS_MATRIX& projection) override;
    void fSetWorld(const TS_MATRIX& world) override;
    uint32_t fCreateTexture(int width, int height) override { return inner->fCreateTexture(width, height); }
    int fMaxTextureSize() override { return inner->fMaxTextureSize(); }
    bool fUploadTexture(uint32_t texture, int width, int height, const void* pixels, bool wordsARGB) override;
    void fBindTexture(uint32_t texture) override;
    // Straight through (the device deletes only between frames); the next frame is
    // drawn whatever it holds, since the name may come back for another picture.
    void fDeleteTexture(uint32_t texture) override {
        inner->fDeleteTexture(texture);
        mustDraw = true;
    }
    void fDraw(TE_PRIMITIVE kind, const TS_VERTEX* vertices, int vertexCount, const uint16_t* indices, int indexCount,
               int primitiveCount) override;
    void fDrawPoints(const TS_POINT_VERTEX* points, int count) override;
    void fSetStencil(const TS_STENCIL_STATE& state) override;
    void fClearStencil(int value) override;
    bool fReadPixels(std::vector<uint32_t>& out, int& width, int& height) override {
        return inner->fReadPixels(out, width, height);
    }

    // Frames handed on to the real backend, and frames left out as repeats.
    int framesDrawn = 0, framesSkipped = 0;

private:
    // One frame: a stream of operation codes and their arguments, with the bulk
    // data (vertices, indices, points, pixels) kept in arrays of their own.
    struct TS_FRAME {
        std::vector<uint8_t> ops;
        std::vector<TS_VERTEX> vertices;
        std::vector<uint16_t> indices;
        std::vector<TS_POINT_VERTEX> points;
        size_t body = 0;  // where the calls begin, after the size and states they start from
        void fClear();
        bool operator==(const TS_FRAME& other) const;
    };
    // The states last asked for, whether they already reached the backend or not.
    struct TS_STATES {
        bool blending = false, additive = false, depthTest = false, pointSprites = false;
        int filter = -1;
        uint32_t texture = 0;
        TS_STENCIL_STATE stencil;
        TS_MATRIX world, view, projection;
    };

    template <class T>
    void fPut(const T& value);
    void fPutMatrix(const TS_MATRIX& matrix);
    void fPutStencil(const TS_STENCIL_STATE& state);
    void fPutStates();
    void fReplay();

    std::unique_ptr<TC_RENDER_BACKEND> inner;
    TS_STATES states;
    TS_FRAME frame, presented;
    bool recording = false;
    bool mustDraw = true;
};

}  // namespace TVK
