// The editor's shape tools and clipboards, used through the editor's buttons and keys.
#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace {

// W and H are used as the card size in the expected positions below.
constexpr float W = 75, H = 116;

// 57.29578 is 180 / pi, turning radians into degrees.
float degreesOf(const CARD& card) { return card.angle * 57.29578f; }

class EditorShapesTest : public EditorSceneTest {
protected:
    // n cards added with key 1 along the bottom of the play area (slots 0 ... n-1).
    void fAddCards(int n) {
        // x runs 50 + 37i mod 900 and y drops 20 for every 25 cards; card 30 lands at x 260 and
        // card 48 at y 620.
        for (int i = 0; i < n; ++i) fKeyAt(49, 50 + (i * 37) % 900, 640 - (i / 25) * 20);
    }
    // Key 3 held, a press at one point, the mouse moved to another, released.
    void fDrawLine(int fromX, int fromY, int toX, int toY) {
        // Key 51 is 3; it is held for the whole press and drag, and the tick after release lets
        // the finished line settle.
        fDown(51);
        fDrag(fromX, fromY, toX, toY, 4);
        fUp(51);
        fTick();
    }
    const LINE_OF_CARDS& fLine() { return fEditor()->line; }
};

TEST_F(EditorShapesTest, CircleTakesTheFirstCardsToTheFirstCirclePlaces) {
    fStartEditor();
    fAddCards(5);
    fKeyAt(49, 500, 500);
    // Slot 5 is the primary when 192 is pressed, so only it goes; the circle then takes slots 0 to
    // 4.
    fKey(192);  // slot 5 removed again: the circle takes the cards on the table only
    fField().cards[2].angle = 0.5f;
    fClickWidget(EW_CIRCLE);
    // Card j takes place j of 14 on a circle of radius 250 around (512, 384), rounded to whole
    // pixels, with its angle reset to 0, so slot 2's 0.5 is cleared.
    for (int j = 0; j < 5; ++j) {
        const double turn = 2 * 3.14159265358979 * j / 14;
        EXPECT_FLOAT_EQ(fField().cards[j].x, 512 + std::round(250 * std::cos(turn))) << j;
        EXPECT_FLOAT_EQ(fField().cards[j].y, 384 + std::round(250 * std::sin(turn))) << j;
        EXPECT_EQ(fField().cards[j].angle, 0);
    }
    EXPECT_FLOAT_EQ(fField().cards[1].x, 737) << "250 cos(2pi/14) = 225.24";
    EXPECT_FLOAT_EQ(fField().cards[1].y, 492) << "250 sin(2pi/14) = 108.47";
    EXPECT_TRUE(fField().unsaved);
}

TEST_F(EditorShapesTest, SquareAndRowsPlaceTheirCardsAndLeaveTheRest) {
    fStartEditor();
    fAddCards(50);
    fClickWidget(EW_SQUARE);
    // The square takes slots 0 to 29: up the left side from (100, 550) in steps of H + 2 = 118 to
    // y 78, along the top from x W + 102 = 177 in steps of W + 2 = 77, down the right at x 947 and
    // back along the bottom.
    const float top = 550 - 4 * (H + 2);
    const struct {
        int slot;
        float x, y;
    } square[] = {{0, 100, 550}, {4, 100, 550 - 4 * (H + 2)}, {5, W + 102, top}, {14, W + 102 + 9 * (W + 2), top},
                  {15, W + 102 + 10 * (W + 2), top}, {19, W + 102 + 10 * (W + 2), top + 4 * (H + 2)},
                  {20, W + 102 + 9 * (W + 2), 550}, {29, W + 102, 550}};
    for (const auto& s : square) {
        EXPECT_FLOAT_EQ(fField().cards[s.slot].x, s.x) << s.slot;
        EXPECT_FLOAT_EQ(fField().cards[s.slot].y, s.y) << s.slot;
    }
    const float before30 = fField().cards[30].x;
    EXPECT_FLOAT_EQ(before30, 50 + (30 * 37) % 900) << "card 30 is not part of the square";

    // Rows take 12 cards each at x 100 + 77 (i mod 12) and y 150 + 146 (i div 12): card 47 at
    // (947, 588); cards 48 and 49 stay where they were added.
    fClickWidget(EW_LINES);
    for (int i : {0, 11, 12, 47}) {
        EXPECT_FLOAT_EQ(fField().cards[i].x, 100 + (W + 2) * (i % 12)) << i;
        EXPECT_FLOAT_EQ(fField().cards[i].y, 150 + (H + 30) * (i / 12)) << i;
    }
    EXPECT_FLOAT_EQ(fField().cards[48].y, 640 - 20) << "card 48 is not part of the rows";
}

