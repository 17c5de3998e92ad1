/*
 * Free functions that edit a mesh through its pointers and submit it to the current render device,
 * so an edit reaches every mesh that shares the same placement or vertices.
 */
#include "framework/PRIMITIVES/TC_MESH.h"

#include <cstdio>
#include <cstdlib>

#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/CORE/TC_LOG.h"

namespace TVK {
namespace {
// Stdout is flushed before the message goes to stderr, so earlier output comes first.
[[noreturn]] void fAssertionFailed(const char* expression, const char* file, int line) {
    std::string message =
        std::string("Assertion failed: ") + expression + ", file " + file + ", line " + std::to_string(line);
    fLog(message);
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", message.c_str());
    std::abort();
}
}  // namespace

void fSetPosition(TC_MESH* mesh, float x, float y, float z) {
    // Unlike the other setters, a null mesh stops the program here instead of being ignored.
    if (!mesh) fAssertionFailed("this", "framework\\PRIMITIVES\\TC_MESH", 69);
    if (!mesh->transform) return;
    mesh->transform->position = {x, y, z};
}

void fSetScale(TC_MESH* mesh, float x, float y, float z) {
    if (!mesh || !mesh->transform) return;
    // fSetScale(m, 2, 0, 1) gives the scale (2, 2, 1).
    mesh->transform->scale = {x, y == 0.0f ? x : y, z};
}

void fSetRotation(TC_MESH* mesh, float angle) {
    if (!mesh || !mesh->transform) return;
    mesh->transform->rotation.z = angle;
}

void fSetColor(TC_MESH* mesh, TS_COLOR color) {
    if (!mesh || !mesh->vertices) return;
    for (int i = 0; i < mesh->vertexCount; ++i) mesh->vertices[i].color = color;
}

void fDraw(TC_MESH* mesh) {
    TC_RENDER* render = TC_RENDER::fCurrent();
    if (!mesh || !render) return;
    // Without a placement, the object matrix last set on the device stays in force.
    if (mesh->transform) render->fSetObjectMatrix(*mesh->transform);
    // The vertices are copied into the batch already moved, so the mesh may change right after.
    render->fSubmit(mesh->vertices, mesh->texture, mesh->renderFlags, mesh->vertexCount, mesh->indices,
                    mesh->indexCount);
}

}  // namespace TVK
