// The editor scene as a designer uses it: reached from a level with Space, cards
// added, selected, dragged, turned, layered and saved, and back to the level.
#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "framework/GUI/TC_GUI_MANAGER.h"
#include "game/shell/SAVE_FILE.h"

using namespace TVK;

namespace {

TEST_F(EditorSceneTest, SpaceInALevelOpensTheEditorAndSpaceBringsTheSavedLayoutBack) {
    // The level file holds fourteen cards; the level scene is built by hand and ticked, at most
    // 600 times, until its opening transition reaches 0, so the Space press below lands on a level
    // at rest, and the ASSERT stops the test if it never settles.
    test_support::fWriteFile(fLevelPath(3), rowLevel("5,6,7,8,9,10,11,12,13,14,5,6,2,3"));
    currentLevel = 3;
    currentPack = 0;
    auto* level = new SCENE_CARD_GAME_LEVEL;
    currentScene = level;
    level->fInit();
    for (int i = 0; i < 600 && fLevel()->model.transition != 0; ++i) fTick();
    ASSERT_EQ(fLevel()->model.transition, 0);

    // Key 32 is Space; the editor switches to a 1280 x 768 screen with a grey clear colour and
    // loads the same fourteen cards, ten of them counted as pins, with nothing unsaved yet.
    fKey(32);
    ASSERT_NE(fEditor(), nullptr) << "Space in a level in debug mode opens the editor";
    EXPECT_EQ(currentSceneKind, SCENE_KIND_EDITOR);
    EXPECT_EQ(game.resolution.x, 1280);
    EXPECT_EQ(game.resolution.y, 768);
    EXPECT_EQ(render.clearColor, 0xFF444444u);
    EXPECT_EQ(fField().onTableCount(), 14);
    EXPECT_EQ(fField().specialCount, 10);
    EXPECT_FALSE(fField().unsaved);

    // A new card, dragged by the mouse, and the first pin moved down.
    fKeyAt(49, 600, 500);
    // Slots 0 to 13 hold the loaded cards, so the first free slot, 14, takes the new card and
    // becomes the primary selection.
    const int32_t added = fField().primary;
    EXPECT_EQ(added, 14);
    fDrag(600, 500, 700, 560);
    EXPECT_FLOAT_EQ(fField().cards[added].x, 700);
    EXPECT_FLOAT_EQ(fField().cards[added].y, 560);
    // The press at (80, 150) lands on slot 0, the first pin, which becomes primary and follows the
    // mouse down by 100 to y 250.
    fDrag(80, 150, 80, 250);
    EXPECT_EQ(fField().primary, 0);
    EXPECT_FLOAT_EQ(fField().cards[0].y, 250);
    EXPECT_TRUE(fField().unsaved);

    // The second Space saves before leaving, so the level scene reads the new card at (700, 560)
    // and the moved pin at y 250 from the file as layoutX and layoutY, with the 1024-wide screen
    // and black clear colour back.
    fKey(32);
    ASSERT_NE(fLevel(), nullptr) << "Space saves and goes back to the level";
    EXPECT_EQ(currentSceneKind, SCENE_KIND_LEVEL);
    EXPECT_EQ(game.resolution.x, 1024);
    EXPECT_EQ(render.clearColor, 0xFF000000u);
    const CARD_FIELD& table = fLevel()->model.field;
    EXPECT_EQ(table.cards[added].onTable, 1);
    EXPECT_FLOAT_EQ(table.cards[added].layoutX, 700);
    EXPECT_FLOAT_EQ(table.cards[added].layoutY, 560);
    EXPECT_FLOAT_EQ(table.cards[0].layoutY, 250);
    EXPECT_EQ(table.specialCardsLeft, 10);
}

TEST_F(EditorSceneTest, ASecondSpaceAfterAFailedSaveStaysInTheEditorAndKeepsTheOldFile) {
    test_support::fWriteFile(fLevelPath(3), rowLevel("5,6,7,8,9,10,11,12,13,14,5,6,2,3"));
    const std::string before = test_support::fReadFile(fLevelPath(3));
    fStartEditor(3);
    fKeyAt(49, 600, 500);
    // With the write failing partway, the file must come out byte for byte as it was, the unsaved
    // flag stays set and the log explains why the editor stays open.
    setSaveFaultForTesting(40);  // the disk fills up after 40 bytes
    fKey(32);
    ASSERT_NE(fEditor(), nullptr) << "a layout that could not be saved is not thrown away";
    EXPECT_TRUE(fField().unsaved);
    EXPECT_EQ(test_support::fReadFile(fLevelPath(3)), before);
    EXPECT_TRUE(log.fContains("staying in the editor"));
    // The second Space does reach the level, and slot 14 being on the table there shows the card
    // added before the failure reached the file this time.
    fKey(32);
    ASSERT_NE(fLevel(), nullptr);
    EXPECT_EQ(fLevel()->model.field.cards[14].onTable, 1);
}

TEST_F(EditorSceneTest, ALevelBeyondTheGamesOwnIsSavedAndTheLastLevelIsPlayed) {
    // Level 150 is saved to its own file, but the level scene that follows plays LEVEL_COUNT - 1.
    fStartEditor(150);
    fKeyAt(50, 300, 300);
    fKey(32);
    ASSERT_NE(fLevel(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(fLevelPath(150)));
    EXPECT_EQ(currentLevel, LEVEL_COUNT - 1);
}

TEST_F(EditorSceneTest, SelectionFollowsClicksWithAndWithoutShift) {
    fStartEditor();
    // Each card added with key 1 (code 49) becomes the primary, so after three additions slot 2 is
    // primary and the card panel shows.
    for (int x : {100, 300, 500}) fKeyAt(49, x, 300);  // slots 0, 1, 2
    EXPECT_EQ(fField().primary, 2);
    EXPECT_TRUE(fEditor()->panels.cardPanelShown());

    // A plain click selects only the card under it; slot 2, now unselected, gets alpha 200 again.
    fClick(100, 300);
    EXPECT_EQ(fField().primary, 0);
    EXPECT_TRUE(fField().extras.empty());
    EXPECT_EQ(fField().cards[2].colour[3], 200) << "deselected ghosts are see-through again";

    // Key 16 is Shift; it stays held through the next five clicks and is released below.
    fDown(16);
    fClick(300, 300);  // shift: 1 joins as primary, 0 becomes an extra
    fClick(500, 300);
    EXPECT_EQ(fField().primary, 2);
    EXPECT_EQ(fField().extras, (std::vector<int32_t>{0, 1}));
    fClick(300, 300);  // shift on an extra: it leaves
    EXPECT_EQ(fField().extras, std::vector<int32_t>{0});
    EXPECT_EQ(fField().cards[1].colour[3], 200);
    fClick(500, 300);  // shift on the primary: the last extra takes its place
    EXPECT_EQ(fField().primary, 0);
    EXPECT_TRUE(fField().extras.empty());
    fClick(100, 300);  // shift on the only card: nothing selected
    EXPECT_EQ(fField().primary, -1);
    EXPECT_FALSE(fEditor()->panels.cardPanelShown());
    fUp(16);

    // Here slot 1 is primary and slot 2 an extra after the shift-click; the plain click on extra 1
    // then swaps the two roles instead of dropping slot 2.
    fClick(300, 300);
    fDown(16);
    fClick(500, 300);
    fUp(16);
    fClick(300, 300);  // without shift on an extra: primary and extra change places
    EXPECT_EQ(fField().primary, 1);
    EXPECT_EQ(fField().extras, std::vector<int32_t>{2});
    fClick(800, 500);  // on the empty table: everything dropped
    EXPECT_EQ(fField().selectedCount(), 0);
    EXPECT_FALSE(fEditor()->panels.cardPanelShown());
}

TEST_F(EditorSceneTest, ACardAddedUnderAStillMouseIsTakenByTheNextPress) {
    fStartEditor();
    fKeyAt(49, 700, 500);
    // The button goes down with no mouse move since the card was added at (700, 500), so the press
    // must still find slot 0 under the pointer; the later move to (650, 450) drags it there.
    fDown(1);  // no mouse move in between
    fTick();
    EXPECT_EQ(fField().primary, 0);
    fMove(650, 450);
    fTick();
    fUp(1);
    fTick();
    EXPECT_FLOAT_EQ(fField().cards[0].x, 650);
    EXPECT_FLOAT_EQ(fField().cards[0].y, 450);
}

TEST_F(EditorSceneTest, CardsAreAddedWhereTheyFitAndPinsOnlyUpToTen) {
    fStartEditor();
    // x 1000 lies past the right edge allowed for a card's centre and nothing is added, while 980,
    // clicked after the add-card button armed placement, is inside it; the arming lasts for one
    // card only.
    fKeyAt(49, 1000, 300);
    EXPECT_EQ(fField().onTableCount(), 0) << "right of the play area (1024 - half a card)";
    fClickWidget(EW_ADD_CARD);
    fClick(980, 300);
    EXPECT_EQ(fField().onTableCount(), 1);
    EXPECT_FALSE(fEditor()->placementArmed);
    // Twelve pins are tried with key 2 (code 50) at x 60 to 940 in steps of 80; only ten are
    // taken, so the table holds the first card plus ten pins, 11 in all.
    for (int i = 0; i < 12; ++i) fKeyAt(50, 60 + 80 * i, 600);
    EXPECT_EQ(fField().specialCount, 10);
    EXPECT_EQ(fField().onTableCount(), 11);

    // Deleting the selection lowers the pin count.
    fKey(106);  // every card selected
    EXPECT_EQ(fField().selectedCount(), 11);
    // Key 192 deletes the whole selection, and the pin count drops to 0 with it.
    fKey(192);
    EXPECT_EQ(fField().onTableCount(), 0);
    EXPECT_EQ(fField().specialCount, 0);

    // With all 300 slots in use a further card is refused and logged.
    for (int32_t s = 0; s < FIELD_SLOTS; ++s) fField().placeCard(0, 100, 100, 0, -1, false);
    fKeyAt(49, 400, 400);
    EXPECT_EQ(fField().onTableCount(), 300);
    EXPECT_TRUE(log.fContains("all 300 card slots are in use; no card added"));
}

TEST_F(EditorSceneTest, TheChooserSetsTheValueOfTheSelectedCard) {
    fStartEditor();
    fKeyAt(50, 300, 400);
    fClickWidget(EW_SET_VALUE);
    ASSERT_TRUE(fEditor()->chooserOpen);
    // Face i stands at (w (i mod 13) + w/2, h (i div 13) + h/2): 3 of clubs is 14.
    fClick(75 + 37, 116 + 58);
    EXPECT_FALSE(fEditor()->chooserOpen);
    EXPECT_EQ(fField().cards[0].id, 14);
    EXPECT_TRUE(fField().cards[0].isSpecial);
    fTick(3);
    EXPECT_FLOAT_EQ(fField().cards[0].x, 300) << "choosing a face does not pull the card to the chooser";
    EXPECT_FLOAT_EQ(fField().cards[0].y, 400);
}

TEST_F(EditorSceneTest, RightButtonTurnsTheCardByTheMouseTravel) {
    fStartEditor();
    fKeyAt(49, 300, 300);
    // Two presses 0.5 s apart hold the card's place and wait for the rotation reference, so the
    // 40-pixel move with button 2 is the only travel that turns it.
    fMove(300, 300);
    fSeconds(0.5f);  // the rotation reference settles on the mouse
    fDown(2);
    fMove(340, 300);
    fTick();
    fUp(2);
    // (1/60) * 1.5 * 40 * 1.25 degrees in that update.
    EXPECT_NEAR(fField().cards[0].angle * 57.29578f, 1.25f, 0.01f);
    // The angle box shows 1 for 1.25 degrees, with no fractional part.
    EXPECT_EQ(fEditor()->panels.boxText(BOX_ANGLE), "1");
}

TEST_F(EditorSceneTest, KeyboardMovingShiftsTheCardsTwentyPixelsASecond) {
    fStartEditor();
    fKeyAt(49, 300, 300);
    fKeyAt(49, 600, 300);
    // A click on empty table clears the selection, and with nothing selected D moves every card:
    // 20 px/s for 2 s adds 40 to both x values.
    fClick(800, 600);  // nothing selected: every card moves
    fDown('D');
    fSeconds(2.0f);
    fUp('D');
    fTick();
    EXPECT_FLOAT_EQ(fField().cards[0].x, 340);
    EXPECT_FLOAT_EQ(fField().cards[1].x, 640);
    // Slot 0 alone is selected; W and A held together for 1 s move it 20 up and 20 left, from
    // (340, 300) to (320, 280).
    fClick(340, 300);
    fDown('W');
    fDown('A');
    fSeconds(1.0f);
    fUp('W');
    fUp('A');
    fTick();
    EXPECT_FLOAT_EQ(fField().cards[0].x, 320);
    EXPECT_FLOAT_EQ(fField().cards[0].y, 280);
    EXPECT_FLOAT_EQ(fField().cards[1].x, 640) << "only the selection moves";
}

TEST_F(EditorSceneTest, LayersFilterPageKeysAndBringToFrontOrBack) {
    fStartEditor();
    fKeyAt(49, 300, 300);  // slot 0, layer 0
    // Slot 1 overlaps slot 0 on layer 0, so it is placed one layer higher.
    fKeyAt(49, 330, 310);  // slot 1 over it: brought to layer 1
    EXPECT_EQ(fField().cards[1].zLayer, 1);
    fKeyAt(49, 700, 300);  // slot 2, overlapping nothing
    EXPECT_EQ(fField().cards[2].zLayer, 0);
    fClickWidget(EW_FRONT);
    EXPECT_EQ(fField().cards[2].zLayer, 0) << "bring to front with nothing overlapping";
    // Key 34 (Page Down) raises the primary one layer per press and key 33 (Page Up) lowers it
    // one: 0, 1, 2, then back to 1.
    fKey(34);
    fKey(34);
    EXPECT_EQ(fField().cards[2].zLayer, 2);
    EXPECT_EQ(fEditor()->panels.boxText(BOX_LAYER), "2");
    fKey(33);
    EXPECT_EQ(fField().cards[2].zLayer, 1);

    fClick(300, 250);  // the upper part of slot 0, clear of slot 1
    EXPECT_EQ(fField().primary, 0);
    // Slot 0 overlaps only slot 1 on layer 1: Front puts it one layer above, at 2, and Back one
    // below, at 0.
    fClickWidget(EW_FRONT);
    EXPECT_EQ(fField().cards[0].zLayer, 2);
    fClickWidget(EW_BACK);
    EXPECT_EQ(fField().cards[0].zLayer, 0);

    // Layer filter 3: new cards go to layer 3 and * selects only them.
    for (int i = 0; i < 4; ++i) fKey(187);
    EXPECT_EQ(fField().layerFilter, 3);
    fKeyAt(49, 500, 500);
    EXPECT_EQ(fField().cards[3].zLayer, 3);
    fKeyAt(49, 900, 600);
    EXPECT_EQ(fField().cards[4].zLayer, 3);
    fKey(106);
    EXPECT_EQ(fField().selection(), (std::vector<int32_t>{3, 4}));
    // One tick draws the frame that fDrewAt checks: slot 3 at (500, 500) on layer 3 is drawn and
    // slot 2 on layer 1 is not until all layers are shown again.
    fTick();
    EXPECT_TRUE(fDrewAt(500, 500)) << "the filtered layer is drawn";
    EXPECT_FALSE(fDrewAt(700, 300)) << "other layers are not";
    fClickWidget(EW_ALL_LAYERS);
    EXPECT_TRUE(fDrewAt(700, 300));
    // With all layers shown, four 187 presses again reach 3 and one 189 press steps down to 2; the
    // all-layers button restores LAYER_FILTER_ALL.
    for (int i = 0; i < 4; ++i) fKey(187);
    fKey(189);
    EXPECT_EQ(fField().layerFilter, 2);
    fClickWidget(EW_ALL_LAYERS);
    EXPECT_EQ(fField().layerFilter, LAYER_FILTER_ALL);
}

TEST_F(EditorSceneTest, SetPropertiesAppliesTheCardBoxesToTheWholeSelection) {
    fStartEditor();
    fKeyAt(49, 300, 300);
    fKeyAt(49, 600, 300);
    fDown(16);
    fClick(300, 300);
    fUp(16);
    EXPECT_EQ(fField().selectedCount(), 2);
    // The x box is empty because the two cards have x 300 and 600, while both share y 300.
    EXPECT_EQ(fEditor()->panels.boxText(BOX_X), "") << "the cards disagree on x";
    EXPECT_EQ(fEditor()->panels.boxText(BOX_Y), "300");
    // "410px" still reads as 410, "90" degrees becomes pi/2 radians for both cards, and the empty
    // x box leaves each x as it was.
    fEditor()->panels.setBoxText(BOX_Y, "410px");
    fEditor()->panels.setBoxText(BOX_ANGLE, "90");
    fEditor()->panels.setBoxText(BOX_X, "");
    fClickWidget(EW_SET_PROPERTIES);
    for (int32_t slot : {0, 1}) {
        EXPECT_FLOAT_EQ(fField().cards[slot].y, 410);
        EXPECT_NEAR(fField().cards[slot].angle, 1.5707963f, 1e-5);
    }
    EXPECT_FLOAT_EQ(fField().cards[0].x, 300) << "an empty box leaves the value";
    EXPECT_FLOAT_EQ(fField().cards[1].x, 600);
}

TEST_F(EditorSceneTest, LevelSteppingStaysInBoundsAndAsksBeforeDroppingChanges) {
    struct CASE {
        int32_t from;
        bool tens;
        int key;
        int32_t to;
    };
    // Key 39 steps up and 37 down, by ten while T is held, clamped to 0 and 199: 195 + 10 gives
    // 199, 5 - 10 gives 0, 199 + 1 and 0 - 1 stay put.
    for (CASE c : {CASE{199, false, 39, 199}, CASE{195, true, 39, 199}, CASE{5, true, 37, 0}, CASE{0, false, 37, 0},
                   CASE{40, false, 39, 41}}) {
        SCOPED_TRACE(c.from);
        delete currentScene;
        fStartEditor(c.from);
        if (c.tens) fDown('T');
        fKey(c.key);
        if (c.tens) fUp('T');
        EXPECT_EQ(currentLevel, c.to);
    }

    test_support::fWriteFile(fLevelPath(8), rowLevel("5,6,7,8,9,10,11,12,13,14,5,6,2,3"));
    delete currentScene;
    fStartEditor(7);
    fKeyAt(49, 300, 300);
    // Stepping away with an unsaved card opens the prompt; Cancel hides it, stays on level 7 and
    // parks the YES button at x 1650, beyond the 1280-wide screen.
    fKey(39);
    ASSERT_TRUE(fEditor()->promptShown) << "unsaved changes ask first";
    EXPECT_EQ(currentLevel, 7);
    fClickWidget(EW_CANCEL);
    EXPECT_FALSE(fEditor()->promptShown);
    EXPECT_EQ(currentLevel, 7);
    EXPECT_EQ(fEditor()->panels.widgetX(EW_YES), 1650) << "the answers are parked again";
    fKey(39);
    // YES saves level 7 with its one card and loads level 8 with fourteen; after another card, NO
    // moves back to 7 without saving, so 7 still has one card and the level 8 file still records
    // 14.
    fClickWidget(EW_YES);
    EXPECT_EQ(currentLevel, 8);
    EXPECT_TRUE(std::filesystem::exists(fLevelPath(7))) << "YES saved level 7 first";
    EXPECT_EQ(fField().onTableCount(), 14);
    fKeyAt(49, 300, 500);
    fKey(37);
    fClickWidget(EW_NO);
    EXPECT_EQ(currentLevel, 7);
    EXPECT_EQ(fField().onTableCount(), 1) << "level 7 as saved";
    pugi::xml_document level8;
    ASSERT_TRUE(level8.load_file(fLevelPath(8).c_str()));
    EXPECT_EQ(level8.child("level").attribute("countOfCards").as_int(), 14) << "NO leaves the file alone";
}

TEST_F(EditorSceneTest, TheLevelPanelBoxesGoIntoTheSavedFile) {
    fStartEditor();
    // A new level shows 0 in the stock box.
    EXPECT_EQ(fEditor()->panels.boxText(BOX_STOCK), "0");
    fEditor()->panels.setBoxText(BOX_TURNOVERS, "2");
    fEditor()->panels.setBoxText(BOX_STOCK, "60");
    fEditor()->panels.setBoxText(BOX_PILES, "3");
    // The empty bonus box is saved as 0; the other three boxes reach the file root as typed, with
    // the level number 3 the editor was opened on.
    fEditor()->panels.setBoxText(BOX_BONUS, "");
    fClickWidget(EW_SAVE);
    pugi::xml_document saved;
    ASSERT_TRUE(saved.load_file(fLevelPath(3).c_str()));
    const LEVEL_FILE_ROOT root = readLevelRoot(saved);
    EXPECT_EQ(root.levelNumber, 3);
    EXPECT_EQ(root.numberOfTurnovers, 2);
    EXPECT_EQ(root.numberOfCardsInStockPile, 60);
    EXPECT_EQ(root.numberOfReservePiles, 3);
    EXPECT_EQ(root.numberOfBonusCards, 0);
    EXPECT_FALSE(fField().unsaved);
}

TEST_F(EditorSceneTest, DamagedLevelFilesLoadWhatIsValidAndStayUntouched) {
    struct CASE {
        const char* name;
        std::string xml;
        int32_t cards;
        const char* logged;
    };
    // 301 cards with ids i mod 300 make id 0 appear at i = 0 and i = 300, so one of the 301 is
    // refused and 300 are loaded.
    std::string many = "<level countOfCards=\"301\">";
    for (int i = 0; i < 301; ++i)
        many += "<card id=\"" + std::to_string(i % 300) + "\" x=\"" + std::to_string(100 + i) + "\" y=\"300\"/>";
    many += "</level>";
    const CASE cases[] = {
        {"broken XML", "<level numberOfReservePiles=\"3\"><card id=\"4\" x=\"100\" y=\"100\"/><card id=\"5\" x=", 1,
         "is not a readable level"},
        {"slots outside", "<level><card id=\"-1\" x=\"1\" y=\"1\"/><card id=\"300\" x=\"1\" y=\"1\"/>"
                          "<card id=\"7\" x=\"100\" y=\"100\"><over>999</over></card></level>",
         1, "outside 0-299"},
        {"layers outside", "<level><card id=\"0\" zLayer=\"250\" x=\"100\" y=\"100\"/></level>", 1,
         "outside -100 to 100; layer 100 used"},
        {"more than 300 cards", many, 300, "appears twice"},
        {"not a number", "<level><card id=\"0\" x=\"nan\" y=\"1\"/><card id=\"1\" x=\"5\" y=\"5\" angle=\"inf\"/></level>", 1,
         "ignore cardID: 0"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::fWriteFile(fLevelPath(3), c.xml);
        delete currentScene;
        // Each case restarts the editor on the damaged file, which must load without marking
        // anything unsaved and with every kept card's layer, angle and over list in range.
        fStartEditor(3);
        EXPECT_EQ(fField().onTableCount(), c.cards);
        EXPECT_TRUE(log.fContains(c.logged));
        EXPECT_FALSE(fField().unsaved);
        for (const CARD& card : fField().cards) {
            if (card.onTable != 1) continue;
            EXPECT_GE(card.zLayer, LAYER_BOTTOM);
            EXPECT_LE(card.zLayer, LAYER_TOP);
            EXPECT_TRUE(std::isfinite(card.angle));
            for (int32_t other : card.over) EXPECT_LT(other, FIELD_SLOTS);
        }
        // An edit followed by Load still leaves the damaged file exactly as written, since only a
        // save writes it.
        fKeyAt(49, 500, 600);
        fClickWidget(EW_LOAD);
        EXPECT_EQ(test_support::fReadFile(fLevelPath(3)), c.xml) << "nothing is written before a save";
    }
    // After the loop the field holds the last case, whose slot 1 had an infinite angle.
    EXPECT_EQ(fField().cards[1].angle, 0) << "an angle that is no number reads as 0";
}

TEST_F(EditorSceneTest, KeysTypedIntoABoxDoNotEditTheTable) {
    fStartEditor();
    fKeyAt(49, 300, 300);
    // The box has the keyboard (as after a click into it; the boxes draw with
    // fonts this test does not load, so the focus is given by hand).
    TVK::TC_GUI_OBJECT* box = fEditor()->panels.manager->fFind(40 + BOX_X);
    ASSERT_NE(box, nullptr);
    box->focused = 1;
    // While the box has focus, keys 1, 2, 3, 192, D, 106 and 39 reach neither the table nor the
    // level stepping: one card, level 3, x 300.
    for (int code : {49, 50, 51, 192, int('D'), 106, 39}) fKeyAt(code, 500, 500);
    EXPECT_EQ(fField().onTableCount(), 1);
    EXPECT_EQ(currentLevel, 3);
    EXPECT_FLOAT_EQ(fField().cards[0].x, 300);
    box->focused = 0;
    // Once focus is taken off, key 1 adds a card again.
    fKeyAt(49, 500, 500);
    EXPECT_EQ(fField().onTableCount(), 2);
}

TEST_F(EditorSceneTest, TheOffScreenButtonsStayOffScreen) {
    fStartEditor();
    for (int32_t id : {EW_PREVIEW, EW_PREVIOUS_BACK, EW_NEXT_BACK})
        EXPECT_GE(fEditor()->panels.widgetX(id) - 75, SCENE_CARD_GAME_EDITOR::SCREEN_WIDTH) << id;
    fKeyAt(49, 300, 300);
    fKey(39);
    for (int32_t id : {EW_PREVIEW, EW_PREVIOUS_BACK, EW_NEXT_BACK})
        EXPECT_GE(fEditor()->panels.widgetX(id) - 75, SCENE_CARD_GAME_EDITOR::SCREEN_WIDTH) << "with the prompt " << id;
}

}  // namespace
