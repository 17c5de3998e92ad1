#include "framework/PRIMITIVES/TC_FRAME_DIFF.h"

#include <algorithm>
#include <cmath>

namespace TVK {
namespace {

// A rectangle in surface pixels, as floats while it grows.
struct BOX {
    float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
    bool fEmpty() const { return right < left; }
    void fAdd(const BOX& other) {
        left = std::min(left, other.left);
        top = std::min(top, other.top);
        right = std::max(right, other.right);
        bottom = std::max(bottom, other.bottom);
    }
    float fArea() const { return fEmpty() ? 0.0f : (right - left) * (bottom - top); }
};

struct DRAW_CALL {
    int32_t kind = 0, vertexCount = 0, indexCount = 0, primitives = 0;
    const TS_VERTEX* vertices = nullptr;
    const uint16_t* indices = nullptr;
    int fPerPrimitive() const {
        switch (TE_PRIMITIVE(kind)) {
            case TE_PRIMITIVE::LINES: return 2;
            case TE_PRIMITIVE::TRIANGLES: return 3;
            default: return 1;
        }
    }
    // Vertex j of primitive i, or none when the call's data does not hold it.
    const TS_VERTEX* fVertex(int i, int j) const {
        const int at = i * fPerPrimitive() + j;
        if (indices) {
            if (at >= indexCount || indices[at] >= vertexCount) return nullptr;
            return vertices + indices[at];
        }
        return at < vertexCount ? vertices + at : nullptr;
    }
};

DRAW_CALL fReadDraw(TS_RECORDED_READER& in, const TS_RECORDED_FRAME& frame) {
    DRAW_CALL call;
    call.kind = in.get<int32_t>();
    const uint32_t firstVertex = in.get<uint32_t>();
    call.vertexCount = in.get<int32_t>();
    const uint32_t firstIndex = in.get<uint32_t>();
    call.indexCount = in.get<int32_t>();
    call.primitives = in.get<int32_t>();
    call.vertices = frame.vertices.data() + firstVertex;
    call.indices = call.indexCount > 0 ? frame.indices.data() + firstIndex : nullptr;
    return call;
}

// Where the transform places the vertices on the surface; false when one of them
// lies at or behind the eye (its place is no rectangle).
struct PLACER {
    TS_MATRIX toClip;
    float width, height;
    bool fAdd(BOX& box, const TS_VERTEX& vertex) const {
        const TS_VEC3 p{vertex.x, vertex.y, vertex.z};
        const float w = toClip.fTransformW(p);
        if (!(w > 1e-6f)) return false;
        const TS_VEC3 clip = toClip.fTransformPoint(p);
        const float x = (clip.x / w + 1.0f) * 0.5f * width;
        const float y = (1.0f - clip.y / w) * 0.5f * height;
        if (!std::isfinite(x) || !std::isfinite(y)) return false;
        box.fAdd({x, y, x, y});
        return true;
    }
};

// Adds a box to the few kept while the frames are compared: into one it overlaps
// or nearly touches, or beside them while they are few, or else into the one it
// grows least. A frame of text changes thousands of glyphs: the work per box
// stays that of a handful.
constexpr size_t KEPT_WHILE_COMPARING = 8;
constexpr float NEAR_PIXELS = 8.0f;

bool fTouching(const BOX& a, const BOX& b) {
    return a.left <= b.right + NEAR_PIXELS && b.left <= a.right + NEAR_PIXELS && a.top <= b.bottom + NEAR_PIXELS &&
           b.top <= a.bottom + NEAR_PIXELS;
}

void fAddBox(std::vector<BOX>& boxes, const BOX& box) {
    for (BOX& kept : boxes)
        if (fTouching(kept, box)) {
            kept.fAdd(box);
            return;
        }
    if (boxes.size() < KEPT_WHILE_COMPARING) {
        boxes.push_back(box);
        return;
    }
    size_t best = 0;
    float bestGrowth = 1e30f;
    for (size_t i = 0; i < boxes.size(); ++i) {
        BOX joined = boxes[i];
        joined.fAdd(box);
        const float growth = joined.fArea() - boxes[i].fArea();
        if (growth < bestGrowth) {
            bestGrowth = growth;
            best = i;
        }
    }
    boxes[best].fAdd(box);
}

// The boxes of the primitives that differ between the two calls: a primitive
// that stands as it was changes no pixel but those a changed one covered before
// or covers now, and those are in the boxes. False when a place cannot be told.
bool fChangedPrimitives(const DRAW_CALL& old, const DRAW_CALL& now, const PLACER& placer, std::vector<BOX>& boxes) {
    const int per = now.fPerPrimitive();
    const int count = std::max(old.primitives, now.primitives);
    BOX pending;
    for (int i = 0; i < count; ++i) {
        bool same = i < old.primitives && i < now.primitives;
        for (int j = 0; j < per && same; ++j) {
            const TS_VERTEX* a = old.fVertex(i, j);
            const TS_VERTEX* b = now.fVertex(i, j);
            same = a && b && std::memcmp(a, b, sizeof(TS_VERTEX)) == 0;
        }
        if (same) continue;
        for (const DRAW_CALL* call : {&old, &now}) {
            if (i >= call->primitives) continue;
            BOX box;
            for (int j = 0; j < per; ++j) {
                const TS_VERTEX* vertex = call->fVertex(i, j);
                if (vertex && !placer.fAdd(box, *vertex)) return false;
            }
            if (box.fEmpty()) continue;
            // The two triangles of a quad go into one box.
            BOX joined = pending;
            joined.fAdd(box);
            if (!pending.fEmpty() && joined.fArea() > pending.fArea() + box.fArea()) {
                fAddBox(boxes, pending);
                pending = box;
            } else {
                pending = joined;
            }
        }
    }
    if (!pending.fEmpty()) fAddBox(boxes, pending);
    return true;
}

// Joins the boxes into at most `most` rectangles, each time the two whose joined
// rectangle adds the least area; boxes that overlap or nearly touch always join.
void fJoin(std::vector<BOX>& boxes, size_t most) {
    while (boxes.size() > 1) {
        size_t bestA = 0, bestB = 1;
        float bestCost = 1e30f;
        for (size_t a = 0; a < boxes.size(); ++a)
            for (size_t b = a + 1; b < boxes.size(); ++b) {
                BOX joined = boxes[a];
                joined.fAdd(boxes[b]);
                const float cost = joined.fArea() - boxes[a].fArea() - boxes[b].fArea();
                if (cost < bestCost) {
                    bestCost = cost;
                    bestA = a;
                    bestB = b;
                }
            }
        const BOX& a = boxes[bestA];
        const BOX& b = boxes[bestB];
        if (boxes.size() <= most && !fTouching(a, b)) break;
        boxes[bestA].fAdd(boxes[bestB]);
        boxes.erase(boxes.begin() + std::ptrdiff_t(bestB));
    }
}

}  // namespace

bool fChangedAreas(const TS_RECORDED_FRAME& before, const TS_RECORDED_FRAME& after, std::vector<TS_PIXEL_AREA>& areas) {
    areas.clear();
    // The same size and starting states, byte for byte.
    if (before.body != after.body || before.ops.size() < before.body || after.ops.size() < after.body ||
        std::memcmp(before.ops.data(), after.ops.data(), before.body) != 0)
        return false;
    TS_RECORDED_READER header{after.ops, 0};
    const int32_t width = header.get<int32_t>();
    const int32_t height = header.get<int32_t>();
    if (width <= 0 || height <= 0) return false;
    // Four flags, the filter, the texture and the stencil state precede the matrices.
    header.at += 4 + 4 + 4 + fRecordedArgumentBytes(OP_STENCIL);
    TS_MATRIX world = header.matrix();
    TS_MATRIX view = header.matrix();
    TS_MATRIX projection = header.matrix();
    PLACER placer{world * view * projection, float(width), float(height)};

    std::vector<BOX> boxes;
    TS_RECORDED_READER a{before.ops, before.body}, b{after.ops, after.body};
    while (a.at < before.ops.size() && b.at < after.ops.size()) {
        const uint8_t op = a.get<uint8_t>();
        if (b.get<uint8_t>() != op) return false;
        const size_t bytes = fRecordedArgumentBytes(op);
        if (bytes == 0 || a.at + bytes > before.ops.size() || b.at + bytes > after.ops.size()) return false;
        if (op == OP_DRAW) {
            const DRAW_CALL old = fReadDraw(a, before), now = fReadDraw(b, after);
            if (old.kind != now.kind) return false;
            if (!fChangedPrimitives(old, now, placer, boxes)) return false;
            continue;
        }
        if (op == OP_POINTS) {
            const uint32_t firstA = a.get<uint32_t>(), firstB = b.get<uint32_t>();
            const int32_t countA = a.get<int32_t>(), countB = b.get<int32_t>();
            if (countA != countB || (countA > 0 && std::memcmp(before.points.data() + firstA,
                                                               after.points.data() + firstB,
                                                               size_t(countA) * sizeof(TS_POINT_VERTEX)) != 0))
                return false;
            continue;
        }
        if (std::memcmp(before.ops.data() + a.at, after.ops.data() + b.at, bytes) != 0) return false;
        a.at += bytes;
        if (op == OP_TRANSFORMS) {
            world = b.matrix();
            view = b.matrix();
            projection = b.matrix();
            placer.toClip = world * view * projection;
        } else if (op == OP_WORLD) {
            world = b.matrix();
            placer.toClip = world * view * projection;
        } else {
            b.at += bytes;
        }
    }
    if (a.at != before.ops.size() || b.at != after.ops.size()) return false;
    fJoin(boxes, MOST_CHANGED_AREAS);
    for (const BOX& box : boxes) {
        // Two pixels more on each side: a line's width, and the rounding of edges
        // that fall between pixel centres.
        auto clamped = [](float value, int32_t limit) { return std::clamp(value, -4.0f, float(limit) + 4.0f); };
        const int left = std::max(0, int(std::floor(clamped(box.left, width))) - 2);
        const int top = std::max(0, int(std::floor(clamped(box.top, height))) - 2);
        const int right = std::min(width, int(std::ceil(clamped(box.right, width))) + 2);
        const int bottom = std::min(height, int(std::ceil(clamped(box.bottom, height))) + 2);
        if (right > left && bottom > top) areas.push_back({left, top, right - left, bottom - top});
    }
    return true;
}

}  // namespace TVK