TEST_F(EditorShapesTest, ALineSpreadsNineCardsEvenlyAndGetsItsPlusAndMinus) {
    fStartEditor();
    // With a card on layer 0, the line's first card goes to layer 1 and each next card one above;
    // nine cards from 100 to 500 are 50 apart and all have id -1.
    fKeyAt(49, 700, 500);  // one card on layer 0: the line starts one above
    fDrawLine(100, 100, 500, 100);
    ASSERT_EQ(fLine().state, LINE_OF_CARDS::FINISHED);
    ASSERT_EQ(fLine().count, 9);
    for (int i = 0; i < 9; ++i) {
        const CARD& card = fField().cards[fLine().cards[i]];
        EXPECT_FLOAT_EQ(card.x, 100 + 50 * i) << i;
        EXPECT_FLOAT_EQ(card.y, 100);
        EXPECT_EQ(card.zLayer, 1 + i);
        EXPECT_EQ(card.id, -1);
    }
    EXPECT_FALSE(fEditor()->lineMode) << "the line mode ends with the press";
    EXPECT_FLOAT_EQ(fEditor()->panels.widgetX(EW_PLUS), 400);
    EXPECT_FLOAT_EQ(fEditor()->panels.widgetX(EW_MINUS), 200);
    EXPECT_FLOAT_EQ(fEditor()->panels.widgetY(EW_PLUS), 100);

    // Plus adds a tenth card and keeps the ends, so the spacing becomes 400 / 9, about 44.4, and
    // the new card takes layer 10.
    fClickWidget(EW_PLUS);
    ASSERT_EQ(fLine().count, 10);
    EXPECT_FLOAT_EQ(fField().cards[fLine().cards[9]].x, 500);
    EXPECT_NEAR(fField().cards[fLine().cards[1]].x, 100 + 400.0f / 9, 1e-3);
    EXPECT_EQ(fField().cards[fLine().cards[9]].zLayer, 10);

    // Page Up on a finished line: every card to the first card's layer - 1.
    fKey(33);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(fField().cards[fLine().cards[i]].zLayer, 0);

    // The next press on the field ends the tool; the cards stay.
    fClick(800, 300);
    EXPECT_EQ(fLine().state, LINE_OF_CARDS::NONE);
    EXPECT_FLOAT_EQ(fEditor()->panels.widgetX(EW_PLUS), 2000);
    EXPECT_EQ(fField().onTableCount(), 11);

    // Deleting cards by key ends a line as well, so "+" never spreads cards that are gone.
    fDrawLine(100, 500, 500, 500);
    ASSERT_EQ(fLine().state, LINE_OF_CARDS::FINISHED);
    // Select all and delete removes every card and also ends the line, so plus and minus are
    // parked again.
    fKey(106);
    fKey(192);
    EXPECT_EQ(fField().onTableCount(), 0);
    EXPECT_EQ(fLine().state, LINE_OF_CARDS::NONE);
    EXPECT_FLOAT_EQ(fEditor()->panels.widgetX(EW_PLUS), 2000);
}

