/*
 * Sits between the renderer and a real backend and records each frame instead of drawing it at
 * once. Between fBeginScene and fPresent, every state change and draw goes into frame.ops as an
 * opcode and its arguments, and vertices, indices and points are copied into the frame's own
 * arrays. Meanwhile states follows the current values, so the next frame's header can begin from
 * them. fPresent compares the frame with the last one presented: an identical frame is not drawn,
 * one that changes little is replayed only inside the changed rectangles over the kept picture,
 * and any other is replayed whole. Outside a scene each call passes straight to the inner backend.
 */
#include "framework/PRIMITIVES/TC_FRAME_RECORDER.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/PRIMITIVES/TC_FRAME_DIFF.h"
#include "framework/CORE/TC_LOG.h"

namespace TVK {
namespace {
// Sizes are compared first, and memcmp is skipped for empty arrays, whose data() may be null.
template <class T>
bool fSameArray(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}
}  // namespace

bool TS_RECORDED_FRAME::operator==(const TS_RECORDED_FRAME& other) const {
    // Byte for byte: floats compare by their bits, which is what reaches the backend.
    return fSameArray(ops, other.ops) && fSameArray(vertices, other.vertices) && fSameArray(indices, other.indices) &&
           fSameArray(points, other.points);
}

TC_FRAME_RECORDER::TC_FRAME_RECORDER(std::unique_ptr<TC_RENDER_BACKEND> innerBackend)
    : inner(std::move(innerBackend)) {
    // Frames are drawn whole, straight to the screen, unless PINVALE_REDRAW asks for
    // more: =partial keeps the last picture and redraws only what changed since it
    // (cheaper for a card in flight, dearer for frames that change everywhere, which
    // then pay for keeping the picture too); =check draws each partial frame whole
    // as well and logs where the two differ.
    if (const char* how = std::getenv("PINVALE_REDRAW")) {
        // Any other value leaves the mode as it was and is not logged.
        const std::string value = how;
        if (value == "partial") redraw = TE_REDRAW::PARTIAL;
        else if (value == "check") redraw = TE_REDRAW::CHECKED;
        if (redraw != TE_REDRAW::WHOLE) fLog("Frames are redrawn: " + value);
    }
}

template <class T>
void TC_FRAME_RECORDER::fPut(const T& value) {
    // Values go in as their raw bytes with no padding between them; readers must take the same
    // types in the same order.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    frame.ops.insert(frame.ops.end(), bytes, bytes + sizeof(T));
}

void TC_FRAME_RECORDER::fPutMatrix(const TS_MATRIX& matrix) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&matrix.m[0][0]);
    frame.ops.insert(frame.ops.end(), bytes, bytes + sizeof(matrix.m));
}

void TC_FRAME_RECORDER::fPutStencil(const TS_STENCIL_STATE& s) {
    // This order and these widths are the stencil's layout in the stream; fChangedAreas skips the
    // header's stencil by fRecordedArgumentBytes(OP_STENCIL), so the two must change together.
    fPut(uint8_t(s.enabled));
    fPut(int32_t(s.compare));
    fPut(int32_t(s.reference));
    fPut(s.mask);
    fPut(s.writeMask);
    fPut(int32_t(s.failOp));
    fPut(int32_t(s.depthFailOp));
    fPut(int32_t(s.passOp));
}

void TC_FRAME_RECORDER::fPutStates() {
    // The header is output size, four flag bytes, filter, texture, stencil, then world, view and
    // projection. fRestoreStartStates, fReplay and fChangedAreas read it at fixed offsets, so this
    // order cannot change alone.
    TS_POINT size = inner->fOutputSize();
    fPut(int32_t(size.x));
    fPut(int32_t(size.y));
    fPut(uint8_t(states.blending));
    fPut(uint8_t(states.additive));
    fPut(uint8_t(states.depthTest));
    fPut(uint8_t(states.pointSprites));
    fPut(int32_t(states.filter));
    fPut(states.texture);
    fPutStencil(states.stencil);
    fPutMatrix(states.world);
    fPutMatrix(states.view);
    fPutMatrix(states.projection);
}

