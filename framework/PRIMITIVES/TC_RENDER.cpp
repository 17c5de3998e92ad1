#include "framework/PRIMITIVES/TC_RENDER.h"

#include <malloc.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <numbers>

#include "framework/PLATFORM/TC_IMAGE_DECODER.h"
#include "framework/PLATFORM/TC_PLATFORM.h"
#include "framework/PRIMITIVES/TC_DRAW_TRACE.h"
#include "framework/CORE/TC_LOG.h"
#include "framework/CORE/TC_REGULAR_FILE.h"

namespace TVK {

TC_DRAW_TRACE* tcDRAW_TRACE = nullptr;

TC_RENDER* TC_RENDER::current = nullptr;

TC_RENDER* TC_RENDER::fCurrent() { return current; }

namespace {
// The first `wanted` bytes of a file (fewer when it is shorter; whole tells
// whether that was all of it). False when it cannot be opened or read, or is no
// regular file.
bool fReadFileStart(const std::string& file, size_t wanted, std::vector<uint8_t>& bytes, bool& whole) {
    return fReadRegularFileStart(file, wanted, bytes, whole) == FILE_READ_OK;
}

// An image file whole; the decoder takes its size as an int.
bool fReadWholeFile(const std::string& file, std::vector<uint8_t>& bytes) {
    return fReadRegularFile(file, size_t(INT32_MAX), bytes) == FILE_READ_OK;
}

std::unique_ptr<TC_FRAME_RECORDER> fRecordedBackend() {
    std::unique_ptr<TC_RENDER_BACKEND> real = fPlatform()->fCreateRenderBackend();
    if (!real) return nullptr;
    return std::make_unique<TC_FRAME_RECORDER>(std::move(real));
}
}  // namespace

TC_RENDER::TC_RENDER() {
    current = this;
    backend = fRecordedBackend();
}

TC_RENDER::~TC_RENDER() {
    if (current == this) current = nullptr;
}

int32_t TC_RENDER::fInit(void* windowHandle, float nearValue, float farValue) {
    fLog("===========================\nRender initialisation");
    window = windowHandle;
    nearPlane = nearValue;
    farPlane = farValue;
    if (!backend) backend = fRecordedBackend();
    if (!backend) {
        fLog("DirectX 9 can't start");
        return -1;
    }
    fLog("TC_RENDER::fInit() DirectX start");
    fLog("TC_RENDER::fInit() RESOLUTION CHANGE");
    fSetMode(1024, 768, false, false);
    fLog("TC_RENDER::fInit() RESOLUTION CHANGE OK");
    fCreateDefaultTexture();
    fApplyTransforms();
    fLog("TC_RENDER::fInit() OK\n===========================");
    return 1;
}

void TC_RENDER::fCreateDefaultTexture() {
    if (!deviceCreated || defaultTexture.handle) return;
    defaultTexture.handle = backend->fCreateTexture(16, 16);
    if (!defaultTexture.handle) return;
    fLog("TC_RENDER::fInit() DEFAULT TEXTURE CREATE OK");
    uint32_t* pixels = fTextureLock(&defaultTexture);
    if (!pixels) return;
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 16; ++column) {
            bool top = row < 8, left = column < 8;
            pixels[row * 16 + column] = left ? (top ? 0xFFFF2400 : 0xFFFDE910) : (top ? 0xFF3CAA3C : 0xFF3C57A9);
        }
    fTextureUnlock(&defaultTexture);
    fLog("TC_RENDER::fInit() DEFAULT TEXTURE FILL OK");
}

void TC_RENDER::fSetMode(int width, int height, bool fullscreenMode, bool scalingMode) {
    const bool sameMode = windowed == !fullscreenMode;
    if (deviceCreated && sameMode && backBufferWidth == width && backBufferHeight == height) {
        // Nothing to reset; whether the game may be scaled from now on is kept (the
        // window's real size follows).
        scaling = scalingMode;
        return;
    }
    // A scaled window's surface is the window's size, not the game's: asked again for
    // the same resolution, it stays as it is.
    if (deviceCreated && sameMode && !fullscreenMode && scaling && scalingMode && logicalWidth == width &&
        logicalHeight == height)
        return;
    fullscreen = fullscreenMode;
    scaling = scalingMode;
    windowed = !fullscreenMode;
    backBufferWidth = width;
    backBufferHeight = height;
    logicalWidth = width;
    logicalHeight = height;
    if (fullscreen && scaling) {
        // The desktop keeps its resolution and the game is scaled onto it.
        TS_POINT screen = fPlatform()->fScreenSize();
        outputWidth = backBufferWidth = screen.x;
        outputHeight = backBufferHeight = screen.y;
    } else {
        outputWidth = width;
        outputHeight = height;
    }
    fReset();
}