TEST_F(EditorShapesTest, APressWithoutMovingLeavesTheLineOnThePoint) {
    fStartEditor();
    // A press and release at one point stacks all nine cards there; on an empty field they take
    // layers 0 to 8.
    fDrawLine(300, 400, 300, 400);
    ASSERT_EQ(fLine().count, 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_FLOAT_EQ(fField().cards[fLine().cards[i]].x, 300);
        EXPECT_FLOAT_EQ(fField().cards[fLine().cards[i]].y, 400);
        EXPECT_EQ(fField().cards[fLine().cards[i]].zLayer, i) << "an empty field counts from layer 0";
    }
    EXPECT_FLOAT_EQ(fEditor()->panels.widgetX(EW_PLUS), 400);
    EXPECT_FLOAT_EQ(fEditor()->panels.widgetX(EW_MINUS), 200);
}

TEST_F(EditorShapesTest, PlusAndMinusKeepTheLineBetweenThreeAndTwentyOneCards) {
    fStartEditor();
    fDrawLine(100, 300, 700, 300);
    // Six presses of minus take the line from nine cards to three, removing the extra cards; the
    // middle one of the 100 to 700 line is at 400.
    for (int i = 0; i < 6; ++i) fClickWidget(EW_MINUS);
    EXPECT_EQ(fLine().count, 3);
    EXPECT_EQ(fField().onTableCount(), 3) << "shortening takes the cards off the table";
    EXPECT_FLOAT_EQ(fField().cards[fLine().cards[1]].x, 400);
    // Twenty presses of plus from three stop at 21; card 10 of 21 is at 100 + 600 * 10 / 20 = 400.
    for (int i = 0; i < 20; ++i) fClickWidget(EW_PLUS);
    EXPECT_EQ(fLine().count, 21);
    EXPECT_EQ(fField().onTableCount(), 21);
    EXPECT_FLOAT_EQ(fField().cards[fLine().cards[20]].x, 700);
    EXPECT_FLOAT_EQ(fField().cards[fLine().cards[10]].x, 400);
}

TEST_F(EditorShapesTest, ZAndXFanTheLineOutFromItsFirstCard) {
    fStartEditor();
    fDrawLine(100, 300, 600, 300);
    // X held 0.5 s turns the last card, index 8, to 100 degrees; card i gets 100 i / 8, so index 4
    // has 50 and the first card stays at 0.
    fDown('X');
    fSeconds(0.5f);
    fUp('X');
    fTick();
    EXPECT_NEAR(degreesOf(fField().cards[fLine().cards[8]]), 100, 0.01);
    EXPECT_NEAR(degreesOf(fField().cards[fLine().cards[4]]), 50, 0.01);
    EXPECT_EQ(fField().cards[fLine().cards[0]].angle, 0);

    // Z and X held together leave the fan alone, while Z alone for 0.25 s brings the last card
    // back from 100 to 50 degrees.
    fDown('Z');
    fDown('X');
    fSeconds(0.5f);
    fUp('Z');
    fUp('X');
    EXPECT_NEAR(degreesOf(fField().cards[fLine().cards[8]]), 100, 0.01) << "both keys together do nothing";
    fDown('Z');
    fSeconds(0.25f);
    fUp('Z');
    EXPECT_NEAR(degreesOf(fField().cards[fLine().cards[8]]), 50, 0.01);

    // "+" sets the new card's angle along the fan.
    fClickWidget(EW_PLUS);
    EXPECT_NEAR(degreesOf(fField().cards[fLine().cards[9]]), 50, 0.01);
    EXPECT_NEAR(degreesOf(fField().cards[fLine().cards[3]]), 50.0f / 3, 0.01);
}

