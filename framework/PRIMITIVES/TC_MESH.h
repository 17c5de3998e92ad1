#pragma once
// A run of vertices with indices, a texture, a state word and a placement, handed
// to the render device's batch when drawn. The mesh owns none of them.
#include <cstdint>

#include "framework/PLATFORM/TC_RENDER_BACKEND.h"
#include "framework/CORE/TS_TRANSFORM3.h"

namespace TVK {

struct TC_TEXTURE;

class TC_MESH {
public:
    virtual ~TC_MESH() = default;

    TS_VERTEX* vertices = nullptr;
    int vertexCount = 0;
    const uint16_t* indices = nullptr;  // a triangle list
    int indexCount = 0;
    TC_TEXTURE* texture = nullptr;
    uint16_t renderFlags = 0;  // the render device's state word
    TS_TRANSFORM3* transform = nullptr;
};

// Sets the placement's position. A null mesh is a programming error: it stops the
// program with an assertion message.
void fSetPosition(TC_MESH* mesh, float x, float y, float z = 0);
// y = 0 means y = x.
void fSetScale(TC_MESH* mesh, float x, float y, float z);
void fSetRotation(TC_MESH* mesh, float angle);
// The colour of every vertex (tint and fade; alpha 0xFF is opaque).
void fSetColor(TC_MESH* mesh, TS_COLOR color);
// Places by the mesh's own placement (not composed with its parents) and submits.
void fDraw(TC_MESH* mesh);

}  // namespace TVK