void TC_RENDER::fReset() {
    fLog("ResetDevice");
    if (!backend) return;
    if (!deviceCreated) {
        if (!backend->fCreateDevice()) {
            fLog("Can't create device");
            return;
        }
        deviceCreated = true;
    }
    backend->fSetOutputSize(outputWidth, outputHeight);
    backend->fInvalidate();  // a reset always shows its first frame
    fLog("hacks work");

    vertexBuffer.assign(size_t(vertexCapacity), TS_VERTEX{});
    indexBuffer.assign(size_t(vertexCapacity) * 3 - 6, 0);  // vertexCapacity x 6 - 12 bytes of 16-bit indices
    pointBuffer.assign(size_t(pointCapacity), TS_POINT_VERTEX{});
    pointCursor = vertexCount = indexCount = 0;
    indexed = false;

    currentState = RENDER_STATE::DEFAULT_WORD;
    currentTexture = nullptr;
    backend->fSetDepthTest(false);
    backend->fSetBlending(true);
    backend->fSetAdditive(false);
    backend->fSetPointSprites(false);
    backend->fSetStencil(TS_STENCIL_STATE{});
    backend->fBindTexture(0);

    fUpdateScalingMatrix();
    fApplyTransforms();
}

void TC_RENDER::fUpdateScalingMatrix() {
    scalingMatrix = TS_MATRIX::fIdentity();
    bars = false;
    if (scaling && !(logicalWidth == outputWidth && logicalHeight == outputHeight)) {
        float sx = float(outputWidth) / float(logicalWidth);
        float sy = float(outputHeight) / float(logicalHeight);
        // The projection fills the whole surface; this narrows it back to the game's
        // aspect ratio, centred, leaving bars on both sides.
        if (sx > sy) scalingMatrix = TS_MATRIX::fScaling(sy / sx, 1, 1);
        else if (sx < sy) scalingMatrix = TS_MATRIX::fScaling(1, sx / sy, 1);
        bars = sx != sy;
    }
}

void TC_RENDER::fFollowOutputSize(TS_POINT size) {
    // Scaled, the surface is the window's whole client area in either mode.
    if (!scaling || size.x <= 0 || size.y <= 0) return;
    if (size.x == outputWidth && size.y == outputHeight) return;
    outputWidth = backBufferWidth = size.x;
    outputHeight = backBufferHeight = size.y;
    if (backend) {
        backend->fSetOutputSize(size.x, size.y);
        backend->fInvalidate();
    }
    fUpdateScalingMatrix();
    fApplyTransforms();
}

void TC_RENDER::fApplyTransforms() {
    constexpr float pi = std::numbers::pi_v<float>;
    // Yaw and roll by pi turn the y axis downwards and the z axis away.
    screenWorld = TS_MATRIX::fRotationYawPitchRoll(pi, 0, pi);
    worldMatrix = screenWorld;
    // The view spans exactly the game's pixels. A view one pixel larger than the
    // surface (as on a device that samples pixels at their corners) shifts every
    // pixel by up to a texel on GL, which samples at pixel centres: a 1:1 checker
    // then turns grey across most of the screen.
    float w = float(logicalWidth), h = float(logicalHeight);
    fLog("_presentParameters.BackBufferWidth= " + std::to_string(backBufferWidth));
    fLog("_presentParameters.BackBufferHeight= " + std::to_string(backBufferHeight));
    float distance = (h * 0.5f) / std::tan(pi / 8.0f);
    screenView = TS_MATRIX::fLookAtLH({w * 0.5f, -h * 0.5f, -distance}, {w * 0.5f, -h * 0.5f, 0}, {0, 1, 0});
    if (farPlane == 0.0f) farPlane = 2.0f * distance;
    screenProjection = TS_MATRIX::fPerspectiveFovLH(pi / 4.0f, w / h, nearPlane, farPlane) * scalingMatrix;
    if (backend && deviceCreated) backend->fSetTransforms(screenWorld, screenView, screenProjection);
    objectMatrix = TS_MATRIX::fIdentity();
}

