#pragma once
// What the render device needs from a graphics API: a frame to clear and present,
// the fixed-function states it switches, textures, one draw call per flushed batch,
// and the stencil for masking. The device (TC_RENDER) keeps the batch, the counters
// and the state word; a backend only carries out what it is told.
//
// Two backends exist: OpenGL on the desktop window, and a recording one that keeps
// what it was asked to draw so that tests can check batching and placement without
// a display.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/CORE/TS_MATH.h"
#include "framework/CORE/TS_MATRIX.h"

namespace TVK {

// The batch vertex: position, normal (never read), colour 0xAARRGGBB, one texture
// coordinate pair. 36 bytes, the layout every mesh is built from.
struct TS_VERTEX {
    float x = 0, y = 0, z = 0;
    float nx = 0, ny = 0, nz = 0;
    uint32_t color = 0xFFFFFFFF;
    float u = 0, v = 0;
};
static_assert(sizeof(TS_VERTEX) == 36, "the batch vertex is 36 bytes");

// A point-sprite vertex: position, size in pixels, colour.
struct TS_POINT_VERTEX {
    float x = 0, y = 0, z = 0;
    float size = 1;
    uint32_t color = 0xFFFFFFFF;
};
static_assert(sizeof(TS_POINT_VERTEX) == 20, "the point vertex is 20 bytes");

enum class TE_PRIMITIVE : int { POINTS = 0, LINES = 1, TRIANGLES = 2, POINT_SPRITES = 3 };

// Comparison and operation codes of the stencil, numbered as the drawing code knows them.
enum class TE_COMPARE : int { NEVER = 1, LESS, EQUAL, LESS_EQUAL, GREATER, NOT_EQUAL, GREATER_EQUAL, ALWAYS };
enum class TE_STENCIL_OP : int { KEEP = 1, ZERO, REPLACE, INCREMENT_SATURATE, DECREMENT_SATURATE, INVERT, INCREMENT, DECREMENT };

struct TS_STENCIL_STATE {
    bool enabled = false;
    TE_COMPARE compare = TE_COMPARE::ALWAYS;
    int reference = 0;
    uint32_t mask = 0xFFFFFFFF;
    uint32_t writeMask = 0xFFFFFFFF;
    TE_STENCIL_OP failOp = TE_STENCIL_OP::KEEP;
    TE_STENCIL_OP depthFailOp = TE_STENCIL_OP::KEEP;
    TE_STENCIL_OP passOp = TE_STENCIL_OP::KEEP;
};

// A rectangle of the drawing surface in its pixels, from the top-left corner.
struct TS_PIXEL_AREA {
    int x = 0, y = 0, width = 0, height = 0;
};

class TC_RENDER_BACKEND {
public:
    virtual ~TC_RENDER_BACKEND() = default;

    // Whether the device can draw now. GL never loses its device; the states remain
    // so that the recovery path is kept and can be exercised.
    enum DEVICE_STATE { READY, LOST, NEEDS_RESET };
    virtual DEVICE_STATE fDeviceState() { return READY; }

    // Makes the drawing context; false when there is none to be had.
    virtual bool fCreateDevice() = 0;
    // The size wanted for the drawing surface; the backend draws into what it really has.
    virtual void fSetOutputSize(int width, int height) = 0;
    // The size of the surface really drawn into.
    virtual TS_POINT fOutputSize() = 0;
    virtual void fBeginScene() {}
    virtual void fClear(uint32_t color, float depth, int stencil) = 0;
    virtual void fPresent() = 0;
    // Called after fBeginScene: the backend keeps the frame's picture once it is
    // presented. With an area, only that part is drawn again, over the picture
    // kept from the last frame presented (called again with another area, that
    // part too). False when the backend keeps no picture to draw over (none yet,
    // or the surface changed size): the whole frame must be drawn then. Without
    // this call a frame is drawn whole and nothing is kept.
    virtual bool fKeepFrame(const TS_PIXEL_AREA* area) { return false; }

    virtual void fSetBlending(bool on) = 0;
    // Destination factor ONE (additive) instead of inverse source alpha.
    virtual void fSetAdditive(bool on) = 0;
    virtual void fSetDepthTest(bool on) = 0;
    // 0 none, 1 point, 2 linear, 3 anisotropic.
    virtual void fSetTextureFilter(int filter) = 0;
    virtual void fSetPointSprites(bool on) = 0;
    // Projection in the device's own depth convention ([0, w]); the backend adapts it.
    virtual void fSetTransforms(const TS_MATRIX& world, const TS_MATRIX& view, const TS_MATRIX& projection) = 0;
    virtual void fSetWorld(const TS_MATRIX& world) = 0;

    // A texture name, 0 when it cannot be made.
    virtual uint32_t fCreateTexture(int width, int height) = 0;
    // The largest side of a texture the device takes; 0 when it does not say.
    virtual int fMaxTextureSize() { return 0; }
    // Pixels: width x height 32-bit words 0xAARRGGBB when wordsARGB, otherwise bytes
    // R, G, B, A as an image decoder gives them. Rows tightly packed, top row first.
    virtual bool fUploadTexture(uint32_t texture, int width, int height, const void* pixels, bool wordsARGB) = 0;
    virtual void fBindTexture(uint32_t texture) = 0;
    // Frees a texture and its pixels; the name may be given out again.
    virtual void fDeleteTexture(uint32_t texture) = 0;

    // One draw call. With indices, primitiveCount primitives are drawn from them.
    virtual void fDraw(TE_PRIMITIVE kind, const TS_VERTEX* vertices, int vertexCount, const uint16_t* indices,
                       int indexCount, int primitiveCount) = 0;
    // One draw call of points with their own sizes, already in pixels.
    virtual void fDrawPoints(const TS_POINT_VERTEX* points, int count) = 0;

    virtual void fSetStencil(const TS_STENCIL_STATE& state) = 0;
    virtual void fClearStencil(int value) = 0;

    // The last presented frame (or the one being drawn when nothing was presented),
    // top row first, as 0xAARRGGBB words. False when the backend cannot read back.
    virtual bool fReadPixels(std::vector<uint32_t>& out, int& width, int& height) { return false; }
};

}  // namespace TVK
