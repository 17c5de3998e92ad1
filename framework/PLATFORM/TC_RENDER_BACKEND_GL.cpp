/*
 * Implements the render backend on OpenGL's fixed-function pipeline, drawing into an SDL window's
 * GL context. fCreateDevice must run first: it makes the context current, sets the fixed state the
 * setters assume, and looks up the framebuffer-object calls. In each frame, fBeginScene matches
 * the viewport to the drawable. fKeepFrame may then ask for the frame to be kept, or for only some
 * areas to be redrawn. The draw calls point GL's client arrays at caller memory, and fPresent
 * copies what was drawn into an off-screen kept picture before swapping. When framebuffer objects
 * are missing or unusable, framebufferCalls is reset and fKeepFrame returns false, so every frame
 * is drawn whole.
 */
#include "framework/PLATFORM/TC_RENDER_BACKEND_GL.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <cstddef>
#include <cstring>

#include "framework/CORE/TC_LOG.h"

namespace TVK {
namespace {

// Values outside the listed cases fall through to the trailing return.
GLenum fGlCompare(TE_COMPARE compare) {
    switch (compare) {
        case TE_COMPARE::NEVER: return GL_NEVER;
        case TE_COMPARE::LESS: return GL_LESS;
        case TE_COMPARE::EQUAL: return GL_EQUAL;
        case TE_COMPARE::LESS_EQUAL: return GL_LEQUAL;
        case TE_COMPARE::GREATER: return GL_GREATER;
        case TE_COMPARE::NOT_EQUAL: return GL_NOTEQUAL;
        case TE_COMPARE::GREATER_EQUAL: return GL_GEQUAL;
        case TE_COMPARE::ALWAYS: return GL_ALWAYS;
    }
    return GL_ALWAYS;
}

// The saturating ops map to GL_INCR/GL_DECR, which clamp at 0 and the stencil maximum; the plain
// ones map to the _WRAP variants, which wrap around.
GLenum fGlStencilOp(TE_STENCIL_OP op) {
    switch (op) {
        case TE_STENCIL_OP::KEEP: return GL_KEEP;
        case TE_STENCIL_OP::ZERO: return GL_ZERO;
        case TE_STENCIL_OP::REPLACE: return GL_REPLACE;
        case TE_STENCIL_OP::INCREMENT_SATURATE: return GL_INCR;
        case TE_STENCIL_OP::DECREMENT_SATURATE: return GL_DECR;
        case TE_STENCIL_OP::INVERT: return GL_INVERT;
        case TE_STENCIL_OP::INCREMENT: return GL_INCR_WRAP;
        case TE_STENCIL_OP::DECREMENT: return GL_DECR_WRAP;
    }
    return GL_KEEP;
}

}  // namespace

// Framebuffer objects are not part of OpenGL 2.1: their calls are looked up.
struct TC_RENDER_BACKEND_GL::TS_FRAMEBUFFER_CALLS {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;