int32_t TC_RENDER::fBeginFrame() {
    if (frameState != 1) return -1;
    if (!backend) return 0;
    if (!deviceCreated) {
        // The device could not be made earlier: try again now.
        fReset();
        if (!deviceCreated) return -1;
        fCreateDefaultTexture();
    }
    switch (backend->fDeviceState()) {
        case TC_RENDER_BACKEND::LOST:
            fLog("DEVICE_LOST");
            return -1;
        case TC_RENDER_BACKEND::NEEDS_RESET:
            fLog("D3DERR_DEVICENOTRESET");
            fReset();
            return -110;
        case TC_RENDER_BACKEND::READY:
            break;
    }
    backend->fBeginScene();
    backend->fClear(clearColor, 1.0f, 0);
    frameState = 0;
    batchesSubmitted = drawCalls = stateChanges = 0;
    return 1;
}

int32_t TC_RENDER::fEndFrame() {
    if (frameState != 0) return -1;
    if (vertexCount > 0) fFlush();
    backend->fPresent();
    frameState = 1;
    ++framesPresented;
    for (uint32_t handle : deleteAfterFrame) backend->fDeleteTexture(handle);
    deleteAfterFrame.clear();
    if (pixelsFreed || texturesDecoded != decodedAtTrim) {
        // Decoding leaves the decoder's pixel blocks freed, and letting go of a
        // texture leaves the driver's copy freed, in the heap, where they would stay
        // resident (the heap only shrinks from its top): hand the free pages back.
        pixelsFreed = false;
        decodedAtTrim = texturesDecoded;
        malloc_trim(0);
    }
    return 0;
}

bool TC_RENDER::fReleaseTexturePixels(TC_TEXTURE* texture) {
    if (!texture || texture->sourceFile.empty() || fIsWaiting(texture) || !texture->handle || !backend) return false;
    // Pixels written through a lock exist nowhere else.
    if (locks.count(texture)) return false;
    // Another device's texture is not this backend's to delete.
    bool own = false;
    for (const auto& made : textures) own = own || made.get() == texture;
    if (!own) return false;
    if (texture == currentTexture) {
        // The open batch may still hold quads of it: they are drawn with it first.
        fFlush();
        currentTexture = nullptr;
    }
    if (frameState == 0) deleteAfterFrame.push_back(texture->handle);
    else backend->fDeleteTexture(texture->handle);
    texture->handle = 0;
    texture->encodedFile = texture->sourceFile;
    ++texturesReleased;
    pixelsFreed = true;
    return true;
}

void TC_RENDER::fRedrawNextFrame() {
    if (backend) backend->fInvalidate();
}

TC_TEXTURE* TC_RENDER::fDefaultOrNone() {
    if (defaultTexture.handle) return &defaultTexture;
    fPlatform()->fMessageBox("defaultTexture not exist!!!", "error");
    return nullptr;
}

TC_TEXTURE* TC_RENDER::fCreateTexture(int width, int height) {
    if (!backend || !deviceCreated) return nullptr;
    uint32_t handle = backend->fCreateTexture(width, height);
    if (!handle) return nullptr;
    auto texture = std::make_unique<TC_TEXTURE>();
    texture->width = width;
    texture->height = height;
    texture->handle = handle;
    textures.push_back(std::move(texture));
    return textures.back().get();
}

int32_t TC_RENDER::fImageSideLimit() {
    int32_t limit = IMAGE_SIDE_LIMIT;
    const int device = backend && deviceCreated ? backend->fMaxTextureSize() : 0;
    if (device > 0 && device < limit) limit = device;
    return limit;
}

namespace {
bool fImageFitsLimit(int width, int height, int32_t limit, const std::string& source) {
    if (width <= limit && height <= limit) return true;
    fLog("Image " + source + " is " + std::to_string(width) + " x " + std::to_string(height) +
         " pixels, more than the " + std::to_string(limit) + " x " + std::to_string(limit) +
         " the game can use; it is not loaded");
    return false;
}
}  // namespace

