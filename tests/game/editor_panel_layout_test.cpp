// What the editor draws where, read from the frames the real installation's
// images and fonts make: numbers in the boxes set as the font sets any text, and
// the layer texts kept off the boxes and off the cards' corner indexes.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "framework/PLATFORM/TC_RENDER_BACKEND_RECORDING.h"
#include "framework/PRIMITIVES/TC_FONT.h"
#include "game/shell/SCENE_ROUTES.h"
#include "game/editor/SCENE_CARD_GAME_EDITOR.h"
#include "game/shell/SHARED_FONTS.h"
#include "running_game_fixture.h"

using namespace TVK;

namespace {

struct RECT {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool fMeets(const RECT& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    bool fHolds(float x, float y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    bool operator<(const RECT& other) const {
        return std::tie(left, top, right, bottom) < std::tie(other.left, other.top, other.right, other.bottom);
    }
};

// One quad of the last frame: where it was drawn, and where its texture's pixels
// that pass a test ended up on the screen (empty when none pass).
struct QUAD {
    uint32_t texture = 0;
    RECT place;
    RECT uv;
    bool inked = false;
    RECT ink;
};

bool fOpaque(uint32_t argb) { return (argb >> 24) >= 128; }

class EditorPanelLayoutTest : public RunningGameTest {
protected:
    void SetUp() override {
        RunningGameTest::SetUp();
        fWriteSave("players.xml",
                   "<players numberOfPlayers=\"1\" currentPlayer=\"0\"><player id=\"0\" name=\"Ann\" isFullscreen=\"false\"/></players>");
    }
    void TearDown() override {
        debugMode = false;
        RunningGameTest::TearDown();
    }

    // The editor as Space in a level opens it, on a level of the installation
    // (read, never saved here).
    SCENE_CARD_GAME_EDITOR* fOpenEditor() {
        fStartGame();
        debugMode = true;
        currentLevel = 12;
        currentPack = 1;
        BASE_SCENE* menu = currentScene;
        switchScene(newEditorScene());
        delete menu;
        fTick(2);
        recorder = static_cast<TC_RENDER_BACKEND_RECORDING*>(tcRENDER->fDevice());
        return dynamic_cast<SCENE_CARD_GAME_EDITOR*>(currentScene);
    }

    // Every quad of the last frame drawn with one of these textures (all when empty).
    std::vector<QUAD> fQuads(const std::set<uint32_t>& textures,
                             const std::function<bool(uint32_t)>& ink = fOpaque) const {
        std::vector<QUAD> quads;
        for (const auto& draw : recorder->lastFrame) {
            if (!textures.empty() && !textures.count(draw.texture)) continue;
            for (size_t q = 0; q + 3 < draw.vertices.size(); q += 4) {
                QUAD quad;
                quad.texture = draw.texture;
                float u0 = 1e9f, v0 = 1e9f, u1 = -1e9f, v1 = -1e9f;
                quad.place = {1e9f, 1e9f, -1e9f, -1e9f};
                for (size_t k = 0; k < 4; ++k) {
                    const TS_VERTEX& v = draw.vertices[q + k];
                    quad.place = {std::min(quad.place.left, v.x), std::min(quad.place.top, v.y),
                                  std::max(quad.place.right, v.x), std::max(quad.place.bottom, v.y)};
                    u0 = std::min(u0, v.u), v0 = std::min(v0, v.v), u1 = std::max(u1, v.u), v1 = std::max(v1, v.v);
                }
                quad.uv = {u0, v0, u1, v1};
                if (std::optional<RECT> found = fInkIn(quad, {0, 0, 1, 1}, ink)) {
                    quad.inked = true;
                    quad.ink = *found;
                }
                quads.push_back(quad);
            }
        }
        return quads;
    }
    // Where the pixels that pass the test, within a part of the quad (fractions of
    // its width and height), were drawn on the screen; none when no pixel passes.
    std::optional<RECT> fInkIn(const QUAD& quad, const RECT& part, const std::function<bool(uint32_t)>& ink) const {
        auto found = recorder->textures.find(quad.texture);
        if (found == recorder->textures.end() || found->second.width <= 0 || found->second.pixels.empty()) return std::nullopt;
        const auto& image = found->second;
        const float texelsWide = (quad.uv.right - quad.uv.left) * image.width, texelsHigh = (quad.uv.bottom - quad.uv.top) * image.height;
        if (texelsWide < 1 || texelsHigh < 1) return std::nullopt;
        const int tx0 = static_cast<int>(quad.uv.left * image.width + 0.5f), ty0 = static_cast<int>(quad.uv.top * image.height + 0.5f);
        const int from = static_cast<int>(part.left * texelsWide), to = static_cast<int>(part.right * texelsWide);
        const int fromY = static_cast<int>(part.top * texelsHigh), toY = static_cast<int>(part.bottom * texelsHigh);
        int left = to, top = toY, right = from - 1, bottom = fromY - 1;
        for (int y = fromY; y < toY; ++y)
            for (int x = from; x < to; ++x)
                if (ink(image.pixels[static_cast<size_t>(ty0 + y) * image.width + tx0 + x])) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        if (right < left) return std::nullopt;
        const float sx = (quad.place.right - quad.place.left) / texelsWide, sy = (quad.place.bottom - quad.place.top) / texelsHigh;
        return RECT{quad.place.left + left * sx, quad.place.top + top * sy, quad.place.left + (right + 1) * sx,
                    quad.place.top + (bottom + 1) * sy};
    }
    // The page textures of the fonts the editor writes with.
    std::set<uint32_t> fFontPages() const {
        std::set<uint32_t> pages;
        for (auto [size, style] : {std::pair{16, 0}, {18, 1}, {20, 2}})
            if (TC_FONT* font = sharedFont(size, style))
                for (TC_TEXTURE* page : font->pages)
                    if (page && page->handle) pages.insert(page->handle);
        return pages;
    }
    std::vector<QUAD> fGlyphs() const {
        std::vector<QUAD> glyphs;
        for (const QUAD& quad : fQuads(fFontPages()))
            if (quad.inked) glyphs.push_back(quad);
        return glyphs;
    }
    // The quads drawn with the texture of an image of the installation.
    std::vector<QUAD> fImageQuads(const std::string& image) const {
        TC_TEXTURE* texture = tcGAME->fGetImage(image);
        if (!texture || !texture->handle) return {};
        return fQuads({texture->handle});
    }

    TC_RENDER_BACKEND_RECORDING* recorder = nullptr;
};

}  // namespace

// A number in a box reads as one number: its digits stand as close as the font
// sets them in any other text.
TEST_F(EditorPanelLayoutTest, BoxNumbersAreSetAsTheFontSetsText) {
    SCENE_CARD_GAME_EDITOR* editor = fOpenEditor();
    ASSERT_NE(editor, nullptr);
    editor->field.clear();
    fMove(213, 400);
    fKey('1');  // a card at the mouse: the card panel shows its x, 213
    fTick();
    ASSERT_EQ(editor->panels.boxText(BOX_X), "213");
    const std::vector<QUAD> boxes = fImageQuads("cards/editor editor_textbox.png");
    ASSERT_FALSE(boxes.empty());
    const auto xBox = std::find_if(boxes.begin(), boxes.end(), [](const QUAD& q) { return q.place.fHolds(1124, 150); });
    ASSERT_NE(xBox, boxes.end());
    std::vector<QUAD> digits;
    for (const QUAD& glyph : fGlyphs()) {
        const float cx = (glyph.place.left + glyph.place.right) / 2, cy = (glyph.place.top + glyph.place.bottom) / 2;
        if (xBox->place.fHolds(cx, cy)) digits.push_back(glyph);
    }
    ASSERT_EQ(digits.size(), 3u);
    std::sort(digits.begin(), digits.end(), [](const QUAD& a, const QUAD& b) { return a.place.left < b.place.left; });
    TC_FONT* font = sharedFont(16, 0);
    EXPECT_NEAR(digits[2].place.left - digits[0].place.left, font->fTextWidthW(u"21"), 1.5f)
        << "from the 2 to the 3 as far as the font sets \"21\"";
    for (size_t i = 0; i + 1 < digits.size(); ++i)
        EXPECT_LT(digits[i + 1].ink.left - digits[i].ink.right, 4.0f) << "no wide gap after digit " << i;
    // The number stands on the box's white field.
    for (const QUAD& digit : digits) {
        EXPECT_GE(digit.ink.top, xBox->ink.top);
        EXPECT_LE(digit.ink.bottom, xBox->ink.bottom);
        EXPECT_GE(digit.ink.left, xBox->ink.left);
    }
}

// "Current layer: n" appears with a layer filter; it stands clear of every box,
// button and other text of the editor's screen, with or without a card selected.
TEST_F(EditorPanelLayoutTest, CurrentLayerStandsClearOfBoxesButtonsAndTexts) {
    SCENE_CARD_GAME_EDITOR* editor = fOpenEditor();
    ASSERT_NE(editor, nullptr);
    editor->field.clear();
    for (bool cardSelected : {false, true}) {
        SCOPED_TRACE(cardSelected ? "card panel" : "level panel");
        if (editor->field.filtered()) fClick(940, 25);  // show all layers
        ASSERT_FALSE(editor->field.filtered());
        if (cardSelected) {
            fMove(500, 350);
            fKey('1');
            fMove(1, 1);
        }
        fTick();
        ASSERT_EQ(editor->panels.cardPanelShown(), cardSelected);
        const std::vector<QUAD> before = fGlyphs();
        std::set<RECT> seen;
        for (const QUAD& glyph : before) seen.insert(glyph.place);
        fKey(187);  // layer 0 alone
        fTick();
        ASSERT_TRUE(editor->field.filtered());
        std::vector<QUAD> layerText, others;
        for (const QUAD& glyph : fGlyphs()) (seen.count(glyph.place) ? others : layerText).push_back(glyph);
        ASSERT_GE(layerText.size(), 14u) << "\"Current layer: 0\" is drawn";
        std::vector<QUAD> obstacles = others;
        for (const char* image : {"cards/editor editor_textbox.png", "cards/editor editor_button.png"})
            for (const QUAD& quad : fImageQuads(image))
                if (quad.inked) obstacles.push_back(quad);
        for (const QUAD& glyph : layerText) {
            EXPECT_GE(glyph.ink.left, 0);
            EXPECT_LE(glyph.ink.right, SCENE_CARD_GAME_EDITOR::SCREEN_WIDTH);
            EXPECT_GE(glyph.ink.top, 0);
            EXPECT_LE(glyph.ink.bottom, SCENE_CARD_GAME_EDITOR::SCREEN_HEIGHT);
            for (const QUAD& obstacle : obstacles)
                EXPECT_FALSE(glyph.ink.fMeets(obstacle.ink))
                    << "a glyph at (" << glyph.ink.left << ", " << glyph.ink.top << ") over something at ("
                    << obstacle.ink.left << ", " << obstacle.ink.top << ")-(" << obstacle.ink.right << ", "
                    << obstacle.ink.bottom << ")";
        }
    }
}

// The layer a card is on is written on the card, but never over its corner index,
// which says what card it is.
TEST_F(EditorPanelLayoutTest, TheLayerOnACardLeavesItsCornerIndexesReadable) {
    SCENE_CARD_GAME_EDITOR* editor = fOpenEditor();
    ASSERT_NE(editor, nullptr);
    editor->field.clear();
    struct CASE {
        int32_t identity;
        int32_t layer;
    };
    // Twos and threes, red and black: nothing but the index lies in their corners.
    // Layers with one to four characters.
    const CASE cases[] = {{0, 0}, {1, 7}, {13, -45}, {27, -100}};
    for (const CASE& c : cases) {
        SCOPED_TRACE("identity " + std::to_string(c.identity) + ", layer " + std::to_string(c.layer));
        editor->field.clear();
        fMove(500, 350);
        fKey('1');
        ASSERT_GE(editor->field.primary, 0);
        CARD& card = editor->field.cards[editor->field.primary];
        card.setId(c.identity);
        card.zLayer = c.layer;
        fMove(1, 1);
        fTick(2);
        // The face drawn at the card's place, and the parts of its corners that are
        // not paper: the index's letters and suit are red or black.
        const std::vector<QUAD> all = fQuads({});
        const auto face = std::find_if(all.begin(), all.end(), [](const QUAD& q) {
            return std::abs((q.place.left + q.place.right) / 2 - 500) < 1 && std::abs((q.place.top + q.place.bottom) / 2 - 350) < 1 &&
                   q.place.right - q.place.left > 60;
        });
        ASSERT_NE(face, all.end());
        auto figure = [](uint32_t argb) {
            const int r = (argb >> 16) & 255, g = (argb >> 8) & 255, b = argb & 255;
            return fOpaque(argb) && ((r > 150 && g < 90 && b < 90) || (r < 70 && g < 70 && b < 70));
        };
        // The top-left and bottom-right thirds of the card, inside its border.
        const RECT corners[2] = {{0.04f, 0.03f, 0.34f, 0.34f}, {0.66f, 0.66f, 0.96f, 0.97f}};
        std::vector<RECT> indexes;
        for (const RECT& corner : corners) {
            const std::optional<RECT> ink = fInkIn(*face, corner, figure);
            ASSERT_TRUE(ink) << "the face has an index in its corner";
            indexes.push_back(*ink);
        }
        std::vector<QUAD> label;
        for (const QUAD& glyph : fGlyphs())
            if (glyph.ink.fMeets({face->place.left - 40, face->place.top - 40, face->place.right + 40, face->place.bottom + 40}))
                label.push_back(glyph);
        ASSERT_GE(label.size(), 3u) << "\"Z: n\" is drawn by the card";
        for (const QUAD& glyph : label)
            for (const RECT& index : indexes)
                EXPECT_FALSE(glyph.ink.fMeets(index))
                    << "a glyph at (" << glyph.ink.left << ", " << glyph.ink.top << ")-(" << glyph.ink.right << ", "
                    << glyph.ink.bottom << ") over the index at (" << index.left << ", " << index.top << ")-("
                    << index.right << ", " << index.bottom << ")";
    }
}