    // Returns true only when the extension is reported and all ten entry points resolve; on false
    // the caller discards the whole struct, so no call is ever made through a null pointer.
    bool fLoad() {
        if (!SDL_GL_ExtensionSupported("GL_ARB_framebuffer_object")) return false;
        auto get = [](const char* name) { return SDL_GL_GetProcAddress(name); };
        genFramebuffers = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(get("glGenFramebuffers"));
        deleteFramebuffers = reinterpret_cast<PFNGLDELETEFRAMEBUFFERSPROC>(get("glDeleteFramebuffers"));
        bindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(get("glBindFramebuffer"));
        genRenderbuffers = reinterpret_cast<PFNGLGENRENDERBUFFERSPROC>(get("glGenRenderbuffers"));
        deleteRenderbuffers = reinterpret_cast<PFNGLDELETERENDERBUFFERSPROC>(get("glDeleteRenderbuffers"));
        bindRenderbuffer = reinterpret_cast<PFNGLBINDRENDERBUFFERPROC>(get("glBindRenderbuffer"));
        renderbufferStorage = reinterpret_cast<PFNGLRENDERBUFFERSTORAGEPROC>(get("glRenderbufferStorage"));
        framebufferRenderbuffer =
            reinterpret_cast<PFNGLFRAMEBUFFERRENDERBUFFERPROC>(get("glFramebufferRenderbuffer"));
        checkFramebufferStatus = reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(get("glCheckFramebufferStatus"));
        blitFramebuffer = reinterpret_cast<PFNGLBLITFRAMEBUFFERPROC>(get("glBlitFramebuffer"));
        return genFramebuffers && deleteFramebuffers && bindFramebuffer && genRenderbuffers && deleteRenderbuffers &&
               bindRenderbuffer && renderbufferStorage && framebufferRenderbuffer && checkFramebufferStatus &&
               blitFramebuffer;
    }
};

// context stays null until fCreateDevice succeeds; the GL-touching methods that check it return
// early or report failure until then.
TC_RENDER_BACKEND_GL::TC_RENDER_BACKEND_GL(SDL_Window* window, std::function<TS_POINT()> clientSize)
    : window(window), clientSize(std::move(clientSize)) {}

TC_RENDER_BACKEND_GL::~TC_RENDER_BACKEND_GL() {
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
}

// Returns true when a kept framebuffer exists at the current viewport size, making it when needed.
// viewport is set by fBeginScene, which must therefore come first in a frame. Example: the window
// goes from 800x600 to 1024x768, so the old pair is deleted, keptValid drops and a new 1024x768
// RGBA8 colour buffer is made.
bool TC_RENDER_BACKEND_GL::fEnsureKeptPicture() {
    if (!framebufferCalls) return false;
    auto& gl = *framebufferCalls;
    if (keptFramebuffer && keptSize == viewport) return true;
    // Made anew for a new size: what it held is gone.
    keptValid = false;
    if (keptFramebuffer) {
        GLuint name = keptFramebuffer, color = keptColor;
        gl.deleteFramebuffers(1, &name);
        gl.deleteRenderbuffers(1, &color);
        keptFramebuffer = keptColor = 0;
    }
    // A zero-sized viewport (before the first fBeginScene, or a collapsed window) cannot back a
    // renderbuffer. This returns false without resetting framebufferCalls, so later frames try
    // again.
    if (viewport.x <= 0 || viewport.y <= 0) return false;
    GLuint framebuffer = 0, color = 0;
    gl.genFramebuffers(1, &framebuffer);
    gl.genRenderbuffers(1, &color);
    // The renderbuffer binding is put back to 0 so no later call changes this storage by accident.
    gl.bindRenderbuffer(GL_RENDERBUFFER, color);
    gl.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, viewport.x, viewport.y);
    gl.bindRenderbuffer(GL_RENDERBUFFER, 0);
    gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    const bool complete = gl.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Drawing goes back to the window's own framebuffer, the default target for everything else.
    gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        // Drawn whole from now on.
        fLog("The off-screen picture cannot be made; every frame is drawn whole");
        gl.deleteFramebuffers(1, &framebuffer);
        gl.deleteRenderbuffers(1, &color);
        // With framebufferCalls gone, every later fEnsureKeptPicture returns false at once, so the
        // fallback lasts for this backend's lifetime.
        framebufferCalls.reset();
        return false;
    }
    keptFramebuffer = framebuffer;
    keptColor = color;
    keptSize = viewport;
    return true;
}