bool TC_RENDER::fImageFits(int width, int height, const std::string& source) {
    return fImageFitsLimit(width, height, fImageSideLimit(), source);
}

bool fImageFitsCurrentDevice(int width, int height, const std::string& source) {
    if (TC_RENDER* render = TC_RENDER::fCurrent()) return render->fImageFits(width, height, source);
    return fImageFitsLimit(width, height, IMAGE_SIDE_LIMIT, source);
}

TC_TEXTURE* TC_RENDER::fTextureFromImage(const void* bytes, size_t size, const std::string& caption,
                                         const std::string& source) {
    int width = 0, height = 0;
    if (!backend || !deviceCreated) return nullptr;
    if (!fImageSize(bytes, size, width, height)) {
        fLog("Image " + source + " is not an image the game can read");
        return nullptr;
    }
    if (!fImageFits(width, height, source)) return nullptr;
    if (!decodeOnFirstUse) {
        TS_DECODED_IMAGE image = fDecodeImage(bytes, size);
        if (!image.rgba) return nullptr;
        TC_TEXTURE* texture = fCreateTexture(image.width, image.height);
        if (!texture) return nullptr;
        texture->caption = caption;
        if (!backend->fUploadTexture(texture->handle, image.width, image.height, image.rgba.get(), false))
            return nullptr;
        ++texturesDecoded;
        return texture;
    }
    auto texture = std::make_unique<TC_TEXTURE>();
    texture->width = width;
    texture->height = height;
    texture->caption = caption;
    const auto* first = static_cast<const uint8_t*>(bytes);
    texture->encoded.assign(first, first + size);
    textures.push_back(std::move(texture));
    return textures.back().get();
}

void TC_RENDER::fPrepareTexture(TC_TEXTURE* texture) { fPrepareTexture(texture, nullptr); }

void TC_RENDER::fPrepareTexture(TC_TEXTURE* texture, std::vector<uint32_t>* argb) {
    if (!fIsWaiting(texture) || !backend) return;
    if (texture->encoded.empty()) {
        // Read now, for this first use; a file gone since leaves nothing to decode.
        fReadWholeFile(texture->encodedFile, texture->encoded);
        std::string().swap(texture->encodedFile);
    }
    // Decoded only when the header still gives the size the texture was made with:
    // a file replaced since by a larger picture is not decoded at all.
    int width = 0, height = 0;
    TS_DECODED_IMAGE image;
    if (fImageSize(texture->encoded.data(), texture->encoded.size(), width, height) && width == texture->width &&
        height == texture->height)
        image = fDecodeImage(texture->encoded.data(), texture->encoded.size());
    // The file's bytes are not needed any more, whatever the decoding gave.
    std::vector<uint8_t>().swap(texture->encoded);
    texture->handle = backend->fCreateTexture(texture->width, texture->height);
    if (!texture->handle) {
        fLog("TC_RENDER: no texture could be made for " + texture->caption);
        return;
    }
    if (image.rgba && image.width == texture->width && image.height == texture->height) {
        backend->fUploadTexture(texture->handle, image.width, image.height, image.rgba.get(), false);
        ++texturesDecoded;
        if (argb) {
            const uint8_t* rgba = image.rgba.get();
            argb->resize(size_t(image.width) * size_t(image.height));
            for (size_t i = 0; i < argb->size(); ++i)
                (*argb)[i] = fColor(rgba[i * 4 + 3], rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2]);
        }
        return;
    }
    // The header promised a picture the pixels do not hold: whatever drew it keeps
    // the size it was given, and shows the placeholder's colours.
    fLog("Image " + (texture->sourceFile.empty() ? texture->caption : texture->sourceFile) +
         " cannot be decoded; its placeholder is drawn");
    fPlatform()->fMessageBox("Texture load from memory failed", texture->caption);
    std::vector<uint32_t> placeholder(size_t(texture->width) * size_t(texture->height));
    for (int row = 0; row < texture->height; ++row)
        for (int column = 0; column < texture->width; ++column) {
            bool top = row < texture->height / 2, left = column < texture->width / 2;
            placeholder[size_t(row) * size_t(texture->width) + size_t(column)] =
                left ? (top ? 0xFFFF2400 : 0xFFFDE910) : (top ? 0xFF3CAA3C : 0xFF3C57A9);
        }
    backend->fUploadTexture(texture->handle, texture->width, texture->height, placeholder.data(), true);
    if (argb) *argb = std::move(placeholder);
}