// Line mode lasts while 3 is held and ends as the line starts. The keyboard repeats
// a held 3, and those repeats must not arm it again: whether 3 comes up before or
// after the mouse button, the next click on a card selects that card.
TEST_F(EditorShapesTest, LineModeEndsWithItsLineAndRepeatsOfAHeldThreeDoNotArmItAgain) {
    fStartEditor();
    for (bool threeUpFirst : {true, false}) {
        SCOPED_TRACE(threeUpFirst ? "3 released before the mouse button" : "3 held until after the next click");
        fMove(300, 300);
        fTick();
        // The first press of 3 arms line mode and the second stands for the keyboard's repeat
        // before the mouse press.
        fDown(51);
        fTick();
        fDown(51);  // a repeat before the press
        EXPECT_TRUE(fEditor()->lineMode);
        // The mouse press starts drawing at (300, 300) and turns line mode off; the three repeats
        // that follow must leave it off.
        fDown(1);
        fTick();
        EXPECT_EQ(fLine().state, LINE_OF_CARDS::DRAWING);
        EXPECT_FALSE(fEditor()->lineMode) << "ends as the line starts";
        for (int i = 0; i < 3; ++i) {
            fDown(51);  // repeats while the line is drawn
            fTick();
        }
        EXPECT_FALSE(fEditor()->lineMode) << "repeats do not arm it again";
        if (threeUpFirst) fUp(51);
        // The drag ends at x 500, so the nine cards are 25 apart from 300 to 500.
        for (int x = 350; x <= 500; x += 50) {
            fMove(x, 300);
            fTick();
        }
        fUp(1);
        fTick();
        ASSERT_EQ(fLine().state, LINE_OF_CARDS::FINISHED);
        ASSERT_EQ(fLine().count, 9);
        EXPECT_FALSE(fEditor()->lineMode);
        if (!threeUpFirst) {
            fDown(51);
            fTick();
            EXPECT_FALSE(fEditor()->lineMode) << "still the same held key";
        }

        // The next click on a card of the line (below "+" and "-", which stand at
        // its ends) selects the topmost card there and draws no second line.
        const int32_t sixth = fLine().cards[5];  // at x 425, over the fifth at 400
        fClick(400, 345);
        EXPECT_EQ(fField().onTableCount(), 9);
        EXPECT_EQ(fLine().state, LINE_OF_CARDS::NONE);
        EXPECT_EQ(fField().primary, sixth);
        if (!threeUpFirst) fUp(51);
        fTick();
        EXPECT_FALSE(fEditor()->lineMode);
        // Clearing the table leaves the next pass of the loop starting from an empty field.
        fClickWidget(EW_CLEAR);
        ASSERT_EQ(fField().onTableCount(), 0);
    }
}

TEST_F(EditorShapesTest, ALineUsesTheFilteredLayerAndIsRefusedRightOfThePlayArea) {
    fStartEditor();
    // A line started at x 1000 is refused, because no card may be placed there, and the tool stays
    // at NONE.
    fDrawLine(1000, 300, 900, 300);
    EXPECT_EQ(fField().onTableCount(), 0) << "a line cannot start where no card may be placed";
    EXPECT_EQ(fLine().state, LINE_OF_CARDS::NONE);

    // With filter 3 set by four 187 presses, all nine cards go to layer 3 rather than climbing one
    // per card.
    for (int i = 0; i < 4; ++i) fKey(187);
    fDrawLine(100, 300, 500, 300);
    ASSERT_EQ(fLine().count, 9);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(fField().cards[fLine().cards[i]].zLayer, 3);
}