// Uses the same rectangle on both sides, so nothing is scaled and GL_NEAREST copies pixels
// exactly. It is reached only after fEnsureKeptPicture has succeeded, which guarantees
// framebufferCalls and keptFramebuffer exist.
void TC_RENDER_BACKEND_GL::fCopyPicture(bool toKept, const TS_PIXEL_AREA* area) {
    auto& gl = *framebufferCalls;
    int left = 0, bottom = 0, right = keptSize.x, top = keptSize.y;
    if (area) {
        left = area->x;
        right = area->x + area->width;
        // Rows count from the bottom in GL.
        bottom = keptSize.y - area->y - area->height;
        top = keptSize.y - area->y;
    }
    // Blits honour the scissor test, so a scissor box left by fKeepFrame would clip the copy.
    glDisable(GL_SCISSOR_TEST);
    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, toKept ? 0 : keptFramebuffer);
    gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, toKept ? keptFramebuffer : 0);
    gl.blitFramebuffer(left, bottom, right, top, left, bottom, right, top, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Binding GL_FRAMEBUFFER resets both the read and draw bindings to the window.
    gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Called with null for a whole kept frame, or once per area to redraw. Redrawing areas needs
// keptValid, meaning the kept picture holds the last presented frame. On false, drawingKept is
// cleared so fPresent copies nothing.
bool TC_RENDER_BACKEND_GL::fKeepFrame(const TS_PIXEL_AREA* area) {
    if (!fEnsureKeptPicture()) {
        drawingKept = false;
        return false;
    }
    if (area && !keptValid) {
        drawingKept = false;
        return false;
    }
    // Everything is drawn in the window's own buffer, as a whole frame is: the
    // rasterizer places the edges of a picture drawn off-screen (upside down to
    // the window's rows) differently by a pixel here and there. The kept picture
    // is only copied in before and out after.
    if (!area) {
        // A whole frame needs no scissor box and no area list; fPresent copies the entire back
        // buffer into the kept picture.
        glDisable(GL_SCISSOR_TEST);
        keptAreas.clear();
        wholeToKeep = true;
        drawingKept = true;
        return true;
    }
    // Only the first area of a frame restores the whole kept picture into the back buffer, which
    // is undefined after the swap. Later areas of the same frame find drawingKept set and skip the
    // copy.
    if (!drawingKept) {
        fCopyPicture(false, nullptr);
        keptAreas.clear();
        wholeToKeep = false;
        drawingKept = true;
    }
    // Each area is recorded so fPresent copies exactly these rectangles back.
    keptAreas.push_back(*area);
    // The scissor box counts rows from the bottom.
    glEnable(GL_SCISSOR_TEST);
    // Example: viewport.y 600, area y 100, height 50 give a scissor bottom of 450.
    glScissor(area->x, viewport.y - area->y - area->height, area->width, area->height);
    return true;
}

// A second call returns the existing context. The context is made current before any GL call,
// since GL calls act on the current context. Missing framebuffer objects only disable kept
// pictures; they do not make creation fail.
bool TC_RENDER_BACKEND_GL::fCreateDevice() {
    if (context) return true;
    if (!window) return false;
    context = SDL_GL_CreateContext(window);
    if (!context) {
        fLog(std::string("SDL_GL_CreateContext: ") + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context));
    // Presenting waits for one vertical blank where the display has one; where it
    // has none (Xvfb) the main loop's own pacing holds the rate.
    SDL_GL_SetSwapInterval(1);
    pointParameterfv = reinterpret_cast<void (*)(unsigned int, const float*)>(SDL_GL_GetProcAddress("glPointParameterfv"));
    framebufferCalls = std::make_unique<TS_FRAMEBUFFER_CALLS>();
    if (!framebufferCalls->fLoad()) {
        fLog("OpenGL has no framebuffer objects; every frame is drawn whole");
        framebufferCalls.reset();
    }

    // The fixed state the setters rely on: blending is on with source-alpha over, the depth test
    // is off until fSetDepthTest, and LEQUAL lets equal depths pass.
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // MODULATE multiplies the texture colour by the vertex colour.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // All three client arrays stay enabled throughout; fDraw only sets pointers, and fDrawPoints
    // switches texture coordinates off and back on.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    return true;
}

// clientSize wins only when both its sides are positive; otherwise SDL's drawable size is used,
// and with no window the result is 0 x 0.
TS_POINT TC_RENDER_BACKEND_GL::fOutputSize() {
    if (clientSize) {
        TS_POINT size = clientSize();
        if (size.x > 0 && size.y > 0) return size;
    }
    int width = 0, height = 0;
    if (window) SDL_GL_GetDrawableSize(window, &width, &height);
    return {width, height};
}

void TC_RENDER_BACKEND_GL::fBeginScene() {
    // The drawable follows the window (mode switches settle asynchronously under a
    // window manager), so the viewport is taken from it at every frame.
    TS_POINT size = fOutputSize();
    if (size != viewport) {
        // Making the context current again has the driver pick up the new size of
        // its buffers now rather than after the next swap.
        SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context));
        viewport = size;
        glViewport(0, 0, size.x, size.y);
    }
}