TC_TEXTURE* TC_RENDER::fLoadTextureFromFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    fReadWholeFile(path, bytes);
    if (TC_TEXTURE* texture = fTextureFromImage(bytes.data(), bytes.size(), path, path)) return texture;
    fLog("Textue not load " + path);
    return fDefaultOrNone();
}

TC_TEXTURE* TC_RENDER::fCreateTextureFromFile(const std::string& file, const std::string& caption) {
    TC_TEXTURE* texture = nullptr;
    if (!decodeOnFirstUse) {
        std::vector<uint8_t> bytes;
        if (fReadWholeFile(file, bytes)) texture = fTextureFromImage(bytes.data(), bytes.size(), caption, file);
    } else {
        // The header is near the start of a file; a format that puts it further on
        // (a JPEG after a large embedded thumbnail) is read on until it is found.
        std::vector<uint8_t> head;
        bool whole = false;
        int width = 0, height = 0;
        // Not beyond 16 MB: a file with no header that early is no picture of the game's.
        for (size_t wanted = 4096; !whole && wanted <= (size_t(1) << 24); wanted *= 16) {
            if (!fReadFileStart(file, wanted, head, whole)) break;
            if (fImageSize(head.data(), head.size(), width, height)) break;
            width = height = 0;
        }
        if (width <= 0 || height <= 0)
            fLog("Image " + file + " is not an image the game can read");
        else if (backend && deviceCreated && fImageFits(width, height, file)) {
            auto made = std::make_unique<TC_TEXTURE>();
            made->width = width;
            made->height = height;
            made->caption = caption;
            made->encodedFile = file;
            made->sourceFile = file;
            textures.push_back(std::move(made));
            texture = textures.back().get();
        }
    }
    if (texture) return texture;
    fPlatform()->fMessageBox("Texture load from memory failed", caption);
    return fDefaultOrNone();
}

TC_TEXTURE* TC_RENDER::fCreateTextureFromMemory(const void* bytes, int32_t size, const std::string& caption) {
    TC_TEXTURE* texture = size > 0 ? fTextureFromImage(bytes, size_t(size), caption, caption) : nullptr;
    if (texture) return texture;
    fPlatform()->fMessageBox("Texture load from memory failed", caption);
    return fDefaultOrNone();
}

uint32_t* TC_RENDER::fTextureLock(TC_TEXTURE* texture) {
    // A lock shows the picture: a texture still waiting for its first use is
    // decoded now, and its pixels start the lock's copy.
    if (fIsWaiting(texture) && !locks.count(texture)) fPrepareTexture(texture, &locks[texture].pixels);
    if (!texture || !texture->handle || !backend || texture->width <= 0 || texture->height <= 0 ||
        locks[texture].locked) {
        fLog("TC_RENDER::fTextureLock ERROR");
        return nullptr;
    }
    TS_LOCK& lock = locks[texture];
    lock.pixels.resize(size_t(texture->width) * size_t(texture->height));
    lock.locked = true;
    return lock.pixels.data();
}

bool TC_RENDER::fTextureUnlock(TC_TEXTURE* texture) {
    auto found = locks.find(texture);
    if (!texture || found == locks.end() || !found->second.locked) return false;
    found->second.locked = false;
    return backend->fUploadTexture(texture->handle, texture->width, texture->height, found->second.pixels.data(),
                                   true);
}

void TC_RENDER::fUploadPixels(TC_TEXTURE* texture, const void* pixels) {
    if (!pixels) return;
    uint32_t* target = fTextureLock(texture);
    if (!target) return;
    std::memcpy(target, pixels, size_t(texture->width) * size_t(texture->height) * 4);
    fTextureUnlock(texture);
}

