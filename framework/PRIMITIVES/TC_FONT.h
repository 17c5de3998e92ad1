#pragma once
// Text from a bitmap font: page images with the glyphs and a BMFont XML
// description of where each glyph sits. Each glyph is one quad of the font's own
// sprite, so a text in one font and colour batches into one draw call (a text
// mixing pages takes one per change of page). The first page is given when the
// font is made; later pages (glyphs few texts use) are named in pageImages and
// asked of the resource loader only when a glyph on them is first drawn.
#include <pugixml.hpp>

#include <cstdarg>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/PRIMITIVES/TC_SPRITE.h"

namespace TVK {

struct TS_GLYPH {
    int id = 0;
    float left = 0, top = 0, right = 0, bottom = 0;  // texture coordinates on the page
    int width = 0, height = 0;                       // pixels
    int xoffset = 0, yoffset = 0;
    int page = 0;  // which page image holds it
};

class TC_FONT {
public:
    // fontElement: the description's "font" element; page: its page image (not owned).
    // capacity x 4 is the size of the text buffers.
    TC_FONT(pugi::xml_node fontElement, TC_TEXTURE* page, int capacity);
    TC_FONT(const TC_FONT&) = delete;
    TC_FONT& operator=(const TC_FONT&) = delete;

    void fSetColor(TS_COLOR color);
    // The text scale (the glyph sprite's scale).
    void fSetScale(float x, float y, float z);
    int fGlyphWidth(int id) const;
    // Whether the page has a picture for this character.
    bool fHasGlyph(int id) const { return fGlyph(id) != nullptr; }
    // One character's glyph at (x, y) under the parent placement (the widgets that
    // place every character themselves, such as text boxes, draw with this).
    void fDrawGlyphUnder(TS_TRANSFORM3* parent, int id, float x, float y);
    // Width of the first line, in scaled pixels.
    int fTextWidthW(const char16_t* text) const;
    int fLineHeight() const { return lineHeight; }
    // printf-formatted narrow text at (x, y).
    void fPrint(int x, int y, const char* format, ...);
    // Wide text formatted by fFormatW at (x, y).
    void fPrintW(int x, int y, const char16_t* format, ...);
    // Wide text at (0, 0) under the parent placement, with this alignment for this call.
    void fPrintUnder(TS_TRANSFORM3* parent, int textAlignment, const char16_t* text);
    // Draws an already formatted text (no % expansion).
    void fDrawTextW(float x, float y, const char16_t* text);
    void fDrawText(int x, int y, const char* text);

    std::unique_ptr<TC_SPRITE> glyphSprite;
    int glyphCount = 0;
    int letterSpacing = 0;
    int lineHeight = 0;
    int fixedAdvance = 0;
    std::map<int, TS_GLYPH> glyphs;
    std::vector<char> narrowBuffer;
    std::vector<char16_t> wideBuffer;
    int pageWidth = 0, pageHeight = 0;
    int alignment = 1;
    float verticalDivisor = 4.0f;
    int bufferSize = 0;
    // Page images by page number: [0] the page given at construction, later ones
    // null until a glyph on them is drawn.
    std::vector<TC_TEXTURE*> pages;
    // Resource names of the page images by page number ([0] unused).
    std::vector<std::string> pageImages;
    // The size every page has (the description's scaleW and scaleH).
    int scaleW = 0, scaleH = 0;

    // The image of that page, fetched on first use; the device's placeholder for a
    // page nobody named.
    TC_TEXTURE* fPage(int page);

    // Where later pages come from: the resource loader fills this in, since fonts
    // sit below it. Returns false when there is nobody to ask (image untouched).
    using TF_PAGE_IMAGE_SOURCE = bool (*)(const std::string& name, TC_TEXTURE*& image);
    static inline TF_PAGE_IMAGE_SOURCE pageImageSource = nullptr;

private:
    const TS_GLYPH* fGlyph(int id) const;
    void fDrawGlyph(const TS_GLYPH* glyph, int x, int y);
    int fHorizontalOffsetW(const char16_t* line) const;
    int fVerticalOffset(int lines) const;
};

// Formats into buffer (capacity units, always terminated): %% ; %[0][width][.prec][l]
// then s (wide string, right-aligned to width), d or i (int, padded with 0 or spaces),
// f (double, printf rules). Other letters drop the conversion and are copied as text.
// Returns the number of units written.
int fFormatW(char16_t* buffer, int capacity, const char16_t* format, ...);
int fFormatWV(char16_t* buffer, int capacity, const char16_t* format, va_list arguments);

}  // namespace TVK