// Colour bytes become 0..1 floats; for example, 255 gives 1.0 and 128 gives about 0.502. glClear
// honours the stencil write mask, so a mask left by fSetStencil is saved, forced to 0xFF for the
// clear, then restored so fSetStencil's state survives.
void TC_RENDER_BACKEND_GL::fClear(uint32_t color, float depth, int stencil) {
    TS_COLOR_BYTES c = fColorBytes(color);
    glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    glClearDepth(depth);
    glClearStencil(stencil);
    GLint stencilWriteMask = 0xFF;
    glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilWriteMask);
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glStencilMask(GLuint(stencilWriteMask));
}

// Reads the current read buffer at the output size. BGRA with 8_8_8_8_REV packs each pixel into
// one 0xAARRGGBB word.
void TC_RENDER_BACKEND_GL::fReadBack(std::vector<uint32_t>& out, int& width, int& height) {
    TS_POINT size = fOutputSize();
    width = size.x;
    height = size.y;
    std::vector<uint32_t> bottomUp(size_t(width) * size_t(height));
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, bottomUp.data());
    out.resize(bottomUp.size());
    // GL hands the bottom row first; the engine's images are top row first.
    for (int row = 0; row < height; ++row)
        std::memcpy(&out[size_t(row) * width], &bottomUp[size_t(height - 1 - row) * width], size_t(width) * 4);
}

// The copy into the kept picture and the capture both happen before the swap, after which the back
// buffer is undefined.
void TC_RENDER_BACKEND_GL::fPresent() {
    if (drawingKept) {
        // What was drawn is kept for the next frame.
        if (wholeToKeep) fCopyPicture(true, nullptr);
        else
            for (const TS_PIXEL_AREA& area : keptAreas) fCopyPicture(true, &area);
        keptAreas.clear();
        drawingKept = false;
        keptValid = true;
    } else {
        // The screen now shows what the kept picture does not.
        keptValid = false;
    }
    if (captureFrames) {
        int width = 0, height = 0;
        glReadBuffer(GL_BACK);
        fReadBack(captured, width, height);
        capturedSize = {width, height};
    }
    SDL_GL_SwapWindow(window);
}

// Returns false only without a context. A captured frame is returned only once one exists and no
// kept frame is being drawn; otherwise the live back buffer is read.
bool TC_RENDER_BACKEND_GL::fReadPixels(std::vector<uint32_t>& out, int& width, int& height) {
    if (!context) return false;
    if (captureFrames && capturedSize.x > 0 && !drawingKept) {
        out = captured;
        width = capturedSize.x;
        height = capturedSize.y;
        return true;
    }
    glReadBuffer(GL_BACK);
    fReadBack(out, width, height);
    return true;
}

void TC_RENDER_BACKEND_GL::fSetBlending(bool on) { on ? glEnable(GL_BLEND) : glDisable(GL_BLEND); }

