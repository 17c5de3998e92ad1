#include "game/shell/BORDER_IMAGES.h"

#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/PRIMITIVES/TC_SPRITE.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_RESOURCE_LOADER.h"
#include "game/shell/SHELL_STATE.h"

using namespace TVK;

void createBorderImages() {
    struct BORDER {
        const char* image;
        int anchor;  // 3 bottom-left, 1 top-left, 2 top-right
        float x, y;
    };
    // The side images are taller than the play area, so they also fill the corners.
    static const BORDER borders[4] = {
        {"splash widescreen_background_top.png", 3, 0, 0},
        {"splash widescreen_background_right.png", 1, 1024, -216},
        {"splash widescreen_background_bottom.png", 1, 0, 768},
        {"splash widescreen_background_left.png", 2, 1, -216},
    };
    for (int i = 0; i < 4; ++i) {
        // A second start-up (tests run the entry more than once) replaces the images.
        delete borderImages[i];
        TC_TEXTURE* texture = nullptr;
        if (tcRESOURCE_LOADER) texture = tcRESOURCE_LOADER->fGetImage(borders[i].image);
        else if (TC_RENDER* render = TC_RENDER::fCurrent()) texture = render->fDefaultTexture();
        borderImages[i] = new TC_SPRITE(texture);
        fSetAnchor(borderImages[i], borders[i].anchor);
        fSetPosition(borderImages[i], borders[i].x, borders[i].y);
    }
}

void releaseBorderImages() {
    for (TC_SPRITE*& image : borderImages) {
        delete image;
        image = nullptr;
    }
}

void drawBorderImages() {
    // In a window, or on a desktop of the game's own shape, they would lie wholly
    // outside the picture: drawing them there would only decode 5.6 MB of pixels.
    TC_RENDER* render = TC_RENDER::fCurrent();
    if (!render || !render->fHasBars()) return;
    for (TC_SPRITE* image : borderImages)
        if (image) fDraw(image);
}
