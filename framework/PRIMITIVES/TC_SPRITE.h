#pragma once
// One textured quad with frame selection and anchors: everything the game shows is
// built from these. Corners in order: top-left, top-right, bottom-right, bottom-left.
#include <memory>
#include <string>

#include "framework/PRIMITIVES/TC_MESH.h"

namespace TVK {

class TC_SPRITE : public TC_MESH {
public:
    // Without a transform the sprite makes and owns one, pivoted on the image's
    // centre, so it is placed by its centre. A given transform is used as it is.
    explicit TC_SPRITE(TC_TEXTURE* texture, TS_TRANSFORM3* transform = nullptr);
    // The image is loaded through the current render device (its placeholder when
    // the file cannot be read).
    explicit TC_SPRITE(const std::string& imageFile, TS_TRANSFORM3* transform = nullptr);
    ~TC_SPRITE() override;
    TC_SPRITE(const TC_SPRITE&) = delete;
    TC_SPRITE& operator=(const TC_SPRITE&) = delete;

    int textureWidth = 0, textureHeight = 0;
    TS_VERTEX ownVertices[4];
    bool ownsTransform = false;

    // Render flags of a new sprite: blending with filter 3, texturing, triangles,
    // placed through the world matrix.
    static constexpr uint16_t defaultFlags = 0x2432;
    // Shared by every sprite: two triangles over the four corners.
    static const uint16_t quadIndices[6];

private:
    void fBuild(TC_TEXTURE* texture, TS_TRANSFORM3* transform);
};

void fSetUV(TC_SPRITE* sprite, float left, float top, float right, float bottom);
// Shows cell i of a grid of cols x rows cells; the quad keeps its size.
void fSetFrame(TC_SPRITE* sprite, int cols, int rows, int i);
// Keeps the top-left corner and moves the others.
void fSetSize(TC_SPRITE* sprite, float width, float height);
// Anchor codes: 0 centre, 1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right,
// 5 top centre, 6 bottom centre, 7 left centre, 8 right centre; others change nothing.
void fSetAnchor(TC_SPRITE* sprite, int code, float dx = 0, float dy = 0);
TS_COLOR fGetCornerColor(const TC_SPRITE* sprite, int corner);
// Places by the placement composed with its parents, then submits.
void fDrawWorld(TC_SPRITE* sprite);

}  // namespace TVK
