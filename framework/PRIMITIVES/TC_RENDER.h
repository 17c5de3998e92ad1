#pragma once
// The render device: one drawing surface on the game window, a fixed camera that
// maps game pixels 1:1 (scaled and centred in full screen), textures, and one batch
// that collects everything drawn and is flushed only when the state word, the
// texture or the capacity changes.
//
// The render-state word (only the two low bytes are used):
//   byte 0: bit 0 opaque (blending off), bit 1 alpha blending, bit 2 additive
//           (destination factor ONE), bits 4-7 texture filter (0 none, 1 point,
//           2 linear, 3 anisotropic, 4-15 leave as is)
//   byte 1: bit 1 depth test, bit 2 texturing, bits 4-6 primitive kind (0 points,
//           1 lines, 2 triangles, 3 point sprites), bit 7 screen transforms
//           (otherwise the world matrix)
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/PLATFORM/TC_RENDER_BACKEND.h"
#include "framework/PRIMITIVES/TC_FRAME_RECORDER.h"
#include "framework/CORE/TS_MATH.h"
#include "framework/CORE/TS_MATRIX.h"
#include "framework/CORE/TS_TRANSFORM3.h"

namespace TVK {

// A texture owned by the render device.
struct TC_TEXTURE {
    int32_t width = 0;
    int32_t height = 0;
    uint32_t handle = 0;  // the backend's texture name; 0 when none
    std::string caption;
    // An image file's bytes, kept (still compressed) until the texture is first
    // drawn or locked; then decoded, handed to the backend and dropped.
    std::vector<uint8_t> encoded;
    // Or the image file itself, read only when the texture is first drawn or
    // locked: an image asked for but not yet shown holds none of its bytes.
    std::string encodedFile;
    // The image file a texture was made from, kept so that its pixels can be let
    // go while nothing uses it and read again when it is next drawn; empty for
    // textures made otherwise.
    std::string sourceFile;
};

namespace RENDER_STATE {
constexpr uint32_t OPAQUE = 0x0001, BLEND = 0x0002, ADDITIVE = 0x0004;
constexpr uint32_t FILTER_SHIFT = 4, FILTER_MASK = 0x00F0;
constexpr uint32_t DEPTH_TEST = 0x0200, TEXTURING = 0x0400;
constexpr uint32_t KIND_SHIFT = 12, KIND_MASK = 0x7000;
constexpr uint32_t SCREEN_TRANSFORMS = 0x8000;
constexpr uint32_t DEFAULT_WORD = 0x8002;  // blending, screen transforms
}  // namespace RENDER_STATE

class TC_RENDER {
public:
    TC_RENDER();
    ~TC_RENDER();
    TC_RENDER(const TC_RENDER&) = delete;
    TC_RENDER& operator=(const TC_RENDER&) = delete;
    // The device textures reach through (the last one constructed).
    static TC_RENDER* fCurrent();

    // 1 on success, -1 when there is nothing to draw with.
    int32_t fInit(void* windowHandle, float nearPlane, float farPlane);
    void fSetMode(int width, int height, bool fullscreen, bool scaling);
    // The window's real client size, whenever it is known or changes. When scaling,
    // the drawing surface is that size and the game is fitted into it: in full
    // screen (a desktop may leave the window smaller than the screen it asked for)
    // and in a window of any size the player gives it.
    void fFollowOutputSize(TS_POINT size);
    void fReset();
    void fApplyTransforms();
    // Whether the surface shows more than the game's area: scaled onto a desktop or
    // a window of another shape, with bars beside or above and below the game.
    bool fHasBars() const { return bars; }
    // 1 ready to draw, -1 not now, -110 device was just reset, 0 begin failed.
    int32_t fBeginFrame();
    // 0, or -1 when no frame is open.
    int32_t fEndFrame();

    // Textures. The device keeps every texture it made until it is destroyed.
    TC_TEXTURE* fDefaultTexture() { return &defaultTexture; }
    TC_TEXTURE* fCreateTexture(int width, int height);
    TC_TEXTURE* fLoadTextureFromFile(const std::string& path);
    // A texture from an image file's bytes; the default texture (and a message box
    // naming it) when they are not an image. Its size is known at once, but its
    // pixels are decoded only when it is first drawn or locked (see
    // decodeOnFirstUse), so images a run never shows cost neither the decoding nor
    // the memory. Pixels that turn out damaged then draw the placeholder's four
    // colours at the texture's size, with the same message box.
    TC_TEXTURE* fCreateTextureFromMemory(const void* bytes, int32_t size, const std::string& caption);
    // A texture from an image file, as from its bytes, but only the file's header
    // is read now: the rest is read when the texture is first drawn or locked (a
    // file gone or damaged by then draws the placeholder's colours at the size the
    // header gave, with the message box). The default texture and the message box
    // when the file cannot be read or is not an image.
    TC_TEXTURE* fCreateTextureFromFile(const std::string& file, const std::string& caption);
    // The longest image side this device takes: IMAGE_SIDE_LIMIT, or the device's
    // own largest texture when that is smaller. Images beyond it are refused from
    // their header (logged with their file), before anything is allocated.
    int32_t fImageSideLimit();
    // Whether an image of that size may be made; when not, a log line names source.
    bool fImageFits(int width, int height, const std::string& source);
    // Decodes and uploads the texture now if it still waits for its first use.
    void fPrepareTexture(TC_TEXTURE* texture);
    // For a texture made from an image file that nothing holds any more: its pixels
    // (the driver keeps a copy of every texture in memory) are freed and it waits
    // again, to be read and decoded anew if it is ever drawn or locked. The texture
    // itself stays valid. Textures written through a lock, or not made from a file,
    // keep their pixels. Asked during a frame, it is done once the frame is shown.
    // True when the pixels are (or will be) let go.
    bool fReleaseTexturePixels(TC_TEXTURE* texture);
    // Whether the texture's pixels still wait for its first use.
    static bool fIsWaiting(const TC_TEXTURE* texture) {
        return texture && (!texture->encoded.empty() || !texture->encodedFile.empty());
    }
    // Copies width x height 0xAARRGGBB words (tightly packed rows) into the texture.
    void fUploadPixels(TC_TEXTURE* texture, const void* pixels);
    // The texture's pixels for writing (the words last written through a lock; a
    // new texture starts transparent black); none on failure.
    uint32_t* fTextureLock(TC_TEXTURE* texture);
    bool fTextureUnlock(TC_TEXTURE* texture);