void TC_RENDER::fSubmit(const TS_VERTEX* vertices, TC_TEXTURE* texture, uint32_t state, int count,
                        const uint16_t* indices, int newIndexCount) {
    if (!vertices || count <= 0 || !backend) return;
    if (count > vertexCapacity || newIndexCount > int(indexBuffer.size())) {
        // More than one batch can hold would overrun the buffers.
        fLog("TC_RENDER::fSubmit too many vertices: " + std::to_string(count));
        return;
    }
    batchesSubmitted += 1;
    bool textured = (state & RENDER_STATE::TEXTURING) != 0;
    // A quad whose every corner is fully transparent, blended, leaves the picture as
    // it was whatever its texture holds (scenes draw faded-out sprites all along):
    // an image still waiting is not decoded for it, and it is drawn without texture.
    bool unseen = false;
    if (textured && fIsWaiting(texture) && (state & RENDER_STATE::BLEND) && !(state & RENDER_STATE::OPAQUE)) {
        unseen = true;
        for (int i = 0; i < count && unseen; ++i) unseen = (vertices[i].color >> 24) == 0;
    }
    // The texture of the open batch still waits when only unseen quads used it so far.
    const bool seenAtLast = textured && texture == currentTexture && fIsWaiting(texture) && !unseen;
    if (state != currentState || texture != currentTexture || seenAtLast || vertexCount + count > vertexCapacity ||
        indexCount + newIndexCount > int(indexBuffer.size())) {
        fFlush();
        fApplyState(state);
        if (textured) {
            // First seen now: the pixels are decoded for this frame (this one image only).
            if (!unseen) fPrepareTexture(texture);
            backend->fBindTexture(texture && !fIsWaiting(texture) ? texture->handle : 0);
            currentTexture = texture;
        } else {
            backend->fBindTexture(0);
            currentTexture = nullptr;
        }
    }
    TS_VERTEX* target = &vertexBuffer[size_t(vertexCount)];
    for (int i = 0; i < count; ++i) {
        target[i] = vertices[i];
        TS_VEC3 moved = objectMatrix.fTransformPoint({vertices[i].x, vertices[i].y, vertices[i].z});
        target[i].x = moved.x;
        target[i].y = moved.y;
        target[i].z = moved.z;
    }
    if (indices && newIndexCount > 0) {
        for (int i = 0; i < newIndexCount; ++i)
            indexBuffer[size_t(indexCount + i)] = uint16_t(indices[i] + vertexCount);
        indexCount += newIndexCount;
        indexed = true;
    }
    if (tcDRAW_TRACE) tcDRAW_TRACE->fOnSubmit(textured && !fIsWaiting(texture) ? texture : nullptr, state, target, count);
    vertexCount += count;
}

void TC_RENDER::fFlush() {
    if (vertexCount == 0) return;
    drawCalls += 1;
    auto kind = TE_PRIMITIVE((currentState & RENDER_STATE::KIND_MASK) >> RENDER_STATE::KIND_SHIFT);
    int n = indexed ? indexCount : vertexCount;
    int primitives = 0;
    switch (kind) {
        case TE_PRIMITIVE::POINTS:
        case TE_PRIMITIVE::POINT_SPRITES: primitives = n; break;
        case TE_PRIMITIVE::LINES: primitives = n / 2; break;
        case TE_PRIMITIVE::TRIANGLES: primitives = n / 3; break;
        default: break;  // kinds 4-7 draw nothing
    }
    if (primitives > 0)
        backend->fDraw(kind, vertexBuffer.data(), vertexCount, indexed ? indexBuffer.data() : nullptr,
                       indexed ? indexCount : 0, primitives);
    vertexCount = indexCount = 0;
    indexed = false;
}

void TC_RENDER::fApplyState(uint32_t state) {
    using namespace RENDER_STATE;
    if (state == currentState || !backend) return;
    stateChanges += 1;
    uint32_t changed = state ^ currentState;
    // Opaque wins over the blending bit. Blending follows both bits, so that leaving
    // an opaque state for a blended one turns blending back on.
    bool blendingBefore = (currentState & BLEND) && !(currentState & OPAQUE);
    bool blendingAfter = (state & BLEND) && !(state & OPAQUE);
    if (blendingBefore != blendingAfter) backend->fSetBlending(blendingAfter);
    if (changed & ADDITIVE) backend->fSetAdditive(state & ADDITIVE);
    if (changed & DEPTH_TEST) backend->fSetDepthTest(state & DEPTH_TEST);
    if (changed & FILTER_MASK) {
        int filter = int((state & FILTER_MASK) >> FILTER_SHIFT);
        if (filter <= 3) backend->fSetTextureFilter(filter);
    }
    if (changed & KIND_MASK) backend->fSetPointSprites(((state & KIND_MASK) >> KIND_SHIFT) == 3);
    if (changed & SCREEN_TRANSFORMS) {
        fFlush();
        if (state & SCREEN_TRANSFORMS)
            backend->fSetTransforms(screenWorld, screenView, screenProjection);
        else
            backend->fSetWorld(worldMatrix);
    }
    currentState = state;
}

