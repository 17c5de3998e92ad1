#include "game/shell/INTRO_SPLASH.h"

#include <algorithm>
#include <string>

#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/PRIMITIVES/TC_SPRITE.h"
#include "framework/SERVICE/TC_FILE_SYSTEM.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/CORE/TC_LOG.h"
#include "framework/SERVICE/TC_RESOURCE_LOADER.h"
#include "game/shell/SHELL_STATE.h"

using namespace TVK;

INTRO_ROUTE introToMainMenu = nullptr;

namespace {

constexpr TS_COLOR TRANSPARENT_WHITE = 0x00FFFFFF;

void fSetAlpha(TC_SPRITE* sprite, float alpha) {
    const float clamped = std::clamp(alpha, 0.0f, 255.0f);
    fSetColor(sprite, (static_cast<TS_COLOR>(clamped) << 24) | 0x00FFFFFF);
}

float fAlpha(const TC_SPRITE* sprite) { return static_cast<float>(fGetCornerColor(sprite, 0) >> 24); }

TS_VEC2 fAt(const TC_SPRITE* sprite) { return fGetPosition(*sprite->transform); }

void fPlace(TC_SPRITE* sprite, float x, float y, float scale) {
    fSetPosition(sprite, x, y);
    fSetScale(sprite, scale, scale, 1);
    fSetAnchor(sprite, 0);
}

// Road lines: from y 397 (far) to 570 (near), growing and speeding up on the way.
constexpr float LINE_X = 507, LINE_START_Y = 397, LINE_SPAN = 108, LINE_RECYCLE_Y = 570, LINE_CLEAR_Y = 415;
// Trees: from y 383 (far, by the road) up to 304 (near), leaving the window sideways.
constexpr float TREE_START_Y = 383, TREE_NEAR_Y = 304, TREE_SPAN = 79;
constexpr float MOUNTAIN_SPEED = 150, MOUNTAIN_Y = 413;

}  // namespace

TC_SPRITE* INTRO_SPLASH::fMakeSprite(const char* image, float x, float y, int anchor, float scale) {
    TC_TEXTURE* texture = nullptr;
    if (tcRESOURCE_LOADER) {
        texture = tcRESOURCE_LOADER->fGetImage(image);
        images.push_back(texture);
    } else if (TC_RENDER* render = TC_RENDER::fCurrent()) {
        texture = render->fDefaultTexture();
    }
    auto* sprite = new TC_SPRITE(texture);
    fSetColor(sprite, TRANSPARENT_WHITE);
    fSetAnchor(sprite, anchor);
    fSetPosition(sprite, x, y);
    fSetScale(sprite, scale, scale, 1);
    return sprite;
}

INTRO_SPLASH::INTRO_SPLASH() {
    loader = tcRESOURCE_LOADER;
    if (tcRESOURCE_LOADER) {
        tcRESOURCE_LOADER->fLoadPack("splash");
        tcRESOURCE_LOADER->fLoadPack("main_menu");
    }
    // A logo is shown only when its file is there; a missing one is no error.
    static const char* const logoFiles[3] = {"splash/spl1.png", "splash/spl2.png", "splash/spl3.png"};
    static const char* const logoImages[3] = {"splash spl1.png", "splash spl2.png", "splash spl3.png"};
    for (int i = 0; i < 3; ++i) {
        if (TC_FILE_SYSTEM::fExists(logoFiles[i]) != TC_FILE_SYSTEM::IS_FILE) continue;
        logos[i].reset(fMakeSprite(logoImages[i], 512, 384));
    }

    background.reset(fMakeSprite("main_menu background.png", 0, 0, 1));
    office.reset(fMakeSprite("splash office.png", 0, 0, 1));
    road.reset(fMakeSprite("splash road.png", 512, 460));
    sky.reset(fMakeSprite("splash sky.png", 512, 341));
    windowFrame.reset(fMakeSprite("splash border.png", 512, 376));
    windowMask.reset(fMakeSprite("splash mask.png", 512, 376));

    static const float lines[4][3] = {{507, 393, 0.12f}, {507, 412, 0.25f}, {507, 444, 0.5f}, {507, 501, 1.0f}};
    for (int i = 0; i < 5; ++i) {
        roadLines[i].reset(fMakeSprite("splash road_line.png", 514, 499));
        if (i < 4) fPlace(roadLines[i].get(), lines[i][0], lines[i][1], lines[i][2]);
    }

    static const float mountainsAt[4][2] = {{299, 408}, {681, 406}, {701, 406}, {312, 408}};
    for (int i = 0; i < 4; ++i)
        mountains[i].reset(fMakeSprite("splash mountain.png", mountainsAt[i][0], mountainsAt[i][1]));

    struct TREE {
        const char* image;
        float x, y, scale;
    };
    static const TREE treesAt[6] = {
        {"splash tree1.png", 478, 383, 0.05f}, {"splash tree2.png", 413, 349, 0.5f},
        {"splash tree1.png", 316, 304, 1.0f},  {"splash tree3.png", 558, 383, 0.05f},
        {"splash tree4.png", 627, 349, 0.5f},  {"splash tree3.png", 736, 304, 1.0f},
    };
    for (int i = 0; i < 6; ++i)
        trees[i].reset(fMakeSprite(treesAt[i].image, treesAt[i].x, treesAt[i].y, 0, treesAt[i].scale));

    // Back to front. The left-moving pair takes the first and third places, the
    // right-moving pair the second and fourth.
    mountainOrder = {mountains[1].get(), mountains[3].get(), mountains[0].get(), mountains[2].get()};
    elapsed = 0;
    phase = INTRO_LOGOS;
    slide = 0;
}

