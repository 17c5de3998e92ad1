// The shared font table: which description and page each (size, style) pair is made
// from, its spacing, line height and scale, and what a missing description does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/PRIMITIVES/TC_FONT.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/SERVICE/TC_FILE_SYSTEM.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_RESOURCE_LOADER.h"
#include "game/shell/SHARED_FONTS.h"
#include "tests/support/test_support.h"

using namespace TVK;
namespace fs = std::filesystem;

namespace {

std::vector<std::unique_ptr<TC_TEXTURE>> pages;

// Page "textures" remember which file they came from.
TC_TEXTURE* fakePage(const void* bytes, int32_t size, const std::string&) {
    pages.push_back(std::make_unique<TC_TEXTURE>());
    pages.back()->width = 256;
    pages.back()->height = 256;
    // Each page file holds its own name.
    pages.back()->caption.assign(static_cast<const char*>(bytes), size_t(std::max(size, 0)));
    return pages.back().get();
}

// A description whose only glyph ('A') is as wide as the description's number, with
// a line height of twice that number, so each font tells which description it read.
std::string fDescription(int number) {
    return "<font><common lineHeight=\"" + std::to_string(number * 2) + "\"/><chars count=\"1\">" +
           "<char id=\"65\" x=\"0\" y=\"0\" width=\"" + std::to_string(number) +
           "\" height=\"10\" xoffset=\"0\" yoffset=\"0\" xadvance=\"10\"/></chars></font>";
}

class SharedFontsTest : public ::testing::Test {
protected:
    // beforeFonts runs with the loader in place, just before the fonts are made.
    void fInstall(bool withFont33, const std::function<void()>& beforeFonts = {}) {
        fs::path root = temp.fPath() / "Resources";
        for (int number : {20, 33, 36, 42, 62, 80}) {
            if (number == 33 && !withFont33) continue;
            test_support::fWriteFile(root / "font" / ("font" + std::to_string(number) + ".fnt"), fDescription(number));
        }
        for (const char* page : {"font20_0", "font20_0_red", "font20_0_white", "font33_0", "font33_0_red", "font36_0_red",
                                 "font36_0_orange", "font42_0", "font62_0", "font80_0"})
            test_support::fWriteFile(root / "font" / (std::string(page) + ".png"), std::string(page) + ".png");
        fs::current_path(temp.fPath());
        files = std::make_unique<TC_FILE_SYSTEM>();
        saved = {tcFILE_SYSTEM, tcRENDER, tcRESOURCE_LOADER};
        tcFILE_SYSTEM = files.get();
        tcRENDER = &render;
        tcRESOURCE_LOADER = &loader;
        loader.createTexture = fakePage;
        if (beforeFonts) beforeFonts();
        loadSharedFonts();
    }
    void TearDown() override {
        releaseSharedFonts();
        tcFILE_SYSTEM = std::get<0>(saved);
        tcRENDER = std::get<1>(saved);
        tcRESOURCE_LOADER = std::get<2>(saved);
        pages.clear();
    }

