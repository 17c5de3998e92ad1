/*
 * Builds each sprite as a four-corner quad over its texture and adjusts it through free functions:
 * frame and UV selection, size, anchor and corner colour, then drawing. `fBuild` fills
 * `ownVertices` and points the base mesh's `vertices` and `indices` at the sprite's own corners
 * and the shared `quadIndices`, so later edits to the corners show at the next draw. `fDrawWorld`
 * sets the object matrix from the transform and submits that mesh to the current render device.
 */
#include "framework/PRIMITIVES/TC_SPRITE.h"

#include "framework/PRIMITIVES/TC_RENDER.h"

namespace TVK {

// Two triangles, (0,1,2) and (0,2,3), split the quad along its top-left to bottom-right diagonal.
const uint16_t TC_SPRITE::quadIndices[6] = {0, 1, 2, 0, 2, 3};

TC_SPRITE::TC_SPRITE(TC_TEXTURE* image, TS_TRANSFORM3* placement) { fBuild(image, placement); }

TC_SPRITE::TC_SPRITE(const std::string& imageFile, TS_TRANSFORM3* placement) {
    // With no current render device the sprite is built with a null texture, which gives a 0x0
    // quad.
    TC_RENDER* render = TC_RENDER::fCurrent();
    fBuild(render ? render->fLoadTextureFromFile(imageFile) : nullptr, placement);
}

// Only a transform the sprite created itself is deleted; a passed-in placement stays with the
// caller.
TC_SPRITE::~TC_SPRITE() {
    if (ownsTransform) delete transform;
}

void TC_SPRITE::fBuild(TC_TEXTURE* image, TS_TRANSFORM3* placement) {
    texture = image;
    textureWidth = image ? image->width : 0;
    textureHeight = image ? image->height : 0;
    renderFlags = defaultFlags;
    float w = float(textureWidth), h = float(textureHeight);
    // For a 64x32 image the corners are (0,0), (64,0), (64,32) and (0,32), with UVs running 0..1.
    const float corners[4][4] = {{0, 0, 0, 0}, {w, 0, 1, 0}, {w, h, 1, 1}, {0, h, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        ownVertices[i] = TS_VERTEX{};
        ownVertices[i].x = corners[i][0];
        ownVertices[i].y = corners[i][1];
        ownVertices[i].u = corners[i][2];
        ownVertices[i].v = corners[i][3];
        ownVertices[i].color = 0xFFFFFFFF;
    }
    // The mesh points into the sprite's own storage, and copying is deleted, so that pointer stays
    // valid.
    vertices = ownVertices;
    vertexCount = 4;
    indices = quadIndices;
    indexCount = 6;
    if (placement) {
        transform = placement;
    } else {
        transform = new TS_TRANSFORM3;
        ownsTransform = true;
        // For a 64x32 image the pivot lands at (32,16).
        transform->pivot = {w * 0.5f, h * 0.5f, 0};
    }
}

void fSetUV(TC_SPRITE* sprite, float left, float top, float right, float bottom) {
    if (!sprite) return;
    TS_VERTEX* v = sprite->ownVertices;
    v[0].u = left, v[0].v = top;
    v[1].u = right, v[1].v = top;
    v[2].u = right, v[2].v = bottom;
    v[3].u = left, v[3].v = bottom;
}

void fSetFrame(TC_SPRITE* sprite, int cols, int rows, int i) {
    if (!sprite || cols <= 0 || rows <= 0) return;
    // With cols 4, rows 2 and i 5: su is 0.25, sv is 0.5, left is 0.25 and top is 0.5, so the UVs
    // span (0.25,0.5) to (0.5,1).
    float su = 1.0f / float(cols), sv = 1.0f / float(rows);
    float left = su * float(i % cols);
    float top = sv * float(i / cols);
    fSetUV(sprite, left, top, left + su, top + sv);
}

void fSetSize(TC_SPRITE* sprite, float width, float height) {
    if (!sprite) return;
    TS_VERTEX* v = sprite->ownVertices;
    float left = v[0].x, top = v[0].y;
    v[1].x = left + width;
    v[2].x = left + width;
    v[2].y = top + height;
    v[3].y = top + height;
}

void fSetAnchor(TC_SPRITE* sprite, int code, float dx, float dy) {
    if (!sprite || !sprite->transform || code < 0 || code > 8) return;
    const TS_VERTEX* v = sprite->ownVertices;
    // The size is read from the current corners, so after fSetSize an anchor follows the new size;
    // code 2 on a 64x32 quad gives pivot (64,0).
    float w = v[1].x - v[0].x, h = v[3].y - v[0].y;
    static const float anchors[9][2] = {{0.5f, 0.5f}, {0, 0}, {1, 0}, {0, 1}, {1, 1},
                                        {0.5f, 0},    {0.5f, 1}, {0, 0.5f}, {1, 0.5f}};
    sprite->transform->pivot.x = w * anchors[code][0] + dx;
    sprite->transform->pivot.y = h * anchors[code][1] + dy;
}

TS_COLOR fGetCornerColor(const TC_SPRITE* sprite, int corner) {
    if (!sprite || corner < 0 || corner > 3) return 0;
    return sprite->ownVertices[corner].color;
}

void fDrawWorld(TC_SPRITE* sprite) {
    TC_RENDER* render = TC_RENDER::fCurrent();
    if (!sprite || !render) return;
    // Without a transform no object matrix is set before submitting.
    if (sprite->transform) render->fSetObjectMatrix(fGetWorld(*sprite->transform));
    render->fSubmit(sprite->vertices, sprite->texture, sprite->renderFlags, sprite->vertexCount, sprite->indices,
                    sprite->indexCount);
}

}  // namespace TVK