bool TC_FRAME_RECORDER::fCreateDevice() {
    // A new device has no kept picture, so the next frame is drawn in full even if it matches the
    // last.
    mustDraw = true;
    return inner->fCreateDevice();
}

void TC_FRAME_RECORDER::fSetOutputSize(int width, int height) {
    // After a resize the last picture no longer fits the surface, so the next frame is drawn in
    // full.
    mustDraw = true;
    inner->fSetOutputSize(width, height);
}

void TC_FRAME_RECORDER::fBeginScene() {
    // Each frame begins with a header of its starting states; body marks where the calls begin,
    // and fReplay and fChangedAreas start reading from there.
    frame.fClear();
    fPutStates();
    frame.body = frame.ops.size();
    recording = true;
}

void TC_FRAME_RECORDER::fClear(uint32_t color, float depth, int stencil) {
    // Outside a scene the clear goes straight to the device.
    if (!recording) {
        inner->fClear(color, depth, stencil);
        return;
    }
    fPut(OP_CLEAR);
    fPut(color);
    fPut(depth);
    fPut(int32_t(stencil));
}

void TC_FRAME_RECORDER::fPresent() {
    if (!recording) {
        inner->fPresent();
        return;
    }
    recording = false;
    // An identical frame with nothing forcing a draw is neither replayed nor presented; the screen
    // keeps the last picture, and presented stays as it is.
    if (!mustDraw && frame == presented) {
        ++framesSkipped;
        return;
    }
    std::vector<TS_PIXEL_AREA> areas;
    // fChangedAreas returns false when the frames differ in a way it cannot place, and the frame
    // is then drawn whole.
    bool partial = redraw != TE_REDRAW::WHOLE && !mustDraw && fChangedAreas(presented, frame, areas);
    if (partial) {
        // Changes over most of the surface are drawn whole: copying the kept picture
        // in first would cost more than the pixels it saves.
        int64_t changed = 0;
        for (const TS_PIXEL_AREA& area : areas) changed += int64_t(area.width) * area.height;
        const TS_POINT size = inner->fOutputSize();
        // Partial only while the changed pixels are under half the surface: on 1920 by 1080
        // (2,073,600 pixels), 1,000,000 changed pixels stay partial, and 1,100,000 do not.
        partial = changed * 2 < int64_t(size.x) * size.y;
    }
    if (fRedraw(partial ? &areas : nullptr)) {
        ++framesPartial;
        for (const TS_PIXEL_AREA& area : areas) pixelsRedrawn += int64_t(area.width) * area.height;
        if (redraw == TE_REDRAW::CHECKED) fCheckPartialFrame(areas);
    }
    inner->fPresent();
    mustDraw = false;
    // The recorded frame becomes the one the next frame is compared with, and the old one's
    // storage is refilled by the next fBeginScene.
    std::swap(frame, presented);
    ++framesDrawn;
}

bool TC_FRAME_RECORDER::fRedraw(const std::vector<TS_PIXEL_AREA>* areas) {
    inner->fBeginScene();
    // In WHOLE mode no picture is kept to draw over, and the result counts as a whole frame.
    if (redraw == TE_REDRAW::WHOLE) {
        fReplay();
        return false;
    }
    // Only the changed parts when the backend keeps the last picture to draw over;
    // each part is drawn with the whole frame's calls, from the states it began with.
    if (areas && !areas->empty() && inner->fKeepFrame(&areas->front())) {
        for (size_t i = 0; i < areas->size(); ++i) {
            // The first area was set by the test above. Each replay leaves the device in the
            // frame's end states, so the start states are put back before every later area.
            if (i > 0) {
                inner->fKeepFrame(&(*areas)[i]);
                fRestoreStartStates();
            }
            fReplay();
        }
        return true;
    }
    // Nothing changed where it shows: the kept picture is presented as it is.
    TS_PIXEL_AREA none;
    // When fChangedAreas found nothing to redraw, an empty area asks the backend to keep the
    // picture as it is.
    if (areas && areas->empty() && inner->fKeepFrame(&none)) return true;
    // Otherwise the backend keeps nothing, and the whole frame is replayed.
    inner->fKeepFrame(nullptr);
    fReplay();
    return false;
}