    // Appends to the batch, each position moved by objectMatrix.
    void fSubmit(const TS_VERTEX* vertices, TC_TEXTURE* texture, uint32_t state, int count, const uint16_t* indices,
                 int indexCount);
    void fDrawPoints(const std::list<TS_POINT_VERTEX>& points, TC_TEXTURE* texture, uint32_t state);
    void fDrawPoints(const TS_POINT_VERTEX* points, int count, TC_TEXTURE* texture, uint32_t state);
    void fFlush();
    void fApplyState(uint32_t state);

    // Untextured shapes for the GUI; both reset objectMatrix to identity.
    void fDrawFilledSquare(float x, float y, float width, float height, TS_COLOR color);
    void fDrawLine(float x1, float y1, float x2, float y2, TS_COLOR color);

    void fSetObjectMatrix(const TS_TRANSFORM3& transform) { objectMatrix = fObjectMatrix(transform); }
    void fSetObjectMatrix(const TS_MATRIX& matrix) { objectMatrix = matrix; }

    // Direct device access for drawing code that masks with the stencil (flush first).
    void fSetStencil(const TS_STENCIL_STATE& state);
    void fClearStencil(int value);
    TC_RENDER_BACKEND* fDevice() { return backend ? backend->fInner() : nullptr; }

    // A frame whose calls equal the last presented frame's is neither drawn nor
    // presented (the window keeps that picture). After this the next frame is drawn
    // whatever it holds: for a window that was exposed or changed size.
    void fRedrawNextFrame();
    int32_t fFramesSkipped() const { return backend ? backend->framesSkipped : 0; }
    // What drew the frames: how many were drawn whole, in part or not at all.
    const TC_FRAME_RECORDER* fRecorder() const { return backend.get(); }

    int32_t batchesSubmitted = 0, drawCalls = 0, stateChanges = 0;
    TS_COLOR clearColor = 0xFF444444;
    uint32_t currentState = RENDER_STATE::DEFAULT_WORD;
    TC_TEXTURE* currentTexture = nullptr;
    int32_t vertexCapacity = 8192;
    int32_t pointCapacity = 4096;
    TC_TEXTURE defaultTexture{16, 16, 0, "default", {}, {}, {}};
    int32_t frameState = 1;
    void* window = nullptr;
    float nearPlane = 0.1f, farPlane = 0.0f;
    TS_MATRIX worldMatrix, objectMatrix;
    TS_MATRIX screenWorld, screenView, screenProjection;
    int32_t pointCursor = 0, vertexCount = 0, indexCount = 0;
    bool scaling = false, fullscreen = false;
    int32_t backBufferWidth = 0, backBufferHeight = 0;
    int32_t logicalWidth = 1024, logicalHeight = 768;
    int32_t outputWidth = 1024, outputHeight = 768;
    TS_MATRIX scalingMatrix;
    int32_t framesPresented = 0;
    // False: textures from image files are decoded as they are made, as before any
    // frame needs them (tests compare the two ways).
    bool decodeOnFirstUse = true;
    // Image files decoded and handed to the backend so far.
    int32_t texturesDecoded = 0;
    // Textures whose pixels were let go (fReleaseTexturePixels).
    int32_t texturesReleased = 0;

private:
    void fCreateDefaultTexture();
    void fUpdateScalingMatrix();
    // source names the image in log lines (its file, or the caption for bytes).
    TC_TEXTURE* fTextureFromImage(const void* bytes, size_t size, const std::string& caption,
                                  const std::string& source);
    TC_TEXTURE* fDefaultOrNone();
    // With argb, the decoded pixels are also given back as 0xAARRGGBB words.
    void fPrepareTexture(TC_TEXTURE* texture, std::vector<uint32_t>* argb);

    std::unique_ptr<TC_FRAME_RECORDER> backend;
    bool deviceCreated = false;
    bool windowed = true;
    bool bars = false;
    std::vector<TS_VERTEX> vertexBuffer;
    std::vector<uint16_t> indexBuffer;
    std::vector<TS_POINT_VERTEX> pointBuffer;
    bool indexed = false;  // the open batch wrote indices
    std::vector<std::unique_ptr<TC_TEXTURE>> textures;
    // Pixels of textures that were locked, 0xAARRGGBB, kept from the first lock on.
    struct TS_LOCK {
        std::vector<uint32_t> pixels;
        bool locked = false;
    };
    std::map<const TC_TEXTURE*, TS_LOCK> locks;
    // Backend textures to delete once the frame being drawn is shown.
    std::vector<uint32_t> deleteAfterFrame;
    // Pixels were let go since the last frame was shown.
    bool pixelsFreed = false;
    // Image files decoded when the free heap was last handed back.
    int32_t decodedAtTrim = 0;
    static TC_RENDER* current;
};

// The same check against the current render device, or against IMAGE_SIDE_LIMIT
// before there is one (the window's icon is set before the device exists).
bool fImageFitsCurrentDevice(int width, int height, const std::string& source);

}  // namespace TVK