INTRO_SPLASH::~INTRO_SPLASH() {
    // Only the loader that handed the images out knows them.
    if (loader && loader == tcRESOURCE_LOADER)
        for (TC_TEXTURE* image : images) tcRESOURCE_LOADER->fUnscribeImage(image);
}

void INTRO_SPLASH::fUpdate() {
    // A long frame (start-up, a busy machine) counts as 0.13 s for everyone this frame.
    frameDelta = std::min(frameDelta, MAX_STEP);
    const float step = frameDelta;
    elapsed += step;

    if (phase == INTRO_OFFICE || phase == INTRO_LANDSCAPE || phase == INTRO_MENU_BACKGROUND) {
        fade += FADE_SPEED * step;
        if (fade >= 255) {
            fade = 255;
            hold -= step;
        }
        if (phase == INTRO_OFFICE) fSetAlpha(office.get(), fade);
        if (phase == INTRO_MENU_BACKGROUND) fSetAlpha(background.get(), fade);
        if (fade >= 255 && hold <= 0) {
            fade = 0;
            hold = 1;
            if (phase == INTRO_OFFICE) {
                phase = INTRO_LANDSCAPE;
                fLog("Intro: landscape");
            } else if (phase == INTRO_LANDSCAPE) {
                phase = INTRO_MENU_BACKGROUND;
                fLog("Intro: main menu");
                // The main menu is made now, behind the office; it gets nothing until
                // the slide-out has ended.
                if (introToMainMenu) introToMainMenu();
                else fLog("Intro: no way to the main menu");
            } else {
                phase = INTRO_SLIDE_OUT;
                fLog("Intro: slide-out");
            }
        }
    } else if (phase == INTRO_SLIDE_OUT) {
        fSlideOut(step);
    }

    if (phase == INTRO_LOGOS || phase == INTRO_OFFICE) return;
    fMoveRoadLines(step);
    fMoveTrees(step, 0, true);
    fMoveTrees(step, 3, false);
    fMoveMountains(step);
    if (phase == INTRO_LANDSCAPE) fFadeLandscapeIn();
}

void INTRO_SPLASH::fSkip() {
    if (!introRunning) return;
    fLog("Intro skipped");
    // The main menu is made when the landscape has faded in; before that it is made now.
    if (phase != INTRO_MENU_BACKGROUND && phase != INTRO_SLIDE_OUT) {
        if (introToMainMenu) introToMainMenu();
        else fLog("Intro: no way to the main menu");
    }
    phase = INTRO_SLIDE_OUT;
    introRunning = false;
    fLog("Intro ended");
}