void TC_RENDER::fDrawPoints(const std::list<TS_POINT_VERTEX>& points, TC_TEXTURE* texture, uint32_t state) {
    std::vector<TS_POINT_VERTEX> flat(points.begin(), points.end());
    fDrawPoints(flat.data(), int(flat.size()), texture, state);
}

void TC_RENDER::fDrawPoints(const TS_POINT_VERTEX* points, int count, TC_TEXTURE* texture, uint32_t state) {
    if (!backend || !deviceCreated) return;
    fFlush();
    fApplyState(state);
    bool textured = (state & RENDER_STATE::TEXTURING) && texture;
    if (textured) fPrepareTexture(texture);
    backend->fBindTexture(textured ? texture->handle : 0);
    currentTexture = textured ? texture : nullptr;
    if (count <= 0 || !points) return;

    // Point sprites shrink with their distance from the eye, as the device's point
    // scaling does with factors (0, 0, 1): pixels = size x surface height / distance.
    bool scaled = ((state & RENDER_STATE::KIND_MASK) >> RENDER_STATE::KIND_SHIFT) == 3;
    TS_MATRIX toEye = ((state & RENDER_STATE::SCREEN_TRANSFORMS) ? screenWorld : worldMatrix) * screenView;
    constexpr int chunk = 512;
    auto drawChunk = [&](int from, int n) {
        TS_POINT_VERTEX* target = &pointBuffer[size_t(pointCursor)];
        for (int i = 0; i < n; ++i) {
            target[i] = points[from + i];
            if (scaled) {
                float distance = toEye.fTransformPoint({target[i].x, target[i].y, target[i].z}).fLength();
                if (distance > 0) target[i].size = target[i].size * float(outputHeight) / distance;
            }
        }
        drawCalls += 1;
        backend->fDrawPoints(target, n);
        pointCursor += chunk;
        if (pointCursor >= pointCapacity) pointCursor = 0;
    };
    if (pointCursor >= pointCapacity) pointCursor = 0;
    int done = 0;
    while (count - done >= chunk) {
        drawChunk(done, chunk);
        done += chunk;
    }
    if (done < count) drawChunk(done, count - done);
}

void TC_RENDER::fDrawFilledSquare(float x, float y, float width, float height, TS_COLOR color) {
    static const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    TS_VERTEX corners[4];
    corners[0].x = x, corners[0].y = y;
    corners[1].x = x + width, corners[1].y = y;
    corners[2].x = x + width, corners[2].y = y + height;
    corners[3].x = x, corners[3].y = y + height;
    for (auto& corner : corners) corner.color = color;
    objectMatrix = TS_MATRIX::fIdentity();
    fSubmit(corners, nullptr, RENDER_STATE::BLEND | (2u << RENDER_STATE::KIND_SHIFT), 4, indices, 6);
}

void TC_RENDER::fDrawLine(float x1, float y1, float x2, float y2, TS_COLOR color) {
    static const uint16_t indices[2] = {0, 1};
    TS_VERTEX ends[2];
    ends[0].x = x1, ends[0].y = y1;
    ends[1].x = x2, ends[1].y = y2;
    ends[0].color = ends[1].color = color;
    objectMatrix = TS_MATRIX::fIdentity();
    fSubmit(ends, nullptr, RENDER_STATE::BLEND | (1u << RENDER_STATE::KIND_SHIFT), 2, indices, 2);
}

void TC_RENDER::fSetStencil(const TS_STENCIL_STATE& state) {
    if (backend) backend->fSetStencil(state);
}

void TC_RENDER::fClearStencil(int value) {
    if (backend) backend->fClearStencil(value);
}

}  // namespace TVK