TEST_F(EditorShapesTest, PastingTheSelectionTwiceGivesTwoSelectedCopies) {
    fStartEditor();
    fKeyAt(49, 300, 300);
    fKeyAt(50, 500, 300);
    fField().cards[1].angle = 0.25f;
    // Key 106 selects both cards, so the copy holds the plain card at 300 and the pin at 500 with
    // its angle 0.25.
    fKey(106);
    fClickWidget(EW_COPY_SELECTED);
    const pugi::xml_node root = fEditor()->clipboards.selection.child("selectedCards");
    EXPECT_EQ(root.attribute("countOfCards").as_int(), 2);
    EXPECT_STREQ(root.last_attribute().name(), "countOfCards") << "written after the cards";

    // Each paste puts the copies in the next free slots and makes them the selection, first 2 and
    // 3, then 4 and 5; the pin copies raise the pin count to 3.
    fClickWidget(EW_PASTE_SELECTED);
    EXPECT_EQ(fField().selection(), (std::vector<int32_t>{2, 3}));
    fClickWidget(EW_PASTE_SELECTED);
    EXPECT_EQ(fField().selection(), (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(fField().cards[2].colour[3], 200) << "the first copy is no longer selected";
    for (int32_t slot : {2, 4}) {
        EXPECT_FLOAT_EQ(fField().cards[slot].x, 300);
        EXPECT_FALSE(fField().cards[slot].isSpecial);
    }
    for (int32_t slot : {3, 5}) {
        EXPECT_FLOAT_EQ(fField().cards[slot].x, 500);
        EXPECT_TRUE(fField().cards[slot].isSpecial);
        EXPECT_NEAR(fField().cards[slot].angle, 0.25f, 1e-5);
    }
    EXPECT_EQ(fField().specialCount, 3);
    EXPECT_TRUE(fEditor()->panels.cardPanelShown());
    EXPECT_TRUE(log.fContains("countOfCards: 2"));
    EXPECT_TRUE(log.fContains("Paste card"));
}

TEST_F(EditorShapesTest, PastingMoreCardsThanSlotsPastesWhatFitsAndLogsTheRest) {
    fStartEditor();
    fAddCards(5);
    fKey(106);
    fClickWidget(EW_COPY_SELECTED);
    // Slots 5 to 297 are filled directly, leaving two free slots: two of the five copied cards are
    // pasted and selected and the other three are logged.
    for (int32_t s = 5; s < FIELD_SLOTS - 2; ++s) fField().placeCard(0, 100, 100, 0, -1, false);
    fClickWidget(EW_PASTE_SELECTED);
    EXPECT_EQ(fField().onTableCount(), 300);
    EXPECT_EQ(fField().selectedCount(), 2);
    EXPECT_TRUE(log.fContains("3 pasted cards left out"));
}

TEST_F(EditorShapesTest, TheLevelClipboardCarriesALayoutToAnotherLevel) {
    fStartEditor(3);
    // Paste level asks even with an empty clipboard; NO goes ahead and gives an empty level with
    // stock 0, marked unsaved.
    fClickWidget(EW_PASTE_LEVEL);
    ASSERT_TRUE(fEditor()->promptShown) << "paste level always asks";
    fClickWidget(EW_NO);
    EXPECT_EQ(fField().onTableCount(), 0) << "an empty clipboard gives an empty level";
    EXPECT_EQ(fEditor()->panels.boxText(BOX_STOCK), "0");
    EXPECT_TRUE(fField().unsaved);

    fEditor()->panels.setBoxText(BOX_STOCK, "70");
    // The pin in slot 0 and the card in slot 1 overlap, so slot 1 lies over slot 0, and the copy
    // takes them along with the stock value 70.
    fKeyAt(50, 300, 300);
    fKeyAt(49, 320, 300);
    fClickWidget(EW_COPY_LEVEL);
    fClickWidget(EW_SAVE);
    // After the save, key 39 opens level 4, which has no file and no cards.
    fKey(39);
    ASSERT_EQ(currentLevel, 4);
    EXPECT_EQ(fField().onTableCount(), 0);
    fClickWidget(EW_PASTE_LEVEL);
    // Cancel on the prompt leaves level 4 empty; the next paste with NO brings both cards and the
    // stock of 70, but writes no file until Save, which records level number 4.
    fClickWidget(EW_CANCEL);
    EXPECT_EQ(fField().onTableCount(), 0);
    fClickWidget(EW_PASTE_LEVEL);
    fClickWidget(EW_NO);
    EXPECT_EQ(fField().onTableCount(), 2);
    EXPECT_EQ(fField().specialCount, 1);
    EXPECT_EQ(fEditor()->panels.boxText(BOX_STOCK), "70");
    EXPECT_TRUE(fField().unsaved) << "the pasted layout is saved only when asked";
    EXPECT_FALSE(std::filesystem::exists(fLevelPath(4)));
    EXPECT_EQ(fField().cards[0].under, std::vector<int32_t>{}) << "slot 0 lies below slot 1";
    EXPECT_EQ(fField().cards[0].over, std::vector<int32_t>{1});
    fClickWidget(EW_SAVE);
    pugi::xml_document saved;
    ASSERT_TRUE(saved.load_file(fLevelPath(4).c_str()));
    EXPECT_EQ(saved.child("level").attribute("levelNumber").as_int(), 4) << "saved under the current level";
}

}  // namespace
