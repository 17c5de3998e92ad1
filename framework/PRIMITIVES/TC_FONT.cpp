/*
 * Builds a bitmap font from a BMFont XML description and draws text as one quad per glyph through
 * one shared sprite. The constructor reads the glyph table into glyphs, keyed by character code,
 * with texture coordinates worked out against the page size. Drawing looks each character up
 * there, fetches its page through fPage (later pages load on first use) and moves the shared
 * sprite to the glyph's place before each draw. Alignment, scale, colour and parent placement are
 * state held on the font and its sprite, so fPrintUnder and fDrawGlyphUnder set them for one call
 * and put them back. fFormatW and fFormatWV are a small printf for char16_t text, used by fPrintW.
 */
#include "framework/PRIMITIVES/TC_FONT.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "framework/PRIMITIVES/TC_DRAW_TRACE.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/CORE/TC_LOG.h"

namespace TVK {

namespace {
// No page or glyph is larger than this; bigger numbers in a description would
// overflow the width and drawing arithmetic, so they are clamped with a log line.
constexpr int FONT_SIZE_LIMIT = 8192;
// BMFont numbers pages from 0; no font of ours comes near this.
constexpr int MAX_PAGES = 16;

// Reads the attribute as long long so values beyond int are caught rather than wrapped; a missing
// attribute reads as 0. Values in [low, high] pass through, and others become the nearer bound,
// logged with the raw text: width="9000" with high 8192 gives 8192.
int readBounded(pugi::xml_node node, const char* name, int low, int high) {
    long long value = node.attribute(name).as_llong(0);
    if (value >= low && value <= high) return int(value);
    int clamped = value < low ? low : high;
    fLog(std::string("font description: ") + node.name() + " " + name + " " + node.attribute(name).value() +
         " is outside " + std::to_string(low) + "-" + std::to_string(high) + "; " + std::to_string(clamped) + " used");
    return clamped;
}
}  // namespace

TC_FONT::TC_FONT(pugi::xml_node fontElement, TC_TEXTURE* page, int capacity) {
    // The buffers hold four units per unit of capacity, and at least four: capacity 64 gives
    // 256-unit buffers, while zero or negative capacity gives 4, with which fPrint draws nothing.
    bufferSize = capacity > 0 ? capacity * 4 : 4;
    narrowBuffer.assign(size_t(bufferSize), 0);
    wideBuffer.assign(size_t(bufferSize), 0);
    verticalDivisor = 4.0f;

    lineHeight = readBounded(fontElement.child("common"), "lineHeight", 0, FONT_SIZE_LIMIT);
    letterSpacing = 0;
    glyphSprite = std::make_unique<TC_SPRITE>(page);
    // The given page's size is page 0's size; a null page gives 0 by 0, which leaves every page-0
    // glyph without texture coordinates.
    pageWidth = page ? page->width : 0;
    pageHeight = page ? page->height : 0;
    pages.assign(1, page);
    // Later pages are not loaded yet; their glyphs are placed by the size all pages share.
    pugi::xml_node common = fontElement.child("common");
    // Left at 0 when the attribute is absent, and later pages then fall back to the first page's
    // size.
    scaleW = common.attribute("scaleW") ? readBounded(common, "scaleW", 0, FONT_SIZE_LIMIT) : 0;
    scaleH = common.attribute("scaleH") ? readBounded(common, "scaleH", 0, FONT_SIZE_LIMIT) : 0;
    // The page file name is part of the description but the caller supplies the page.
    (void)fontElement.child("pages").first_child().attribute("file");

    glyphs.clear();
    glyphCount = 0;
    pugi::xml_node chars = fontElement.child("chars");
    // Starts at the first child, whatever its name, then walks the following char siblings.
    for (pugi::xml_node node = chars.first_child(); node; node = node.next_sibling("char")) {
        TS_GLYPH glyph;
        glyph.id = node.attribute("id").as_int(0);
        int x = readBounded(node, "x", 0, FONT_SIZE_LIMIT), y = readBounded(node, "y", 0, FONT_SIZE_LIMIT);
        glyph.width = readBounded(node, "width", 0, FONT_SIZE_LIMIT);
        glyph.height = readBounded(node, "height", 0, FONT_SIZE_LIMIT);
        glyph.xoffset = readBounded(node, "xoffset", -FONT_SIZE_LIMIT, FONT_SIZE_LIMIT);
        glyph.yoffset = readBounded(node, "yoffset", -FONT_SIZE_LIMIT, FONT_SIZE_LIMIT);
        glyph.page = node.attribute("page") ? readBounded(node, "page", 0, MAX_PAGES - 1) : 0;
        // Texture coordinates are pixel positions divided by the page size: x 64 and width 32 on a
        // 256-pixel page give left 0.25 and right 0.375.
        const int width = glyph.page == 0 || scaleW <= 0 ? pageWidth : scaleW;
        const int height = glyph.page == 0 || scaleH <= 0 ? pageHeight : scaleH;
        // A page of no size would divide by zero: such a glyph has no picture to show.
        if (width > 0 && height > 0) {
            glyph.left = float(x) / float(width);
            glyph.top = float(y) / float(height);
            glyph.right = float(x + glyph.width) / float(width);
            glyph.bottom = float(y + glyph.height) / float(height);
        }
        // A repeated id replaces the earlier glyph but is still counted, so glyphCount counts char
        // elements read, not distinct ids.
        glyphs[glyph.id] = glyph;
        ++glyphCount;
    }
    if (glyphCount != chars.attribute("count").as_int(0))
        fLog(std::string(" Count chars ") + std::to_string(glyphCount) + " not concide with chars count");
    // With no glyphs the sprite keeps its construction size, and fDrawText and fDrawTextW return
    // at once.
    if (glyphs.empty()) {
        fLog("error loading font");
        return;
    }
    // std::map orders by id, so this is the lowest-id glyph; its size and centre become the
    // sprite's default size and pivot, the centre by integer halving (width 15 gives 7).
    const TS_GLYPH& smallest = glyphs.begin()->second;
    glyphSprite->textureWidth = smallest.width;
    glyphSprite->textureHeight = smallest.height;
    glyphSprite->transform->pivot = {float(smallest.width / 2), float(smallest.height / 2), 0};
    fixedAdvance = 20;
    alignment = 1;
}

TC_TEXTURE* TC_FONT::fPage(int page) {
    // Page 0 and negative numbers give the page from construction, or null if pages is empty.
    if (page <= 0) return pages.empty() ? nullptr : pages[0];
    // Growing with nulls marks the pages not asked for yet.
    if (page >= int(pages.size())) pages.resize(size_t(page) + 1, nullptr);
    if (!pages[size_t(page)]) {
        const std::string name = page < int(pageImages.size()) ? pageImages[size_t(page)] : std::string();
        // An empty name, no installed source, or a false return from the source all count as
        // failure.
        if (name.empty() || !pageImageSource || !pageImageSource(name, pages[size_t(page)])) {
            fLog("font page " + std::to_string(page) + " has no image");
            // The device's default texture stands in so the glyph still draws; with no current
            // render the slot stays null, and the next call for this page asks and logs again.
            if (TC_RENDER* render = TC_RENDER::fCurrent()) pages[size_t(page)] = render->fDefaultTexture();
        }
    }
    return pages[size_t(page)];
}

void TC_FONT::fSetColor(TS_COLOR color) { TVK::fSetColor(glyphSprite.get(), color); }

void TC_FONT::fSetScale(float x, float y, float z) { TVK::fSetScale(glyphSprite.get(), x, y, z); }

const TS_GLYPH* TC_FONT::fGlyph(int id) const {
    auto found = glyphs.find(id);
    return found == glyphs.end() ? nullptr : &found->second;
}

int TC_FONT::fGlyphWidth(int id) const {
    const TS_GLYPH* glyph = fGlyph(id);
    return glyph ? glyph->width : 0;
}

int TC_FONT::fTextWidthW(const char16_t* text) const {
    if (!text) return 0;
    float scaleX = glyphSprite->transform->scale.x;
    int w = 0;
    // Stops at the end or the first line feed (10). Each step truncates to int: two 10-pixel
    // glyphs at scale 1.25 give 12, then 24. Missing or zero-width glyphs add nothing, not even
    // letterSpacing.
    for (const char16_t* c = text; *c && *c != 10; ++c) {
        const TS_GLYPH* glyph = fGlyph(*c);
        if (glyph && glyph->width > 0) w = int(float(w) + float(glyph->width + letterSpacing) * scaleX);
    }
    return w;
}

int TC_FONT::fHorizontalOffsetW(const char16_t* line) const {
    switch (alignment) {
        // Alignments 0, 5 and 6 centre the line on x; 2, 4 and 8 end it at x; any other starts it
        // at x. A 120-pixel line centred gives -60.
        case 0: case 5: case 6: return -(fTextWidthW(line) / 2);
        case 2: case 4: case 8: return -fTextWidthW(line);
        default: return 0;
    }
}

int TC_FONT::fVerticalOffset(int lines) const {
    // Alignments 0, 7 and 8 raise the block by its height over verticalDivisor: 3 lines of 32 with
    // divisor 4 give -24.
    if (alignment == 0 || alignment == 7 || alignment == 8)
        return -int(float(lines * lineHeight) / verticalDivisor);
    return 0;
}

void TC_FONT::fDrawGlyph(const TS_GLYPH* glyph, int x, int y) {
    if (!glyph) return;
    TC_SPRITE* sprite = glyphSprite.get();
    float scaleY = sprite->transform->scale.y;
    sprite->transform->position.x = float(x);
    // x is used as given; only yoffset moves the glyph, scaled by the sprite's y scale so it
    // follows fSetScale.
    sprite->transform->position.y = float(y) + float(glyph->yoffset) * scaleY;
    // Looked up for each glyph, so a text spanning pages switches texture, and a later page is
    // loaded at its first drawn glyph.
    sprite->texture = fPage(glyph->page);
    fSetUV(sprite, glyph->left, glyph->top, glyph->right, glyph->bottom);
    fSetSize(sprite, float(glyph->width), float(glyph->height));
    fDrawWorld(sprite);
}

void TC_FONT::fDrawGlyphUnder(TS_TRANSFORM3* parent, int id, float x, float y) {
    // The old parent is put back afterwards so other draws of this font keep their placement.
    TS_TRANSFORM3* savedParent = glyphSprite->transform->parent;
    glyphSprite->transform->parent = parent;
    fDrawGlyph(fGlyph(id), int(x), int(y));
    glyphSprite->transform->parent = savedParent;
}

void TC_FONT::fDrawTextW(float x, float y, const char16_t* text) {
    if (!text || glyphs.empty()) return;
    // Read once, so the begin, line and end calls all reach the same listener.
    TC_DRAW_TRACE* trace = tcDRAW_TRACE;
    if (trace) trace->fOnTextBegin(*this, text);
    // Lines are counted before drawing because vertical alignment needs the height of the whole
    // block.
    int lines = 1;
    for (const char16_t* c = text; *c; ++c)
        if (*c == 10) ++lines;
    int v = fVerticalOffset(lines);
    int h = fHorizontalOffsetW(text);
    float scaleX = glyphSprite->transform->scale.x;
    float pen = 0;
    int line = 0;
    for (const char16_t* c = text; *c; ++c) {
        if (*c == 10) {
            ++line;
            pen = 0;
            // Each line is aligned by its own width, measured from the character after the line
            // feed.
            h = fHorizontalOffsetW(c + 1);
            if (trace) trace->fOnTextLine();
            continue;
        }
        const TS_GLYPH* glyph = fGlyph(*c);
        // Lines step by unscaled lineHeight while the pen advances by scaled width; an unknown
        // character draws nothing and does not advance.
        fDrawGlyph(glyph, int(x + float(h) + pen), int(y) + v + line * lineHeight);
        if (glyph && glyph->width != 0) pen += float(glyph->width + letterSpacing) * scaleX;
    }
    if (trace) trace->fOnTextEnd();
}

void TC_FONT::fDrawText(int x, int y, const char* text) {
    if (!text || glyphs.empty()) return;
    TC_DRAW_TRACE* trace = tcDRAW_TRACE;
    if (trace) {
        // Narrow texts name their glyphs by byte value.
        std::u16string wide;
        // Each byte becomes the char16_t of the same value, matching the glyph lookup in the
        // drawing loop below.
        for (const char* c = text; *c; ++c) wide.push_back(char16_t(static_cast<unsigned char>(*c)));
        trace->fOnTextBegin(*this, wide.c_str());
    }
    int lines = 1;
    for (const char* c = text; *c; ++c)
        if (*c == 10) ++lines;
    int v = fVerticalOffset(lines);
    auto lineOffset = [&](const char* line) {
        // Only alignments 0 and 8 centre here, measured in unscaled widths; any other starts the
        // line at x.
        if (alignment != 0 && alignment != 8) return 0;
        int w = 0;
        for (const char* c = line; *c && *c != 10; ++c) w += letterSpacing + fGlyphWidth(static_cast<unsigned char>(*c));
        return -int(float(w) * 0.5f);
    };
    int offset = lineOffset(text);
    int pen = 0, line = 0;
    for (const char* c = text; *c; ++c) {
        if (*c == 10) {
            ++line;
            pen = 0;
            offset = lineOffset(c + 1);
            if (trace) trace->fOnTextLine();
            continue;
        }
        const TS_GLYPH* glyph = fGlyph(static_cast<unsigned char>(*c));
        fDrawGlyph(glyph, x + offset + pen, y + v + line * lineHeight);
        // The narrow pen is unscaled and advances by letterSpacing even for a missing glyph.
        pen += letterSpacing + (glyph ? glyph->width : 0);
    }
    if (trace) trace->fOnTextEnd();
}

void TC_FONT::fPrint(int x, int y, const char* format, ...) {
    // vsnprintf is given bufferSize - 4, so at most bufferSize - 5 characters plus the terminator
    // are written, and longer output is cut.
    if (!format || bufferSize <= 4) return;
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(narrowBuffer.data(), size_t(bufferSize - 4), format, arguments);
    va_end(arguments);
    fDrawText(x, y, narrowBuffer.data());
}

void TC_FONT::fPrintW(int x, int y, const char16_t* format, ...) {
    if (!format) return;
    va_list arguments;
    va_start(arguments, format);
    // fFormatWV gets the whole buffer and always terminates it.
    fFormatWV(wideBuffer.data(), bufferSize, format, arguments);
    va_end(arguments);
    fDrawTextW(float(x), float(y), wideBuffer.data());
}

void TC_FONT::fPrintUnder(TS_TRANSFORM3* parent, int textAlignment, const char16_t* text) {
    // Alignment and parent are saved first and restored after, so the font is as it was when the
    // call returns.
    int savedAlignment = alignment;
    TS_TRANSFORM3* savedParent = glyphSprite->transform->parent;
    alignment = textAlignment;
    glyphSprite->transform->parent = parent;
    fDrawTextW(0, 0, text);
    glyphSprite->transform->parent = savedParent;
    alignment = savedAlignment;
}

int fFormatW(char16_t* buffer, int capacity, const char16_t* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    int written = fFormatWV(buffer, capacity, format, arguments);
    va_end(arguments);
    return written;
}

int fFormatWV(char16_t* buffer, int capacity, const char16_t* format, va_list arguments) {
    // Nothing is written, not even a terminator, when the buffer is null or capacity is not
    // positive.
    if (!buffer || capacity <= 0) return 0;
    int out = 0;
    auto put = [&](char16_t c) {
        // One unit is kept for the terminator; output past it is dropped, and the outer loop stops
        // once the buffer is full.
        if (out < capacity - 1) buffer[out++] = c;
    };
    auto putNarrow = [&](const char* text) {
        for (; *text; ++text) put(char16_t(static_cast<unsigned char>(*text)));
    };
    const char16_t* c = format ? format : u"";
    while (*c && out < capacity - 1) {
        if (*c != u'%') {
            put(*c++);
            continue;
        }
        if (c[1] == u'%') {
            put(u'%');
            c += 2;
            continue;
        }
        const char16_t* p = c + 1;
        bool zero = false;
        int width = 0, precision = -1;
        // A leading 0 asks for zero padding; the digits after it are the width.
        if (*p == u'0') {
            zero = true;
            ++p;
        }
        while (*p >= u'0' && *p <= u'9') width = width * 10 + int(*p++ - u'0');
        if (*p == u'.') {
            ++p;
            precision = 0;
            while (*p >= u'0' && *p <= u'9') precision = precision * 10 + int(*p++ - u'0');
        }
        // An l length is skipped, and d and i always fetch an int argument.
        if (*p == u'l') ++p;
        switch (*p) {
            case u's': {
                // Null prints as empty, and the width right-aligns with spaces; a precision is
                // parsed but not applied to strings.
                const char16_t* text = va_arg(arguments, const char16_t*);
                if (!text) text = u"";
                int length = 0;
                while (text[length]) ++length;
                for (int i = length; i < width; ++i) put(u' ');
                for (int i = 0; i < length; ++i) put(text[i]);
                c = p + 1;
                break;
            }
            case u'd':
            case u'i': {
                // Widened to long long before negating, so the most negative int still has a
                // magnitude.
                long long value = va_arg(arguments, int);
                bool negative = value < 0;
                unsigned long long magnitude = negative ? (unsigned long long)(-value) : (unsigned long long)value;
                char digits[24];
                int count = 0;
                do {
                    digits[count++] = char('0' + magnitude % 10);
                    magnitude /= 10;
                } while (magnitude);
                int length = count + (negative ? 1 : 0);
                // Zero padding goes after the sign and spaces go before it: -42 at width 5 gives
                // -0042 with the 0 flag, and two spaces then -42 without.
                if (zero) {
                    if (negative) put(u'-');
                    for (int i = length; i < width; ++i) put(u'0');
                } else {
                    for (int i = length; i < width; ++i) put(u' ');
                    if (negative) put(u'-');
                }
                while (count) put(char16_t(digits[--count]));
                c = p + 1;
                break;
            }
            case u'f': {
                // The C library does the work through a rebuilt narrow pattern such as %08.3f; the
                // result, cut at 511 characters, is copied as wide text.
                double value = va_arg(arguments, double);
                char pattern[32], text[512];
                if (precision >= 0)
                    std::snprintf(pattern, sizeof pattern, "%%%s%d.%df", zero ? "0" : "", width, precision);
                else
                    std::snprintf(pattern, sizeof pattern, "%%%s%df", zero ? "0" : "", width);
                std::snprintf(text, sizeof text, pattern, value);
                putNarrow(text);
                c = p + 1;
                break;
            }
            default:
                // Unknown conversion: flags and width are dropped, nothing is consumed,
                // and the letter is copied as ordinary text.
                c = p;
                break;
        }
    }
    buffer[out] = 0;
    return out;
}

}  // namespace TVK
