#include "game/shell/SHARED_FONTS.h"

#include <pugixml.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/PRIMITIVES/TC_FONT.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/CORE/TC_LOG.h"
#include "framework/SERVICE/TC_RESOURCE_LOADER.h"

using namespace TVK;

namespace {

constexpr int OWN_LINE_HEIGHT = 0;

struct FONT_RECIPE {
    int32_t size, style;
    const char* description;
    const char* page;
    int letterSpacing;
    int lineHeight;  // OWN_LINE_HEIGHT keeps the description's
    float scale;
};

// In the order they are made; the order matters only for the log and the loader's
// subscriber counts, but keeping it fixed keeps start-up logs comparable.
const std::array<FONT_RECIPE, 23> recipes = {{
    {13, 1, "font font20.fnt", "font font20_0_red.png", -7, 15, 0.65f},
    {14, 0, "font font20.fnt", "font font20_0.png", -7, 15, 0.7f},
    {16, 1, "font font20.fnt", "font font20_0.png", -7, OWN_LINE_HEIGHT, 0.88f},
    {18, 1, "font font20.fnt", "font font20_0_red.png", -6, OWN_LINE_HEIGHT, 0.8f},
    {20, 0, "font font20.fnt", "font font20_0.png", -8, 22, 1.0f},
    {20, 1, "font font20.fnt", "font font20_0_red.png", -5, OWN_LINE_HEIGHT, 1.0f},
    {20, 2, "font font20.fnt", "font font20_0_white.png", -8, 21, 1.0f},
    {25, 0, "font font33.fnt", "font font33_0.png", -7, OWN_LINE_HEIGHT, 0.75f},
    {25, 1, "font font33.fnt", "font font33_0_red.png", -7, 27, 0.75f},
    {30, 0, "font font33.fnt", "font font33_0.png", -2, OWN_LINE_HEIGHT, 0.9f},
    {33, 0, "font font33.fnt", "font font33_0.png", -6, 30, 1.0f},
    {33, 1, "font font33.fnt", "font font33_0_red.png", -6, OWN_LINE_HEIGHT, 1.0f},
    {36, 0, "font font42.fnt", "font font42_0.png", -5, OWN_LINE_HEIGHT, 0.8f},
    {36, 3, "font font36.fnt", "font font36_0_orange.png", -6, OWN_LINE_HEIGHT, 1.0f},
    {36, 1, "font font36.fnt", "font font36_0_red.png", -6, OWN_LINE_HEIGHT, 1.0f},
    {42, 0, "font font42.fnt", "font font42_0.png", -5, OWN_LINE_HEIGHT, 1.0f},
    {62, 2, "font font62.fnt", "font font62_0.png", -5, OWN_LINE_HEIGHT, 1.0f},
    {100, 3, "font font80.fnt", "font font80_0.png", 0, OWN_LINE_HEIGHT, 1.0f},
    {16, 0, "font font20.fnt", "font font20_0.png", -7, 18, 0.77f},
    {18, 0, "font font20.fnt", "font font20_0.png", -6, OWN_LINE_HEIGHT, 0.88f},
    {75, 1, "font font80.fnt", "font font80_0.png", 0, OWN_LINE_HEIGHT, 1.0f},
    {70, 1, "font font80.fnt", "font font80_0.png", 0, OWN_LINE_HEIGHT, 0.86f},
    {25, 5, "font font33.fnt", "font font33_0_red.png", -7, OWN_LINE_HEIGHT, 0.75f},
}};

struct FONT_SLOT {
    int32_t size = 0, style = -1;
    TC_FONT* font = nullptr;
};
std::array<FONT_SLOT, SHARED_FONT_SLOTS> fontTable;
static_assert(std::tuple_size_v<decltype(recipes)> <= SHARED_FONT_SLOTS);
// Fonts a second load replaced in the table: labels of a running scene may still
// draw with them, so they live until the fonts are released.
std::vector<std::unique_ptr<TC_FONT>> replacedFonts;

}  // namespace

size_t sharedFontPieces() { return recipes.size() + 1; }

// Piece 0 lists the pack; piece i makes the font of recipe i - 1 into slot i - 1.
void loadSharedFontPiece(size_t piece) {
    if (!tcRESOURCE_LOADER || piece >= sharedFontPieces()) return;
    if (piece == 0) {
        tcRESOURCE_LOADER->fLoadPack("font");
        return;
    }
    const size_t slot = piece - 1;
    const FONT_RECIPE& recipe = recipes[slot];
    // An empty description stands in for a missing one: the font then has no
    // glyphs and draws nothing, but the game goes on.
    static pugi::xml_document emptyDescription;
    pugi::xml_document* document = tcRESOURCE_LOADER->fLoadXmlDocument(recipe.description);
    if (!document) fLog(std::string("shared font without description: ") + recipe.description);
    pugi::xml_node element = (document ? *document : emptyDescription).child("font");
    TC_TEXTURE* page = tcRESOURCE_LOADER->fGetImage(recipe.page);
    auto* font = new TC_FONT(element, page, 600);
    // The other pages in the same colours ("font20_0_red.png", "font20_1_red.png"):
    // glyphs few texts use, loaded only when one of them is drawn.
    const std::string first = recipe.page;
    const size_t pageNumber = first.rfind("_0");
    for (pugi::xml_node entry : element.child("pages").children("page")) {
        const int id = entry.attribute("id").as_int(0);
        if (id <= 0 || id >= 16 || pageNumber == std::string::npos) continue;
        if (font->pageImages.size() <= size_t(id)) font->pageImages.resize(size_t(id) + 1);
        font->pageImages[size_t(id)] = first.substr(0, pageNumber) + "_" + std::to_string(id) + first.substr(pageNumber + 2);
    }
    font->letterSpacing = recipe.letterSpacing;
    if (recipe.lineHeight != OWN_LINE_HEIGHT) font->lineHeight = recipe.lineHeight;
    if (recipe.scale != 1.0f) font->fSetScale(recipe.scale, recipe.scale, recipe.scale);
    font->alignment = 1;
    font->verticalDivisor = 1.75f;
    // The font has copied all it needs; the parsed description (a third of a
    // megabyte each) is let go, and read again for the next font that uses it.
    if (document) tcRESOURCE_LOADER->fReleaseXmlDocument(document);
    // Loading again replaces the table entry; the old font stays alive, since
    // labels of a running scene may still draw with it.
    if (fontTable[slot].font) replacedFonts.emplace_back(fontTable[slot].font);
    fontTable[slot] = FONT_SLOT{recipe.size, recipe.style, font};
}

void loadSharedFonts() {
    for (size_t piece = 0; piece < sharedFontPieces(); ++piece) loadSharedFontPiece(piece);
}

void releaseSharedFonts() {
    for (FONT_SLOT& entry : fontTable) {
        delete entry.font;
        entry = FONT_SLOT{};
    }
    replacedFonts.clear();
}

TC_FONT* sharedFont(int32_t size, int32_t style) {
    for (const FONT_SLOT& entry : fontTable)
        if (entry.font && entry.size == size && entry.style == style) return entry.font;
    return nullptr;
}