// Additive gives destination + source*alpha; otherwise it is the usual over blend.
void TC_RENDER_BACKEND_GL::fSetAdditive(bool on) {
    glBlendFunc(GL_SRC_ALPHA, on ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

void TC_RENDER_BACKEND_GL::fSetDepthTest(bool on) { on ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST); }

// textureFilters lets repeated binds skip the glTexParameteri calls. Filters of 2 or more give
// linear sampling and lower values give nearest; for example, the default 3 gives GL_LINEAR. With
// no texture bound, nothing is applied.
void TC_RENDER_BACKEND_GL::fApplyFilterToBound() {
    if (!boundTexture) return;
    int& applied = textureFilters[boundTexture];
    if (applied == filter) return;
    applied = filter;
    // GL keeps filters per texture object, where the original device kept them per
    // stage: the stage's filter is carried onto whatever texture is bound.
    GLint mode = filter >= 2 ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
}

void TC_RENDER_BACKEND_GL::fSetTextureFilter(int value) {
    filter = value;
    fApplyFilterToBound();
}

// COORD_REPLACE spreads texture coordinates across each point, so a texture covers the whole
// sprite.
void TC_RENDER_BACKEND_GL::fSetPointSprites(bool on) {
    if (on) {
        glEnable(GL_POINT_SPRITE);
        glTexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, GL_TRUE);
    } else {
        glDisable(GL_POINT_SPRITE);
    }
}

void TC_RENDER_BACKEND_GL::fLoadModelView() {
    // With row vectors, world then view gives the model-view product, loaded as it stands.
    TS_MATRIX modelView = world * view;
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(&modelView.m[0][0]);
}

void TC_RENDER_BACKEND_GL::fSetTransforms(const TS_MATRIX& w, const TS_MATRIX& v, const TS_MATRIX& p) {
    world = w;
    view = v;
    // Row-vector matrices have GL's column-major memory layout as they stand; only
    // the depth range moves from [0, w] to GL's [-w, w].
    TS_MATRIX projection = p;
    // Example: the third column becomes 2z - w, so depth 0 maps to -w and depth w stays w.
    for (int row = 0; row < 4; ++row) projection.m[row][2] = 2.0f * p.m[row][2] - p.m[row][3];
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(&projection.m[0][0]);
    fLoadModelView();
}

// Only the model-view changes; the projection loaded by fSetTransforms stays.
void TC_RENDER_BACKEND_GL::fSetWorld(const TS_MATRIX& w) {
    world = w;
    fLoadModelView();
}

// Returns 0 without a context or when GL reports no positive size.
int TC_RENDER_BACKEND_GL::fMaxTextureSize() {
    if (!context) return 0;
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    return side > 0 ? int(side) : 0;
}

// Returns a GL texture name with uninitialised storage, or 0 on failure. The previous binding is
// restored so the caller's boundTexture still matches GL.
uint32_t TC_RENDER_BACKEND_GL::fCreateTexture(int width, int height) {
    if (!context || width <= 0 || height <= 0) return 0;
    GLuint name = 0;
    glGenTextures(1, &name);
    if (!name) return 0;
    glBindTexture(GL_TEXTURE_2D, name);
    // GL's default minifying filter uses mipmaps; with only level 0 allowed, the texture is
    // complete without them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);  // one level, as created
    // Sprites map each image exactly once; a smoothed edge must not blend in the
    // opposite edge's texels, as repeating would (a faint line along the top of an
    // image whose bottom row is opaque, once the picture is scaled).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    // -1 matches no filter value, so the first bind always applies the current filter.
    textureFilters[name] = -1;
    glBindTexture(GL_TEXTURE_2D, boundTexture);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &name);
        textureFilters.erase(name);
        return 0;
    }
    return name;
}

// Replaces level 0 from its corner, so width and height must fit within the created size. Without
// wordsARGB, the bytes are read in R, G, B, A order. The caller's binding is restored afterwards.
bool TC_RENDER_BACKEND_GL::fUploadTexture(uint32_t texture, int width, int height, const void* pixels,
                                          bool wordsARGB) {
    if (!texture || !pixels) return false;
    glBindTexture(GL_TEXTURE_2D, texture);
    // 0xAARRGGBB words are bytes B, G, R, A in memory.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, wordsARGB ? GL_BGRA : GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, boundTexture);
    return glGetError() == GL_NO_ERROR;
}

