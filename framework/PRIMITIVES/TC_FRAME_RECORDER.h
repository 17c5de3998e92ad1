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
#include <unordered_map>
#include <vector>

#include "framework/PLATFORM/TC_RENDER_BACKEND.h"
#include "framework/PRIMITIVES/TS_RECORDED_FRAME.h"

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
        opaqueTextures.erase(texture);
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
    // Of the frames drawn, those drawn only where they differ from the last one,
    // and the pixels those redrew.
    int framesPartial = 0;
    int64_t pixelsRedrawn = 0;
    // Partial frames drawn whole as well to compare, and those that differed.
    int framesChecked = 0, framesDiffering = 0;
    // Blended draws handed on with blending off, since nothing in them lets what is
    // below show through.
    int64_t drawsUnblended = 0;

    // PARTIAL: a frame that repeats the last one's calls with some draws changed is
    // drawn only inside the rectangle those draws covered, over the picture the
    // backend keeps. WHOLE: every frame drawn whole, straight to the screen.
    // CHECKED: partial, and each partial frame drawn whole as well and compared.
    enum class TE_REDRAW { PARTIAL, WHOLE, CHECKED };
    TE_REDRAW redraw = TE_REDRAW::WHOLE;

private:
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
    // Hands the frame to the backend, only inside the areas when they are given and
    // the backend can; true when it was drawn only there.
    bool fRedraw(const std::vector<TS_PIXEL_AREA>* areas);
    void fReplay();
    // The backend's states set to those the recorded frame began from.
    void fRestoreStartStates();
    void fCheckPartialFrame(const std::vector<TS_PIXEL_AREA>& areas);
    // Whether a draw with alpha blending covers what is below whole: its texture
    // (none, or one whose every pixel is opaque) and every vertex colour it uses
    // have alpha 255, so blending gives the source colour exactly.
    bool fCoversWhole(uint32_t texture, const TS_VERTEX* vertices, int vertexCount, const uint16_t* indices,
                      int indexCount) const;

    std::unique_ptr<TC_RENDER_BACKEND> inner;
    TS_STATES states;
    TS_RECORDED_FRAME frame, presented;
    // Textures whose pixels were all opaque when last uploaded (true) or not.
    std::unordered_map<uint32_t, bool> opaqueTextures;
    bool recording = false;
    bool mustDraw = true;
};

}  // namespace TVK