void TC_FRAME_RECORDER::fRestoreStartStates() {
    // Starts past the two size ints and reads in the order fPutStates writes.
    TS_RECORDED_READER start{frame.ops, 2 * sizeof(int32_t)};
    inner->fSetBlending(start.get<uint8_t>() != 0);
    inner->fSetAdditive(start.get<uint8_t>() != 0);
    inner->fSetDepthTest(start.get<uint8_t>() != 0);
    inner->fSetPointSprites(start.get<uint8_t>() != 0);
    const int32_t filter = start.get<int32_t>();
    // A negative filter in the header is not sent to the device.
    if (filter >= 0) inner->fSetTextureFilter(filter);
    inner->fBindTexture(start.get<uint32_t>());
    inner->fSetStencil(start.stencil());
    const TS_MATRIX world = start.matrix();
    const TS_MATRIX view = start.matrix();
    inner->fSetTransforms(world, view, start.matrix());
}

void TC_FRAME_RECORDER::fCheckPartialFrame(const std::vector<TS_PIXEL_AREA>& areas) {
    std::vector<uint32_t> part, whole;
    int width = 0, height = 0, wholeWidth = 0, wholeHeight = 0;
    // The partial picture is read first, before the whole replay draws over it.
    if (!inner->fReadPixels(part, width, height)) return;
    // The frame's calls start from the states it was recorded from, not from those
    // it has just left.
    fRestoreStartStates();
    // nullptr asks for the whole surface, as in the fallback in fRedraw.
    inner->fKeepFrame(nullptr);
    fReplay();
    if (!inner->fReadPixels(whole, wholeWidth, wholeHeight)) return;
    ++framesChecked;
    size_t differing = 0;
    if (width != wholeWidth || height != wholeHeight) differing = whole.size();
    else
        for (size_t i = 0; i < whole.size(); ++i) differing += (part[i] & 0xFFFFFF) != (whole[i] & 0xFFFFFF);
    if (differing > 0) {
        ++framesDiffering;
        std::string where;
        for (const TS_PIXEL_AREA& area : areas)
            where += " " + std::to_string(area.width) + " x " + std::to_string(area.height) + " at " +
                     std::to_string(area.x) + ", " + std::to_string(area.y) + ";";
        fLog("Partial redraw (" + where + " ) differs from the whole frame in " + std::to_string(differing) +
             " pixels");
    }
    // Logs at the 1st, 61st, 121st check and so on.
    if (framesChecked % 60 == 1)
        fLog("Partial redraws checked: " + std::to_string(framesChecked) + ", differing: " +
             std::to_string(framesDiffering));
}

bool TC_FRAME_RECORDER::fCoversWhole(uint32_t texture, const TS_VERTEX* vertices, int vertexCount,
                                     const uint16_t* indices, int indexCount) const {
    // Texture 0 counts as untextured. A texture counts only if its upload was seen here with every
    // alpha byte 0xFF.
    if (texture) {
        auto found = opaqueTextures.find(texture);
        if (found == opaqueTextures.end() || !found->second) return false;
    }
    // The vertices a draw does not use may be anything: only those it uses count.
    if (indices && indexCount > 0) {
        for (int i = 0; i < indexCount; ++i)
            if (indices[i] >= vertexCount || (vertices[indices[i]].color >> 24) != 0xFF) return false;
        return true;
    }
    for (int i = 0; i < vertexCount; ++i)
        if ((vertices[i].color >> 24) != 0xFF) return false;
    return true;
}