void INTRO_SPLASH::fSlideOut(float step) {
    const float officeX = std::max(fAt(office.get()).x - SLIDE_SPEED * step, OFFICE_OUT_X);
    fSetPosition(office.get(), officeX, fAt(office.get()).y);
    slide = std::max(slide - SLIDE_SPEED * step, SLIDE_OUT);
    fSetPosition(road.get(), fAt(road.get()).x, 376 + slide);
    fSetPosition(windowFrame.get(), fAt(windowFrame.get()).x, 376 + slide);
    fSetPosition(sky.get(), fAt(sky.get()).x, 401 + slide);
    fSetPosition(windowMask.get(), fAt(sky.get()).x, 376 + slide);
    if (officeX <= OFFICE_OUT_X && slide <= SLIDE_OUT) {
        // From the next frame on the main menu receives updates, draws and events.
        introRunning = false;
        fLog("Intro ended");
    }
}

void INTRO_SPLASH::fMoveRoadLines(float step) {
    for (int i = 0; i < 4; ++i) {
        TC_SPRITE* line = roadLines[i].get();
        TS_VEC2 at = fAt(line);
        if (at.y > LINE_RECYCLE_Y) {
            // A line starts again only when the last one to start has moved on, so the
            // markings keep their gaps.
            bool anyFar = false;
            for (int j = 0; j < 4; ++j) anyFar = anyFar || fAt(roadLines[j].get()).y < LINE_CLEAR_Y;
            if (anyFar) {
                fSetAlpha(line, 0);
                continue;
            }
            at = {LINE_X, LINE_START_Y};
        }
        const float t = (at.y - LINE_START_Y) / LINE_SPAN;
        fSetAlpha(line, t <= 0.05f ? 255 * t / 0.05f : 255);
        at.y += slide + (320 * t + 40) * step;
        fPlace(line, LINE_X, at.y, 0.86f * t + 0.14f);
    }
}

void INTRO_SPLASH::fMoveTrees(float step, int first, bool toTheLeft) {
    auto passed = [&](float x) { return toTheLeft ? x < 150 : x > 880; };
    auto stillNear = [&](float x) { return toTheLeft ? x > 450 : x < 600; };
    const float restartX = toTheLeft ? leftTreeRestartX : rightTreeRestartX;
    for (int i = first; i < first + 3; ++i) {
        TC_SPRITE* tree = trees[i].get();
        TS_VEC2 at = fAt(tree);
        if (passed(at.x)) {
            bool anyNear = false;
            for (int j = first; j < first + 3; ++j) anyNear = anyNear || stillNear(fAt(trees[j].get()).x);
            if (anyNear) {
                fSetAlpha(tree, 0);
                continue;
            }
            at = {restartX, TREE_START_Y};
        }
        const float t = std::min(1.0f, 1 - (at.y - TREE_NEAR_Y) / TREE_SPAN);
        fSetAlpha(tree, t < 0.05f ? 255 * t / 0.05f : 255);
        at.y += slide - (160 * t + 20) * step;
        const float dx = (460 * t + 10) * step;
        at.x += toTheLeft ? -dx : dx;
        fPlace(tree, at.x, at.y, 0.95f * t + 0.05f);
    }
}

void INTRO_SPLASH::fMoveMountains(float step) {
    // A mountain that has left on one side comes back on the other, behind the one
    // that is still crossing.
    // It takes the place (first or second), and the mountain there moves back to
    // the place the returning one had (third or fourth).
    auto bringToFront = [&](TC_SPRITE* mountain, int place) {
        auto at = std::find(mountainOrder.begin(), mountainOrder.end(), mountain);
        if (at != mountainOrder.end()) std::swap(*at, mountainOrder[place]);
    };
    for (int i = 0; i < 4; ++i) {
        TC_SPRITE* mountain = mountains[i].get();
        const bool toTheLeft = i < 2;
        const float x = fAt(mountain).x + (toTheLeft ? -MOUNTAIN_SPEED : MOUNTAIN_SPEED) * step;
        fSetPosition(mountain, x, MOUNTAIN_Y + slide);
        if (toTheLeft && x <= -96) {
            fSetPosition(mountain, 681, MOUNTAIN_Y);
            bringToFront(mountain, 0);
        } else if (!toTheLeft && x >= 1089) {
            fSetPosition(mountain, 312, MOUNTAIN_Y);
            bringToFront(mountain, 1);
        }
    }
}

