#pragma once
// One recorded frame as the frame recorder keeps it: a stream of operation codes
// and their arguments, with the bulk data (vertices, indices, points) in arrays of
// their own. The stream starts with the surface size and the states the frame
// starts from; the calls follow from `body` on.
#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/PLATFORM/TC_RENDER_BACKEND.h"

namespace TVK {

enum TE_RECORDED_OP : uint8_t {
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

// Bytes of arguments that follow each operation code in the stream; 0 for a code
// that is none of them.
constexpr size_t fRecordedArgumentBytes(uint8_t op) {
    switch (op) {
        case OP_CLEAR: return 12;
        case OP_BLENDING:
        case OP_ADDITIVE:
        case OP_DEPTH_TEST:
        case OP_POINT_SPRITES: return 1;
        case OP_FILTER:
        case OP_BIND:
        case OP_CLEAR_STENCIL: return 4;
        case OP_TRANSFORMS: return 3 * sizeof(TS_MATRIX::m);
        case OP_WORLD: return sizeof(TS_MATRIX::m);
        case OP_DRAW: return 24;
        case OP_POINTS: return 8;
        case OP_STENCIL: return 29;
        default: return 0;
    }
}

struct TS_RECORDED_FRAME {
    std::vector<uint8_t> ops;
    std::vector<TS_VERTEX> vertices;
    std::vector<uint16_t> indices;
    std::vector<TS_POINT_VERTEX> points;
    size_t body = 0;  // where the calls begin, after the size and states they start from
    void fClear() {
        ops.clear();
        vertices.clear();
        indices.clear();
        points.clear();
        body = 0;
    }
    bool operator==(const TS_RECORDED_FRAME& other) const;
};

// Reads the values the recorder wrote, in the same order.
struct TS_RECORDED_READER {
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

}  // namespace TVK