void TC_FRAME_RECORDER::fReplay() {
    // The states that decide whether a draw needs its blending, from those the
    // frame starts with.
    TS_RECORDED_READER start{frame.ops, 2 * sizeof(int32_t)};
    // Blending, additive and the bound texture start from the header and then follow OP_BLENDING,
    // OP_ADDITIVE and OP_BIND, since fCoversWhole needs them at each draw.
    bool blending = start.get<uint8_t>() != 0;
    bool additive = start.get<uint8_t>() != 0;
    // Skips the depth-test and point-sprite bytes and the filter.
    start.at += 2 + sizeof(int32_t);
    uint32_t texture = start.get<uint32_t>();
    // Blending is only dropped in the partial modes.
    const bool unblend = redraw != TE_REDRAW::WHOLE;
    TS_RECORDED_READER in{frame.ops, frame.body};
    while (in.at < frame.ops.size()) {
        switch (in.get<uint8_t>()) {
            case OP_CLEAR: {
                uint32_t color = in.get<uint32_t>();
                float depth = in.get<float>();
                inner->fClear(color, depth, in.get<int32_t>());
                break;
            }
            case OP_BLENDING:
                blending = in.get<uint8_t>() != 0;
                inner->fSetBlending(blending);
                break;
            case OP_ADDITIVE:
                additive = in.get<uint8_t>() != 0;
                inner->fSetAdditive(additive);
                break;
            case OP_DEPTH_TEST: inner->fSetDepthTest(in.get<uint8_t>() != 0); break;
            case OP_FILTER: inner->fSetTextureFilter(in.get<int32_t>()); break;
            case OP_POINT_SPRITES: inner->fSetPointSprites(in.get<uint8_t>() != 0); break;
            case OP_TRANSFORMS: {
                TS_MATRIX world = in.matrix();
                TS_MATRIX view = in.matrix();
                inner->fSetTransforms(world, view, in.matrix());
                break;
            }
            case OP_WORLD: inner->fSetWorld(in.matrix()); break;
            case OP_BIND:
                texture = in.get<uint32_t>();
                inner->fBindTexture(texture);
                break;
            case OP_DRAW: {
                auto kind = TE_PRIMITIVE(in.get<int32_t>());
                uint32_t firstVertex = in.get<uint32_t>();
                int32_t vertexCount = in.get<int32_t>();
                uint32_t firstIndex = in.get<uint32_t>();
                int32_t indexCount = in.get<int32_t>();
                int32_t primitives = in.get<int32_t>();
                // Offsets into the frame's arrays are recorded rather than pointers, so the arrays
                // may grow during recording without the draws losing their data.
                const TS_VERTEX* vertices = frame.vertices.data() + firstVertex;
                const uint16_t* indices = indexCount > 0 ? frame.indices.data() + firstIndex : nullptr;
                // Blending reads every pixel below as well: a draw that covers it
                // whole gives the same pixels without.
                const bool skipBlending = unblend && blending && !additive &&
                                          fCoversWhole(texture, vertices, vertexCount, indices, indexCount);
                // Blending goes off for this one draw and back on after it, because the stream
                // still has it on for the draws that follow.
                if (skipBlending) {
                    inner->fSetBlending(false);
                    ++drawsUnblended;
                }
                inner->fDraw(kind, vertices, vertexCount, indices, indexCount, primitives);
                if (skipBlending) inner->fSetBlending(true);
                break;
            }
            case OP_POINTS: {
                uint32_t first = in.get<uint32_t>();
                inner->fDrawPoints(frame.points.data() + first, in.get<int32_t>());
                break;
            }
            case OP_STENCIL: inner->fSetStencil(in.stencil()); break;
            case OP_CLEAR_STENCIL: inner->fClearStencil(in.get<int32_t>()); break;
            default: return;  // cannot happen: only this class writes the stream
        }
    }
}

void TC_FRAME_RECORDER::fSetBlending(bool on) {
    // states changes even outside a scene, so the next frame's header starts from what the device
    // really has.
    states.blending = on;
    if (!recording) return inner->fSetBlending(on);
    fPut(OP_BLENDING);
    fPut(uint8_t(on));
}

void TC_FRAME_RECORDER::fSetAdditive(bool on) {
    states.additive = on;
    if (!recording) return inner->fSetAdditive(on);
    fPut(OP_ADDITIVE);
    fPut(uint8_t(on));
}

void TC_FRAME_RECORDER::fSetDepthTest(bool on) {
    states.depthTest = on;
    if (!recording) return inner->fSetDepthTest(on);
    fPut(OP_DEPTH_TEST);
    fPut(uint8_t(on));
}

void TC_FRAME_RECORDER::fSetTextureFilter(int filter) {
    states.filter = filter;
    if (!recording) return inner->fSetTextureFilter(filter);
    fPut(OP_FILTER);
    fPut(int32_t(filter));
}