void INTRO_SPLASH::fFadeLandscapeIn() {
    for (auto& mountain : mountains) fSetAlpha(mountain.get(), fade);
    fSetAlpha(road.get(), fade);
    fSetAlpha(sky.get(), fade);
    fSetAlpha(windowFrame.get(), fade);
    for (auto& tree : trees)
        if (fade < fAlpha(tree.get())) fSetAlpha(tree.get(), fade);
    for (int i = 0; i < 4; ++i)
        if (fade < fAlpha(roadLines[i].get())) fSetAlpha(roadLines[i].get(), fade);
}

void INTRO_SPLASH::fDraw() {
    TVK::fDraw(background.get());
    TVK::fDraw(office.get());
    fDrawWindowView();
    TVK::fDraw(windowFrame.get());
    if (phase == INTRO_LOGOS) fDrawLogos();
}

void INTRO_SPLASH::fDrawWindowView() {
    TC_RENDER* render = TC_RENDER::fCurrent();
    if (!render) return;
    // The mask writes 2 into the stencil under its whole quad and draws nothing;
    // the view is then drawn only where the stencil holds more than 1, inside the
    // window. The counter lets masks nest; the intro's is the only one.
    render->fFlush();
    TS_STENCIL_STATE stencil;
    stencil.enabled = true;
    if (stencilCounter == 0) render->fClearStencil(0);
    ++stencilCounter;
    stencil.reference = stencilCounter;
    stencil.compare = TE_COMPARE::NEVER;
    stencil.passOp = TE_STENCIL_OP::KEEP;
    stencil.reference = 2;
    stencil.failOp = TE_STENCIL_OP::REPLACE;
    render->fSetStencil(stencil);
    TVK::fDraw(windowMask.get());

    render->fFlush();
    stencil.reference = 1;
    stencil.compare = TE_COMPARE::LESS;
    stencil.failOp = TE_STENCIL_OP::REPLACE;
    render->fSetStencil(stencil);
    TVK::fDraw(sky.get());
    for (TC_SPRITE* mountain : mountainOrder) TVK::fDraw(mountain);
    TVK::fDraw(road.get());
    for (int i = 0; i < 4; ++i) TVK::fDraw(roadLines[i].get());
    for (auto& tree : trees) TVK::fDraw(tree.get());

    render->fFlush();
    const uint8_t wasCounter = stencilCounter--;
    if (wasCounter == 1) {
        render->fSetStencil(TS_STENCIL_STATE{});
    } else {
        stencil.reference = stencilCounter - 2;
        render->fSetStencil(stencil);
    }
}

void INTRO_SPLASH::fDrawLogos() {
    if (elapsed > LOGO_SECONDS) {
        fade = 0;
        hold = 1;
        phase = INTRO_OFFICE;
        fLog("Intro: office");
        return;
    }
    int32_t firstThere = -1;
    for (int i = 0; i < 3 && firstThere < 0; ++i)
        if (logos[i]) firstThere = i;
    if (firstThere < 0) {
        elapsed = LOGO_SECONDS;
        return;
    }
    // Three windows of c over the eight seconds; each fades in over its first 0.1
    // of c and out over its last 0.1.
    const float c = elapsed * 0.125f;
    if (c <= 0) return;
    static const float windowStart[3] = {0.0f, 0.33f, 0.66f};
    static const float windowEnd[3] = {0.33f, 0.66f, 1.0f};
    const int window = c <= 0.33f ? 0 : (c <= 0.66f ? 1 : 2);
    int32_t shown = window;
    if (window == 0) {
        shown = firstThere;
    } else if (!logos[window] || window == firstThere) {
        // A missing logo's window is skipped; so is one whose logo already had the
        // first window.
        elapsed += LOGO_SKIP;
        return;
    }
    float alpha = 1.0f;
    if (c - windowStart[window] < 0.1f) alpha = (c - windowStart[window]) / 0.1f;
    else if (c > windowEnd[window] - 0.1f) alpha = (windowEnd[window] - c) / 0.1f;
    fSetAlpha(logos[shown].get(), 255 * alpha);
    TVK::fDraw(logos[shown].get());
}