    test_support::LOG_CAPTURE log;
    test_support::HEADLESS_PLATFORM platform;
    test_support::TEMP_FOLDER temp;
    std::unique_ptr<TC_FILE_SYSTEM> files;
    TC_RENDER render;
    TC_RESOURCE_LOADER loader;
    std::tuple<TC_FILE_SYSTEM*, TC_RENDER*, TC_RESOURCE_LOADER*> saved;
};

struct ROW {
    int size, style;
    int description;    // the number of "font<N>.fnt"
    const char* page;   // the page file name
    int letterSpacing;
    int lineHeight;     // 0: the description's own (twice its number here)
    float scale;
};

const ROW table[] = {
    {13, 1, 20, "font20_0_red.png", -7, 15, 0.65f},   {14, 0, 20, "font20_0.png", -7, 15, 0.7f},
    {16, 0, 20, "font20_0.png", -7, 18, 0.77f},       {16, 1, 20, "font20_0.png", -7, 0, 0.88f},
    {18, 0, 20, "font20_0.png", -6, 0, 0.88f},        {18, 1, 20, "font20_0_red.png", -6, 0, 0.8f},
    {20, 0, 20, "font20_0.png", -8, 22, 1},           {20, 1, 20, "font20_0_red.png", -5, 0, 1},
    {20, 2, 20, "font20_0_white.png", -8, 21, 1},     {25, 0, 33, "font33_0.png", -7, 0, 0.75f},
    {25, 1, 33, "font33_0_red.png", -7, 27, 0.75f},   {25, 5, 33, "font33_0_red.png", -7, 0, 0.75f},
    {30, 0, 33, "font33_0.png", -2, 0, 0.9f},         {33, 0, 33, "font33_0.png", -6, 30, 1},
    {33, 1, 33, "font33_0_red.png", -6, 0, 1},        {36, 0, 42, "font42_0.png", -5, 0, 0.8f},
    {36, 1, 36, "font36_0_red.png", -6, 0, 1},        {36, 3, 36, "font36_0_orange.png", -6, 0, 1},
    {42, 0, 42, "font42_0.png", -5, 0, 1},            {62, 2, 62, "font62_0.png", -5, 0, 1},
    {70, 1, 80, "font80_0.png", 0, 0, 0.86f},         {75, 1, 80, "font80_0.png", 0, 0, 1},
    {100, 3, 80, "font80_0.png", 0, 0, 1},
};

TEST_F(SharedFontsTest, EveryPairIsMadeFromItsDescriptionPageAndSettings) {
    fInstall(true);
    std::vector<TC_FONT*> seen;
    for (const ROW& row : table) {
        SCOPED_TRACE(std::to_string(row.size) + "/" + std::to_string(row.style));
        TC_FONT* font = sharedFont(row.size, row.style);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(std::find(seen.begin(), seen.end(), font), seen.end()) << "each pair has a font of its own";
        seen.push_back(font);
        EXPECT_EQ(font->fGlyphWidth('A'), row.description);
        ASSERT_NE(font->glyphSprite->texture, nullptr);
        EXPECT_NE(font->glyphSprite->texture->caption.find(row.page), std::string::npos)
            << font->glyphSprite->texture->caption;
        EXPECT_EQ(font->letterSpacing, row.letterSpacing);
        EXPECT_EQ(font->fLineHeight(), row.lineHeight ? row.lineHeight : row.description * 2);
        EXPECT_FLOAT_EQ(font->glyphSprite->transform->scale.x, row.scale);
        EXPECT_FLOAT_EQ(font->glyphSprite->transform->scale.y, row.scale);
        EXPECT_EQ(font->alignment, 1);
        EXPECT_FLOAT_EQ(font->verticalDivisor, 1.75f);
    }
    struct MISSING {
        int size, style;
    };
    for (MISSING pair : {MISSING{20, 3}, MISSING{0, 0}, MISSING{21, 0}, MISSING{25, 2}})
        EXPECT_EQ(sharedFont(pair.size, pair.style), nullptr) << pair.size << "/" << pair.style;
}

// The fonts copy what they need from their descriptions: the parsed descriptions
// are not kept for the rest of the run, except one someone else still holds.
TEST_F(SharedFontsTest, DescriptionsAreLetGoOnceTheFontsAreMade) {
    // Another holder (a scene with a font of its own) asked for one first.
    pugi::xml_document* held = nullptr;
    fInstall(true, [&] {
        loader.fLoadPack("font");
        held = loader.fLoadXmlDocument("font font36.fnt");
    });
    ASSERT_NE(held, nullptr);
    for (int number : {20, 33, 36, 42, 62, 80}) {
        SCOPED_TRACE(number);
        const TS_RESOURCE* record = loader.fFindResource("font font" + std::to_string(number) + ".fnt");
        ASSERT_NE(record, nullptr);
        if (number == 36) {
            EXPECT_TRUE(record->ready);
            EXPECT_EQ(record->data, held);
            EXPECT_EQ(record->subscribers, 1) << "the other holder's own subscription";
        } else {
            EXPECT_FALSE(record->ready);
            EXPECT_EQ(record->data, nullptr);
        }
    }
    EXPECT_EQ(sharedFont(36, 1)->fGlyphWidth('A'), 36);
    EXPECT_EQ(sharedFont(20, 0)->fGlyphWidth('A'), 20);
    EXPECT_EQ(sharedFont(100, 3)->fLineHeight(), 160) << "the last font made from a description it had let go";
    EXPECT_EQ(loader.fReleaseXmlDocument(held), 1);
}

TEST_F(SharedFontsTest, MissingDescriptionLeavesOnlyItsFontsWithoutGlyphs) {
    fInstall(false);
    for (const ROW& row : table) {
        TC_FONT* font = sharedFont(row.size, row.style);
        ASSERT_NE(font, nullptr) << row.size << "/" << row.style;
        EXPECT_EQ(font->glyphs.empty(), row.description == 33) << row.size << "/" << row.style;
    }
    EXPECT_TRUE(log.fContains("font font33.fnt"));
}

}  // namespace
