/*
 * Records rendering instead of drawing it, so tests can inspect what reached a backend. Each draw
 * is stored with a copy of every state in force. At each present, the frame's draws and areas move
 * into lastFrame and lastAreas. Textures live as in-memory 0xAARRGGBB arrays keyed by names that
 * count up from 1. fKeepFrame follows the GL backend's rule: areas are accepted only after a kept
 * frame has been presented.
 */
#include "framework/PLATFORM/TC_RENDER_BACKEND_RECORDING.h"

#include <cstring>

namespace TVK {

void TC_RENDER_BACKEND_RECORDING::fClear(uint32_t color, float, int) {
    clearColor = color;
    ++clears;
}

// drawingKept is cleared first, so a refusal (pictures off, or areas with no kept picture) makes
// the next present clear keptPicture.
bool TC_RENDER_BACKEND_RECORDING::fKeepFrame(const TS_PIXEL_AREA* area) {
    drawingKept = false;
    if (!keepsPictures || (area && !keptPicture)) return false;
    drawingKept = true;
    if (area) areas.push_back(*area);
    return true;
}

void TC_RENDER_BACKEND_RECORDING::fPresent() {
    ++presents;
    // keptPicture records whether this frame was kept, as keptValid does in the GL backend.
    keptPicture = drawingKept;
    drawingKept = false;
    lastAreas = std::move(areas);
    // The clear after each move leaves the vector in a known empty state for the next frame.
    areas.clear();
    lastFrame = std::move(draws);
    draws.clear();
}

void TC_RENDER_BACKEND_RECORDING::fSetTransforms(const TS_MATRIX& w, const TS_MATRIX& v, const TS_MATRIX& p) {
    world = w;
    view = v;
    projection = p;
}

uint32_t TC_RENDER_BACKEND_RECORDING::fCreateTexture(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    // Names start at 1, keeping 0 free as "no texture", and are not reused after a delete.
    uint32_t name = nextTexture++;
    auto& record = textures[name];
    record.width = width;
    record.height = height;
    record.pixels.assign(size_t(width) * size_t(height), 0);
    return name;
}

bool TC_RENDER_BACKEND_RECORDING::fUploadTexture(uint32_t texture, int width, int height, const void* pixels,
                                                 bool wordsARGB) {
    auto found = textures.find(texture);
    if (found == textures.end() || !pixels) return false;
    auto& record = found->second;
    record.width = width;
    record.height = height;
    record.pixels.resize(size_t(width) * size_t(height));
    if (wordsARGB) {
        std::memcpy(record.pixels.data(), pixels, record.pixels.size() * 4);
    } else {
        auto* bytes = static_cast<const uint8_t*>(pixels);
        for (size_t i = 0; i < record.pixels.size(); ++i)
            record.pixels[i] = fColor(bytes[i * 4 + 3], bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2]);
    }
    return true;
}

// Copies every state in force, so a test sees each draw as it would have been drawn.
TC_RENDER_BACKEND_RECORDING::TS_DRAW TC_RENDER_BACKEND_RECORDING::fStartDraw(TE_PRIMITIVE kind) {
    TS_DRAW draw;
    draw.kind = kind;
    draw.texture = boundTexture;
    draw.blending = blending;
    draw.additive = additive;
    draw.depthTest = depthTest;
    draw.pointSprites = pointSprites;
    draw.filter = filter;
    draw.stencil = stencil;
    draw.world = world;
    draw.view = view;
    draw.projection = projection;
    return draw;
}

void TC_RENDER_BACKEND_RECORDING::fDraw(TE_PRIMITIVE kind, const TS_VERTEX* vertices, int vertexCount,
                                        const uint16_t* indices, int indexCount, int primitiveCount) {
    ++drawCount;
    TS_DRAW draw = fStartDraw(kind);
    draw.primitiveCount = primitiveCount;
    // With keepVertices off, only the states and counts are kept.
    if (keepVertices) {
        draw.vertices.assign(vertices, vertices + vertexCount);
        if (indices) draw.indices.assign(indices, indices + indexCount);
    }
    draws.push_back(std::move(draw));
}

void TC_RENDER_BACKEND_RECORDING::fDrawPoints(const TS_POINT_VERTEX* points, int count) {
    ++drawCount;
    TS_DRAW draw = fStartDraw(TE_PRIMITIVE::POINT_SPRITES);
    draw.primitiveCount = count;
    if (keepVertices) draw.points.assign(points, points + count);
    draws.push_back(std::move(draw));
}

}  // namespace TVK
