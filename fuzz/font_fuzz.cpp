// A font description as a damaged or hostile file may hold it: loaded the way the
// shared fonts load it (through the parser, then the font), measured and drawn in
// every alignment, wide and narrow, into the recording render device.
#include <memory>

#include <pugixml.hpp>

#include "framework/PLATFORM/TC_PLATFORM.h"
#include "framework/PLATFORM/TC_PLATFORM_HEADLESS.h"
#include "framework/PRIMITIVES/TC_FONT.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "fuzz/FUZZ_SUPPORT.h"
#include "fuzz/FUZZ_TARGET.h"

using namespace TVK;

namespace {
struct RENDERING {
    TC_PLATFORM_HEADLESS platform;
    TC_RENDER render;
    TC_TEXTURE* page = nullptr;
    RENDERING() {
        fSetPlatform(&platform);
        render.fInit(nullptr, 0.1f, 0);
        page = render.fCreateTexture(256, 128);
    }
};
}  // namespace

FUZZ_TARGET(font)(const uint8_t* data, size_t size) {
    fuzzQuietLog();
    static RENDERING rendering;
    pugi::xml_document document;
    // As the resource loader parses a description: the bytes as they are.
    document.load_buffer(data, size);
    TC_FONT font(document.child("font"), rendering.page, 600);
    for (int spacing : {0, -2, 3}) {
        font.letterSpacing = spacing;
        FUZZ_CHECK(font.fTextWidthW(u"") == 0);
        (void)font.fTextWidthW(u"Pinvale 300\u00e9|x");
        rendering.render.fBeginFrame();
        for (int alignment = 0; alignment <= 8; ++alignment) {
            font.alignment = alignment;
            font.fPrintW(512, 384, u"%s %05d|%.2f\nline two", u"Ann", 42, 0.5);
            font.fPrint(100, 100, "%s %d\nnarrow", "Bob", -7);
            font.fDrawTextW(0, 0, u"\n\n");
        }
        rendering.render.fEndFrame();
    }
    return 0;
}