// boundTexture mirrors GL's binding for create, upload and the filter tracking. Texturing is on
// only while a texture is bound, so untextured draws use vertex colour alone.
void TC_RENDER_BACKEND_GL::fBindTexture(uint32_t texture) {
    boundTexture = texture;
    if (texture) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
        fApplyFilterToBound();
    } else {
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_TEXTURE_2D);
    }
}

void TC_RENDER_BACKEND_GL::fDeleteTexture(uint32_t texture) {
    if (!texture || !context) return;
    GLuint name = texture;
    glDeleteTextures(1, &name);
    textureFilters.erase(texture);
    // GL unbinds a deleted texture; what is bound here must say the same.
    if (boundTexture == texture) fBindTexture(0);
}

// Draws primitiveCount times the vertices per primitive; for example, 10 triangles read 30
// vertices or 16-bit indices. Unknown kinds draw nothing. The array pointers are used only within
// this call.
void TC_RENDER_BACKEND_GL::fDraw(TE_PRIMITIVE kind, const TS_VERTEX* vertices, int vertexCount,
                                 const uint16_t* indices, int indexCount, int primitiveCount) {
    GLenum mode;
    int perPrimitive;
    switch (kind) {
        case TE_PRIMITIVE::POINTS:
        case TE_PRIMITIVE::POINT_SPRITES: mode = GL_POINTS; perPrimitive = 1; break;
        case TE_PRIMITIVE::LINES: mode = GL_LINES; perPrimitive = 2; break;
        case TE_PRIMITIVE::TRIANGLES: mode = GL_TRIANGLES; perPrimitive = 3; break;
        default: return;
    }
    const auto* base = reinterpret_cast<const char*>(vertices);
    glVertexPointer(3, GL_FLOAT, sizeof(TS_VERTEX), base + offsetof(TS_VERTEX, x));
    // A colour size of GL_BGRA reads the four colour bytes in B, G, R, A order.
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, sizeof(TS_VERTEX), base + offsetof(TS_VERTEX, color));
    glTexCoordPointer(2, GL_FLOAT, sizeof(TS_VERTEX), base + offsetof(TS_VERTEX, u));
    if (indices && indexCount > 0)
        glDrawElements(mode, primitiveCount * perPrimitive, GL_UNSIGNED_SHORT, indices);
    else
        glDrawArrays(mode, 0, primitiveCount * perPrimitive);
}

// No texture-coordinate pointer is set for points, so that array is off for these draws and turned
// back on for fDraw.
void TC_RENDER_BACKEND_GL::fDrawPoints(const TS_POINT_VERTEX* points, int count) {
    const auto* base = reinterpret_cast<const char*>(points);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(TS_POINT_VERTEX), base + offsetof(TS_POINT_VERTEX, x));
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, sizeof(TS_POINT_VERTEX), base + offsetof(TS_POINT_VERTEX, color));
    // The fixed pipeline has one point size per draw: runs of equal size go together.
    int start = 0;
    while (start < count) {
        int end = start + 1;
        while (end < count && points[end].size == points[start].size) ++end;
        // Sizes below 1 are drawn at 1.
        glPointSize(points[start].size > 1.0f ? points[start].size : 1.0f);
        glDrawArrays(GL_POINTS, start, end - start);
        start = end;
    }
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

// Disabling leaves the function, ops and mask as they were; the write mask set here is the one
// fClear and fClearStencil save and restore.
void TC_RENDER_BACKEND_GL::fSetStencil(const TS_STENCIL_STATE& state) {
    if (!state.enabled) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(fGlCompare(state.compare), state.reference, state.mask);
    glStencilOp(fGlStencilOp(state.failOp), fGlStencilOp(state.depthFailOp), fGlStencilOp(state.passOp));
    glStencilMask(state.writeMask);
}

// The write mask is forced to 0xFF so every stencil bit is cleared, then put back.
void TC_RENDER_BACKEND_GL::fClearStencil(int value) {
    glClearStencil(value);
    GLint stencilWriteMask = 0xFF;
    glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilWriteMask);
    glStencilMask(0xFF);
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilMask(GLuint(stencilWriteMask));
}

}  // namespace TVK
