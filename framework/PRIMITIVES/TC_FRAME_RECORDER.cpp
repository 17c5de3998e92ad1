#include "framework/PRIMITIVES/TC_FRAME_RECORDER.h"

#include <cstring>

namespace TVK {
namespace {
enum OP : uint8_t {
    OP_CLEAR = 1,
    OP_BLENDING,
    OP_ADDITIVE,
    OP_DEPTH_TEST,
    OP_FILTER,
    OP_POINT_SPRITES,
    OP_TRANSFORMS,
    OP_WORLD,
    OP_BIND,
    OP_DRAW,
    OP_POINTS,
    OP_STENCIL,
    OP_CLEAR_STENCIL,
};

template <class T>
bool fSameArray(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Reads the values fPut wrote, in the same order.
struct READER {
    const std::vector<uint8_t>& ops;
    size_t at;
    template <class T>
    T get() {
        T value;
        std::memcpy(&value, ops.data() + at, sizeof(T));
        at += sizeof(T);
        return value;
    }
    TS_MATRIX matrix() {
        TS_MATRIX m;
        std::memcpy(&m.m[0][0], ops.data() + at, sizeof(m.m));
        at += sizeof(m.m);
        return m;
    }
    TS_STENCIL_STATE stencil() {
        TS_STENCIL_STATE s;
        s.enabled = get<uint8_t>() != 0;
        s.compare = TE_COMPARE(get<int32_t>());
        s.reference = get<int32_t>();
        s.mask = get<uint32_t>();
        s.writeMask = get<uint32_t>();
        s.failOp = TE_STENCIL_OP(get<int32_t>());
        s.depthFailOp = TE_STENCIL_OP(get<int32_t>());
        s.passOp = TE_STENCIL_OP(get<int32_t>());
        return s;
    }
};
}  // namespace

void TC_FRAME_RECORDER::TS_FRAME::fClear() {
    ops.clear();
    vertices.clear();
    indices.clear();
    points.clear();
    body = 0;
}

bool TC_FRAME_RECORDER::TS_FRAME::operator==(const TS_FRAME& other) const {
    // Byte for byte: floats compare by their bits, which is what reaches the backend.
    return fSameArray(ops, other.ops) && fSameArray(vertices, other.vertices) && fSameArray(indices, other.indices) &&
           fSameArray(points, other.points);
}

TC_FRAME_RECORDER::TC_FRAME_RECORDER(std::unique_ptr<TC_RENDER_BACKEND> innerBackend)
    : inner(std::move(innerBackend)) {}

template <class T>
void TC_FRAME_RECORDER::fPut(const T& value) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    frame.ops.insert(frame.ops.end(), bytes, bytes + sizeof(T));
}

void TC_FRAME_RECORDER::fPutMatrix(const TS_MATRIX& matrix) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&matrix.m[0][0]);
    frame.ops.insert(frame.ops.end(), bytes, bytes + sizeof(matrix.m));
}

void TC_FRAME_RECORDER::fPutStencil(const TS_STENCIL_STATE& s) {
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
    mustDraw = true;
    return inner->fCreateDevice();
}

void TC_FRAME_RECORDER::fSetOutputSize(int width, int height) {
    mustDraw = true;
    inner->fSetOutputSize(width, height);
}

void TC_FRAME_RECORDER::fBeginScene() {
    frame.fClear();
    fPutStates();
    frame.body = frame.ops.size();
    recording = true;
}

void TC_FRAME_RECORDER::fClear(uint32_t color, float depth, int stencil) {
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
    if (!mustDraw && frame == presented) {
        ++framesSkipped;
        return;
    }
    fReplay();
    inner->fPresent();
    mustDraw = false;
    std::swap(frame, presented);
    ++framesDrawn;
}

void TC_FRAME_RECORDER::fReplay() {
    inner->fBeginScene();
    READER in{frame.ops, frame.body};
    while (in.at < frame.ops.size()) {
        switch (in.get<OP>()) {
            case OP_CLEAR: {
                uint32_t color = in.get<uint32_t>();
                float depth = in.get<float>();
                inner->fClear(color, depth, in.get<int32_t>());
                break;
            }
            case OP_BLENDING: inner->fSetBlending(in.get<uint8_t>() != 0); break;
            case OP_ADDITIVE: inner->fSetAdditive(in.get<uint8_t>() != 0); break;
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
            case OP_BIND: inner->fBindTexture(in.get<uint32_t>()); break;
            case OP_DRAW: {
                auto kind = TE_PRIMITIVE(in.get<int32_t>());
                uint32_t firstVertex = in.get<uint32_t>();
                int32_t vertexCount = in.get<int32_t>();
                uint32_t firstIndex = in.get<uint32_t>();
                int32_t indexCount = in.get<int32_t>();
                int32_t primitives = in.get<int32_t>();
                inner->fDraw(kind, frame.vertices.data() + firstVertex, vertexCount,
                             indexCount > 0 ? frame.indices.data() + firstIndex : nullptr, indexCount, primitives);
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
    mustDraw = true;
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
    if (!indices) indexCount = 0;
    fPut(OP_DRAW);
    fPut(int32_t(kind));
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
