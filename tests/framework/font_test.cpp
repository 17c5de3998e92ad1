/*
 * Tests TC_FONT: how it reads a bitmap-font description, how it measures text, and which glyph
 * quads it sends through a recording backend. FONT_FIXTURE fills the tinyFont template with a
 * chars count and extra char elements, so one source gives the plain font, a count that does not
 * match, or oversized glyphs. Its corners helper runs one draw between the start and the end of a
 * frame and returns the top-left vertex of each four-vertex quad. The expected positions follow
 * from the pivot (2, 10), which the space glyph sets, and from the widths of the glyphs.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>

#include "framework/PLATFORM/TC_RENDER_BACKEND_RECORDING.h"
#include "framework/PRIMITIVES/TC_FONT.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "test_support.h"

using namespace TVK;

namespace {

// A tiny font on a 128 x 64 page: space (id 32) is the smallest id and sets the
// pivot; 'A' is 10 wide, 'B' 12 wide with a vertical offset of 3.
const char* tinyFont = R"(<font>
  <common lineHeight="20"/>
  <pages><page id="0" file="tiny_0.png"/></pages>
  <chars count="%d">
    <char id="32" x="0" y="0" width="4" height="20" xoffset="0" yoffset="0"/>
    <char id="65" x="8" y="0" width="10" height="20" xoffset="1" yoffset="0"/>
    <char id="66" x="32" y="32" width="12" height="20" xoffset="0" yoffset="3"/>
    %s
  </chars>
</font>)";

struct FONT_FIXTURE {
    test_support::LOG_CAPTURE log;
    test_support::HEADLESS_PLATFORM headless;
    TC_RENDER render;
    TC_RENDER_BACKEND_RECORDING* recording = nullptr;
    TC_TEXTURE* page = nullptr;
    pugi::xml_document document;
    std::unique_ptr<TC_FONT> font;

    // count is printed into the chars element exactly as given, so a wrong count can be tested.
    // The 2048-byte buffer has to hold the template together with extra.
    explicit FONT_FIXTURE(int count = 3, const std::string& extra = "") {
        render.fInit(nullptr, 0.1f, 0);
        // The device is read as the recording backend, whose lastFrame holds the submitted draw
        // calls and their vertices.
        recording = static_cast<TC_RENDER_BACKEND_RECORDING*>(render.fDevice());
        page = render.fCreateTexture(128, 64);
        char text[2048];
        std::snprintf(text, sizeof text, tinyFont, count, extra.c_str());
        document.load_string(text);
        font = std::make_unique<TC_FONT>(document.child("font"), page, 600);
    }
    // Top-left corners of the glyph quads drawn by one call.
    template <class DRAW>
    std::vector<TS_VEC2> corners(DRAW draw) {
        render.fBeginFrame();
        draw();
        render.fEndFrame();
        std::vector<TS_VEC2> out;
        for (const auto& call : recording->lastFrame)
            for (size_t i = 0; i < call.vertices.size(); i += 4) out.push_back({call.vertices[i].x, call.vertices[i].y});
        return out;
    }
};

}  // namespace

TEST(Font, LoadsGlyphsAndPivotFromTheSmallestId) {
    FONT_FIXTURE f;
    EXPECT_EQ(f.font->glyphCount, 3);
    EXPECT_EQ(f.font->lineHeight, 20);
    EXPECT_EQ(f.font->fixedAdvance, 20);
    EXPECT_EQ(f.font->alignment, 1);
    EXPECT_FLOAT_EQ(f.font->verticalDivisor, 4.0f);
    EXPECT_EQ(f.font->bufferSize, 2400);
    const TS_GLYPH& b = f.font->glyphs.at(66);
    // Texture coordinates are pixel edges divided by the page size. 'B' at (32, 32), 12 by 20 on a
    // 128 by 64 page, gives left 0.25, top 0.5, right 44/128 and bottom 52/64.
    EXPECT_FLOAT_EQ(b.left, 0.25f);
    EXPECT_FLOAT_EQ(b.top, 0.5f);
    EXPECT_FLOAT_EQ(b.right, 44.0f / 128);
    EXPECT_FLOAT_EQ(b.bottom, 52.0f / 64);
    EXPECT_EQ(f.font->glyphSprite->transform->pivot, TS_VEC3(2, 10, 0));
    EXPECT_FALSE(f.log.fContains("not concide"));
}

TEST(Font, CountMismatchAndRepeatedIds) {
    // The declared count of 96 differs from the four char elements, and this is logged. The
    // repeated id 65 replaces the earlier 'A', yet glyphCount still counts elements, not distinct
    // ids.
    FONT_FIXTURE f(96, R"(<char id="65" x="64" y="0" width="7" height="20"/>)");
    EXPECT_EQ(f.font->glyphCount, 4);
    EXPECT_TRUE(f.log.fContains("\n Count chars 4 not concide with chars count"));
    EXPECT_EQ(f.font->fGlyphWidth('A'), 7) << "the later element replaces the earlier";
    // A character without a glyph measures 0.
    EXPECT_EQ(f.font->fGlyphWidth('Z'), 0);
}

// Sizes far beyond any page would overflow the width and drawing arithmetic:
// they are clamped when the description is read, with a log line.
TEST(Font, HugeGlyphSizesAndLineHeightsAreClamped) {
    // Every value lies far outside the page. Width, height and offsets come back clamped to ±8192,
    // and the texture coordinates only need to stay in order.
    FONT_FIXTURE f(4, R"(<char id="67" x="2147483000" y="-2147483648" width="2147483647" height="99999999999"
                        xoffset="-2147483648" yoffset="2147483647"/>)");
    pugi::xml_document big;
    big.load_string(R"(<font><common lineHeight="2147483647"/><chars count="1">
        <char id="65" x="0" y="0" width="10" height="20"/></chars></font>)");
    // A second font on the same page tests the clamp of lineHeight on its own.
    TC_FONT tall(big.child("font"), f.page, 600);
    EXPECT_EQ(tall.lineHeight, 8192);

    ASSERT_EQ(f.font->glyphs.count('C'), 1u);
    const TS_GLYPH* glyph = &f.font->glyphs.at('C');
    EXPECT_EQ(glyph->width, 8192);
    EXPECT_EQ(glyph->height, 8192);
    EXPECT_EQ(glyph->yoffset, 8192);
    EXPECT_EQ(glyph->xoffset, -8192);
    EXPECT_GE(glyph->right, glyph->left);
    EXPECT_GE(glyph->bottom, glyph->top);
    EXPECT_TRUE(f.log.fContains("font description: char width 2147483647 is outside 0-8192; 8192 used"));
    EXPECT_TRUE(f.log.fContains("lineHeight 2147483647 is outside 0-8192; 8192 used"));

    // Three of them measure three times one, and a centred text moves left by half.
    f.font->letterSpacing = 0;
    // With spacing 0 the widths add up without overflow, 3 × 8192.
    EXPECT_EQ(f.font->fTextWidthW(u"CCC"), 3 * 8192);
    f.font->alignment = 0;
    // When centred, the two quads still run from left to right, so the shift by half the width has
    // not wrapped around.
    auto corners = f.corners([&] { f.font->fPrintW(0, 0, u"CC"); });
    ASSERT_EQ(corners.size(), 2u);
    EXPECT_LT(corners[0].x, corners[1].x);
}

TEST(Font, NoGlyphsDrawsAndMeasuresNothing) {
    test_support::LOG_CAPTURE log;
    test_support::HEADLESS_PLATFORM headless;
    TC_RENDER render;
    render.fInit(nullptr, 0.1f, 0);
    pugi::xml_document document;
    document.load_string(R"(<font><common lineHeight="20"/><chars count="0"/></font>)");
    TC_FONT font(document.child("font"), render.fCreateTexture(8, 8), 600);
    // A font with no glyphs logs an error when it is built. Measuring gives 0, and neither print
    // call submits a batch within the frame.
    EXPECT_TRUE(log.fContains("\nerror loading font"));
    EXPECT_EQ(font.fTextWidthW(u"AB"), 0);
    render.fBeginFrame();
    font.fPrintW(10, 10, u"AB");
    font.fPrint(10, 10, "AB");
    EXPECT_EQ(render.batchesSubmitted, 0);
    render.fEndFrame();
}

TEST(Font, WideWidthTruncatesAfterEveryGlyph) {
    FONT_FIXTURE f;
    f.font->letterSpacing = -2;
    f.font->fSetScale(0.5f, 0.5f, 0.5f);
    // 'A' (10) then 'B' (12): trunc(trunc(0 + 8 x 0.5) + 10 x 0.5) = 9.
    EXPECT_EQ(f.font->fTextWidthW(u"AB"), 9);
    EXPECT_EQ(f.font->fTextWidthW(u"AB\nAAAA"), 9) << "only the first line counts";
    EXPECT_EQ(f.font->fTextWidthW(u""), 0);
    // Each glyph adds its width plus letterSpacing, scaled and truncated, so 'A' adds trunc(8 ×
    // 0.5) = 4 and '?' adds nothing, giving "A?A" 4 + 4 = 8.
    EXPECT_EQ(f.font->fTextWidthW(u"A?A"), 8) << "characters without a glyph take no room";
}

TEST(Font, WideAlignmentMovesEachLine) {
    const struct {
        int alignment;
        std::vector<TS_VEC2> corners;  // of "AB\nA" at (100, 50); pivot (2, 10)
    } cases[] = {
        // Left: no move. Line 1 "AB" is 22 wide, line 2 "A" 10 wide; 'B' drops by 3.
        {1, {{98, 40}, {108, 43}, {98, 60}}},
        // Centre: each line by half its own width, the block up by trunc(2 x 20 / 4) = 10.
        {0, {{87, 30}, {97, 33}, {93, 50}}},
        // Right: each line by its whole width.
        {2, {{76, 40}, {86, 43}, {88, 60}}},
        // Right centre: whole width and the vertical quarter.
        {8, {{76, 30}, {86, 33}, {88, 50}}},
        // Left centre: only the vertical quarter.
        {7, {{98, 30}, {108, 33}, {98, 50}}},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh fixture, so one alignment cannot carry over into the next.
        FONT_FIXTURE f;
        f.font->alignment = c.alignment;
        EXPECT_EQ(f.corners([&] { f.font->fPrintW(100, 50, u"AB\nA"); }), c.corners) << c.alignment;
    }
}

TEST(Font, NarrowTextMovesOnlyForCentreAlignments) {
    const struct {
        int alignment;
        float firstX;
    } cases[] = {{1, 98}, {2, 98}, {4, 98}, {0, 87}, {8, 87}};
    for (const auto& c : cases) {
        FONT_FIXTURE f;
        f.font->alignment = c.alignment;
        auto corners = f.corners([&] { f.font->fPrint(100, 50, "A%c", 'B'); });
        ASSERT_EQ(corners.size(), 2u);
        EXPECT_FLOAT_EQ(corners[0].x, c.firstX) << c.alignment;
    }
}

TEST(Font, NarrowMissingGlyphStillTakesTheLetterSpacing) {
    FONT_FIXTURE f;
    f.font->letterSpacing = 5;
    auto corners = f.corners([&] { f.font->fPrint(0, 0, "A~A"); });
    ASSERT_EQ(corners.size(), 2u);
    // '~' has no glyph but still adds the spacing: 'A' takes 10 + 5, then '~' another 5, so the
    // second 'A' starts 20 further right.
    EXPECT_FLOAT_EQ(corners[1].x - corners[0].x, 15 + 5);
}

TEST(Font, TextIsOneBatchInItsColour) {
    FONT_FIXTURE f;
    f.font->fSetColor(0xFF123456);
    f.corners([&] { f.font->fPrintW(0, 0, u"ABABAB AB"); });
    // All nine glyphs, the space among them, share one page and one colour, so they form a single
    // draw call of 9 × 4 vertices.
    ASSERT_EQ(f.recording->lastFrame.size(), 1u);
    EXPECT_EQ(f.recording->lastFrame[0].vertices.size(), 9u * 4);
    EXPECT_EQ(f.recording->lastFrame[0].vertices[0].color, 0xFF123456u);
    // An empty string gives no quads.
    EXPECT_TRUE(f.corners([&] { f.font->fPrintW(0, 0, u""); }).empty());
}

TEST(Font, PrintUnderFollowsTheParentAndRestoresAlignment) {
    FONT_FIXTURE f;
    TS_TRANSFORM3 label;
    label.position = {200, 100, 0};
    label.scale = {2, 2, 1};
    // Alignment 2 moves "A" left by its width, 10. The label's scale of 2 doubles both offsets
    // about its position: x 200 − 2 × (10 + 2) = 176, y 100 − 2 × 10 = 80.
    auto corners = f.corners([&] { f.font->fPrintUnder(&label, 2, u"A"); });
    // Right-aligned: the glyph starts 10 to the left; the parent doubles it about (200, 100).
    ASSERT_EQ(corners.size(), 1u);
    EXPECT_FLOAT_EQ(corners[0].x, 200 - 20 - 4);
    EXPECT_FLOAT_EQ(corners[0].y, 100 - 20);
    // Afterwards the alignment is 1 again and the sprite's transform has no parent.
    EXPECT_EQ(f.font->alignment, 1);
    EXPECT_EQ(f.font->glyphSprite->transform->parent, nullptr);
}

namespace {
template <class... ARGUMENTS>
std::u16string formatted(const char16_t* format, ARGUMENTS... arguments) {
    // The result is read as a 0-terminated string from a buffer of 64 units.
    char16_t buffer[64];
    fFormatW(buffer, 64, format, arguments...);
    return buffer;
}
}  // namespace

TEST(Font, FormatW) {
    // An unknown conversion letter prints as itself, consumes no argument and drops its width and
    // flags. %f follows the precision and width it is given.
    const struct {
        const char* what;
        std::u16string result, expected;
    } cases[] = {
        {"zero flag", formatted(u"%05d", 42), u"00042"},
        {"space padding", formatted(u"%4d", -7), u"  -7"},
        {"zeros after the sign", formatted(u"%05d", -7), u"-0007"},
        {"string width", formatted(u"%3s", u"a"), u"  a"},
        {"longer than the width", formatted(u"%3ls", u"abcd"), u"abcd"},
        {"percent", formatted(u"%d%%", 100), u"100%"},
        {"unknown letter consumes nothing", formatted(u"%x%d", 5), u"x5"},
        {"unknown letter drops its width", formatted(u"%03q"), u"q"},
        {"real", formatted(u"%.2f", 3.14159), u"3.14"},
        {"real with width", formatted(u"%6.1f", 2.25), u"   2.2"},
        {"mixed", formatted(u"%s: %i pins", u"Ann", 12), u"Ann: 12 pins"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
}

TEST(Font, FormatWStopsAtTheCapacity) {
    char16_t buffer[6];
    // A capacity of 6 holds 5 characters and the terminating 0. The return value is the 5
    // characters written, not the length of the full text.
    EXPECT_EQ(fFormatW(buffer, 6, u"%s and more", u"abc"), 5);
    EXPECT_EQ(std::u16string(buffer), u"abc a");
    EXPECT_EQ(fFormatW(buffer, 6, u"%08d", 1), 5);
    EXPECT_EQ(std::u16string(buffer), u"00000");
}

// Glyphs on a second page are drawn from that page's image, placed on it by the
// size every page shares; the page is fetched only when such a glyph is drawn.
TEST(Font, GlyphsOnALaterPageDrawFromThatPage) {
    // The extra glyph lies on page 1. scaleW and scaleH are added afterwards and the font is built
    // again, because the page size is read when the font is constructed.
    FONT_FIXTURE f(4, R"(<char id="1046" x="64" y="32" width="16" height="20" xoffset="0" yoffset="0" page="1"/>)");
    f.document.child("font").child("common").append_attribute("scaleW") = 128;
    f.document.child("font").child("common").append_attribute("scaleH") = 64;
    f.font = std::make_unique<TC_FONT>(f.document.child("font"), f.page, 600);
    TC_TEXTURE* second = f.render.fCreateTexture(128, 64);

    // Nothing asks for the second page while texts stay on the first.
    f.corners([&] { f.font->fDrawTextW(0, 0, u"AB"); });
    // pages holds only page 0 until a glyph on a later page is drawn.
    EXPECT_EQ(f.font->pages.size(), 1u);
    EXPECT_EQ(f.recording->lastFrame.size(), 1u) << "one page, one draw call";

    // A page no one named draws the placeholder, with a log line.
    f.corners([&] { f.font->fDrawTextW(0, 0, u"\u0416"); });
    EXPECT_TRUE(f.log.fContains("\nfont page 1 has no image"));
    ASSERT_EQ(f.recording->lastFrame.size(), 1u);
    // A page without an image draws from the renderer's default texture.
    EXPECT_EQ(f.recording->lastFrame[0].texture, f.render.fDefaultTexture()->handle);

    // Assigning pages[1] gives the second page its image.
    f.font->pages[1] = second;
    auto corners = f.corners([&] { f.font->fDrawTextW(0, 0, u"A\u0416B"); });
    ASSERT_EQ(corners.size(), 3u);
    // The page-1 glyph between 'A' and 'B' changes the texture twice, so one line takes three draw
    // calls.
    ASSERT_EQ(f.recording->lastFrame.size(), 3u) << "a change of page is a change of texture";
    EXPECT_EQ(f.recording->lastFrame[0].texture, f.page->handle);
    EXPECT_EQ(f.recording->lastFrame[1].texture, second->handle);
    EXPECT_EQ(f.recording->lastFrame[2].texture, f.page->handle);
    const auto& quad = f.recording->lastFrame[1].vertices;
    ASSERT_EQ(quad.size(), 4u);
    // u and v are the glyph's pixel rectangle divided by the shared 128 by 64 size: from 64/128,
    // 32/64 to 80/128, 52/64.
    EXPECT_FLOAT_EQ(quad[0].u, 64 / 128.0f);
    EXPECT_FLOAT_EQ(quad[0].v, 32 / 64.0f);
    EXPECT_FLOAT_EQ(quad[2].u, 80 / 128.0f);
    EXPECT_FLOAT_EQ(quad[2].v, 52 / 64.0f);
}