void TC_FRAME_RECORDER::fSetPointSprites(bool on) {
    states.pointSprites = on;
    if (!recording) return inner->fSetPointSprites(on);
    fPut(OP_POINT_SPRITES);
    fPut(uint8_t(on));
}

void TC_FRAME_RECORDER::fSetTransforms(const TS_MATRIX& world, const TS_MATRIX& view, const TS_MATRIX& projection) {
    states.world = world;
    states.view = view;
    states.projection = projection;
    if (!recording) return inner->fSetTransforms(world, view, projection);
    fPut(OP_TRANSFORMS);
    fPutMatrix(world);
    fPutMatrix(view);
    fPutMatrix(projection);
}

void TC_FRAME_RECORDER::fSetWorld(const TS_MATRIX& world) {
    states.world = world;
    if (!recording) return inner->fSetWorld(world);
    fPut(OP_WORLD);
    fPutMatrix(world);
}

bool TC_FRAME_RECORDER::fUploadTexture(uint32_t texture, int width, int height, const void* pixels, bool wordsARGB) {
    // An upload changes what an already recorded texture id shows, which the byte comparison of
    // frames cannot see, so the next frame is drawn whole.
    mustDraw = true;
    // Known once, as the pixels go by, so that drawing it never has to ask.
    bool opaque = pixels && width > 0 && height > 0;
    const auto* bytes = static_cast<const uint8_t*>(pixels);
    // 0xAARRGGBB words keep alpha in their fourth byte (little-endian), as R, G, B, A bytes do.
    static_assert(std::endian::native == std::endian::little);
    // Every fourth byte from index 3 is a pixel's alpha in either layout; the scan stops at the
    // first one below 0xFF.
    for (size_t i = 3, end = size_t(width) * size_t(height) * 4; opaque && i < end; i += 4) opaque = bytes[i] == 0xFF;
    (void)wordsARGB;
    opaqueTextures[texture] = opaque;
    return inner->fUploadTexture(texture, width, height, pixels, wordsARGB);
}

void TC_FRAME_RECORDER::fBindTexture(uint32_t texture) {
    states.texture = texture;
    if (!recording) return inner->fBindTexture(texture);
    fPut(OP_BIND);
    fPut(texture);
}

void TC_FRAME_RECORDER::fDraw(TE_PRIMITIVE kind, const TS_VERTEX* vertices, int vertexCount, const uint16_t* indices,
                              int indexCount, int primitiveCount) {
    if (!recording) return inner->fDraw(kind, vertices, vertexCount, indices, indexCount, primitiveCount);
    // With no indices the count is stored as 0, so replay and comparison treat the draw as
    // unindexed.
    if (!indices) indexCount = 0;
    fPut(OP_DRAW);
    fPut(int32_t(kind));
    // The draw records where its vertices and indices start in the frame's arrays.
    fPut(uint32_t(frame.vertices.size()));
    fPut(int32_t(vertexCount));
    fPut(uint32_t(frame.indices.size()));
    fPut(int32_t(indexCount));
    fPut(int32_t(primitiveCount));
    if (vertexCount > 0) frame.vertices.insert(frame.vertices.end(), vertices, vertices + vertexCount);
    if (indexCount > 0) frame.indices.insert(frame.indices.end(), indices, indices + indexCount);
}

void TC_FRAME_RECORDER::fDrawPoints(const TS_POINT_VERTEX* points, int count) {
    if (!recording) return inner->fDrawPoints(points, count);
    fPut(OP_POINTS);
    // Points are stored the same way, as a start in frame.points and a count.
    fPut(uint32_t(frame.points.size()));
    fPut(int32_t(count));
    if (count > 0) frame.points.insert(frame.points.end(), points, points + count);
}

void TC_FRAME_RECORDER::fSetStencil(const TS_STENCIL_STATE& s) {
    states.stencil = s;
    if (!recording) return inner->fSetStencil(s);
    fPut(OP_STENCIL);
    fPutStencil(s);
}

void TC_FRAME_RECORDER::fClearStencil(int value) {
    if (!recording) return inner->fClearStencil(value);
    fPut(OP_CLEAR_STENCIL);
    fPut(int32_t(value));
}

}  // namespace TVK
