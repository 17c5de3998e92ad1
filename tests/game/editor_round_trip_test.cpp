// A layout built in the editor with every tool, saved, and read back by the level
// scene: the same slots, layers, positions, angles, identities, pins and covering
// lists, the covering lists agreeing with an overlap check written apart from the
// game's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "editor_fixture.h"

namespace {

constexpr float W = 75, H = 116;

struct RECT {
    std::array<double, 4> xs, ys;
};

// The 66 x 99 rectangle a card covers for the covering lists, turned about its centre.
RECT rectOf(const CARD& card) {
    RECT r;
    const double c = std::cos(card.angle), s = std::sin(card.angle);
    const double ox[4] = {-33, 33, 33, -33}, oy[4] = {-49.5, -49.5, 49.5, 49.5};
    for (int k = 0; k < 4; ++k) {
        r.xs[k] = card.x + ox[k] * c - oy[k] * s;
        r.ys[k] = card.y + ox[k] * s + oy[k] * c;
    }
    return r;
}

// Separating axes: two convex rectangles are apart when the projections on one of
// their four edge normals do not meet.
bool overlapBySeparatingAxes(const CARD& a, const CARD& b) {
    const RECT ra = rectOf(a), rb = rectOf(b);
    for (const RECT* r : {&ra, &rb}) {
        for (int k = 0; k < 2; ++k) {
            const double nx = -(r->ys[k + 1] - r->ys[k]), ny = r->xs[k + 1] - r->xs[k];
            double minA = 1e18, maxA = -1e18, minB = 1e18, maxB = -1e18;
            for (int i = 0; i < 4; ++i) {
                const double pa = ra.xs[i] * nx + ra.ys[i] * ny, pb = rb.xs[i] * nx + rb.ys[i] * ny;
                minA = std::min(minA, pa), maxA = std::max(maxA, pa);
                minB = std::min(minB, pb), maxB = std::max(maxB, pb);
            }
            if (maxA <= minB || maxB <= minA) return false;
        }
    }
    return true;
}

class EditorRoundTripTest : public EditorSceneTest {
protected:
    void fAddCards(int n, int y) {
        for (int i = 0; i < n; ++i) fKeyAt(49, 40 + (i * 31) % 940, y);
    }
};

TEST_F(EditorRoundTripTest, ALayoutFromEveryToolComesBackFromTheLevelScene) {
    fStartEditor(3);
    // Rows of cards, kept in the selection clipboard.
    fAddCards(12, 600);
    fClickWidget(EW_LINES);
    fKey(106);
    fClickWidget(EW_COPY_SELECTED);
    // A circle, kept in the level clipboard.
    fClickWidget(EW_CLEAR);
    fAddCards(14, 600);
    fClickWidget(EW_CIRCLE);
    fClickWidget(EW_COPY_LEVEL);
    // A square frame with the rows pasted beside it, all of it copied.
    fClickWidget(EW_CLEAR);
    fAddCards(30, 600);
    fClickWidget(EW_SQUARE);
    fClickWidget(EW_PASTE_SELECTED);
    fKey(106);
    fClickWidget(EW_COPY_SELECTED);
    // The circle back, then the square and the rows on top of it.
    fClickWidget(EW_PASTE_LEVEL);
    fClickWidget(EW_NO);
    ASSERT_EQ(fField().onTableCount(), 14);
    fClickWidget(EW_PASTE_SELECTED);
    ASSERT_EQ(fField().onTableCount(), 56);
    // Moved down by keyboard: the pasted square and rows.
    fDown('S');
    fSeconds(0.5f);
    fUp('S');
    fTick();
    EXPECT_FLOAT_EQ(fField().cards[14].y, 550 + 10);

    // A fanned line of ten cards, lifted one layer.
    fDown(51);
    fDrag(150, 520, 450, 440, 5);
    fUp(51);
    fDown('X');
    fSeconds(0.3f);
    fUp('X');
    fClickWidget(EW_PLUS);
    fKey(34);
    const LINE_OF_CARDS line = fEditor()->line;
    ASSERT_EQ(line.count, 10);

    // A fixed card and a fixed pin, a random pin, moved, turned and layered.
    fKeyAt(49, 880, 620);
    const int32_t fixedCard = fField().primary;
    fClickWidget(EW_SET_VALUE);
    fClick(static_cast<int>(W * 4 + 37), static_cast<int>(H * 2 + 58));  // face 30
    fKeyAt(50, 960, 420);
    const int32_t fixedPin = fField().primary;
    fClickWidget(EW_SET_VALUE);
    fClick(static_cast<int>(W * 12 + 37), static_cast<int>(H * 3 + 58));  // face 51
    fKeyAt(50, 600, 640);
    const int32_t randomPin = fField().primary;
    fDrag(880, 620, 850, 590);
    fMove(850, 590);
    fSeconds(0.4f);
    fDown(2);
    fMove(900, 590);
    fTick(3);
    fUp(2);
    fClick(850, 590);
    fClickWidget(EW_BACK);
    fKey(33);
    fClick(512 + 250, 384);  // the first circle card
    fClickWidget(EW_FRONT);

    EXPECT_EQ(fField().cards[fixedCard].id, 30);
    EXPECT_EQ(fField().cards[fixedPin].id, 51);
    EXPECT_TRUE(fField().cards[fixedPin].isSpecial);
    EXPECT_EQ(fField().cards[randomPin].id, -1);
    EXPECT_NE(fField().cards[fixedCard].angle, 0);
    fClickWidget(EW_SAVE);
    EXPECT_FALSE(fField().unsaved);

    // The editor's state as saved, then the level scene's reading of the file.
    std::array<CARD, FIELD_SLOTS> edited = fField().cards;
    std::array<std::vector<int32_t>, FIELD_SLOTS> expectedOver, expectedUnder;
    int32_t coverings = 0;
    for (int32_t s = 0; s < FIELD_SLOTS; ++s) {
        if (edited[s].onTable != 1) continue;
        for (int32_t j = 0; j < FIELD_SLOTS; ++j) {
            if (j == s || edited[j].onTable != 1 || edited[j].zLayer == edited[s].zLayer) continue;
            if (!overlapBySeparatingAxes(edited[s], edited[j])) continue;
            (edited[j].zLayer > edited[s].zLayer ? expectedOver : expectedUnder)[s].push_back(j);
            ++coverings;
        }
    }
    EXPECT_GT(coverings, 50) << "the layout has cards lying over each other";

    fKey(32);
    ASSERT_NE(fLevel(), nullptr);
    const CARD_FIELD& table = fLevel()->model.field;
    int32_t compared = 0;
    for (int32_t s = 0; s < FIELD_SLOTS; ++s) {
        SCOPED_TRACE(s);
        const CARD& a = edited[s];
        const CARD& b = table.cards[s];
        ASSERT_EQ(b.onTable, a.onTable);
        if (a.onTable != 1) continue;
        ++compared;
        EXPECT_EQ(b.zLayer, a.zLayer);
        EXPECT_NEAR(b.layoutX, a.x, std::max(1.0f, std::fabs(a.x)) * 1e-5f);
        EXPECT_NEAR(b.layoutY, a.y, std::max(1.0f, std::fabs(a.y)) * 1e-5f);
        EXPECT_NEAR(b.angle, a.angle, 1e-4);
        EXPECT_EQ(b.isSpecial, a.isSpecial);
        if (a.id != -1) {
            EXPECT_EQ(b.id, a.id) << "a fixed card keeps its identity";
        }
        EXPECT_EQ(b.over, expectedOver[s]);
        EXPECT_EQ(b.under, expectedUnder[s]);
    }
    EXPECT_EQ(compared, 56 + 10 + 3);
    EXPECT_EQ(table.specialCardsLeft, 2);
    for (int i = 1; i < line.count; ++i)
        EXPECT_NEAR(table.cards[line.cards[i]].angle, line.angle * i / (line.count - 1), 1e-4);
}

TEST_F(EditorRoundTripTest, OverlapStopsBetweenSixtySixAndSeventyPixels) {
    struct CASE {
        int dx, dy;
        bool covered;
    };
    for (CASE c : {CASE{0, 0, true}, CASE{70, 0, false}, CASE{60, 0, true}, CASE{0, 98, true}, CASE{0, 100, false}}) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        delete currentScene;
        std::filesystem::remove(fLevelPath(3));
        fStartEditor(3);
        fKeyAt(49, 300, 300);
        fField().cards[0].zLayer = 0;
        fField().placeCard(1, 300.0f + c.dx, 300.0f + c.dy, 0, -1, false);
        fClickWidget(EW_SAVE);
        pugi::xml_document saved;
        ASSERT_TRUE(saved.load_file(fLevelPath(3).c_str()));
        const pugi::xml_node first = saved.child("level").child("card");
        EXPECT_EQ(static_cast<bool>(first.child("over")), c.covered);
        EXPECT_EQ(overlapBySeparatingAxes(fField().cards[0], fField().cards[1]), c.covered);
    }
}

}  // namespace
