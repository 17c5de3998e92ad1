// The level packs and the frames of a pack as a player meets them: the real
// start-up from the built installation, stored progress tables, clicks through
// the input state, and the level scene in between.
#include <algorithm>
#include <string>

#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/GUI/TC_GUI_WLABEL.h"
#include "framework/CORE/TC_KEYS.h"
#include "game/shell/PACK_RULES.h"
#include "game/level/SCENE_CARD_GAME_LEVEL.h"
#include "game/shell/SCENE_ROUTES.h"
#include "game/menus/SCENE_CARD_GAME_FRAMES.h"
#include "game/menus/SCENE_CARD_GAME_LEVELPACKS.h"
#include "game/menus/SCENE_CARD_GAME_MAINMENU.h"
#include "game/shell/SWITCHES.h"
#include "focus_ring_probe.h"
#include "running_game_fixture.h"

using namespace TVK;

namespace {

using PACKS = SCENE_CARD_GAME_LEVELPACKS;
using FRAMES = SCENE_CARD_GAME_FRAMES;

// Test fixture that boots the real game from save files it writes itself, then drives scenes
// through ticks, clicks and keys. fStartWith writes the saves and starts the game. fUntilScene
// waits for a scene kind to be current and at rest. fFreshPacks and fFreshFrames rebuild a scene
// from the current levelsInfo table, so a test can edit the table and then see how a scene reads
// it.
class LevelPacksTest : public RunningGameTest {
protected:
    // Resets the globals these tests change, so the next test starts with the hint unseen, on pack
    // 0 and level 0. The base teardown runs last.
    void TearDown() override {
        levelPacksHintSeen = false;
        currentPack = 0;
        currentLevel = 0;
        RunningGameTest::TearDown();
    }
    // One named player, windowed, with these junior and professional progress files.
    void fStartWith(const std::string& junior, const std::string& professional = "") {
        // The saves are written before fStartGame so that start-up reads them. With an empty
        // professional string, no professional file is written at all.
        fWriteSave("players.xml",
                   "<players numberOfPlayers=\"1\" currentPlayer=\"0\">"
                   "<player id=\"0\" name=\"Ann\" isFullscreen=\"false\" money=\"500\"/></players>");
        fWriteSave("player0.xml", "<info>" + junior + "</info>");
        if (!professional.empty()) fWriteSave("player0_p.xml", "<info>" + professional + "</info>");
        fStartGame();
        // Gives start-up 1.5 seconds of game time before a test begins to click.
        fSeconds(1.5f);
    }
    // Builds one stored level element. Ball 1, ball 2 and ball 3 go into specialCards1,
    // specialCards2 and specialCards3. For example, fLevel(3, 2, 7, 3, 35) gives id 3, result 2,
    // specialCards1 7, specialCards2 3, score 35 and specialCards3 0.
    static std::string fLevel(int level, int result, int ball1 = 0, int ball2 = 0, int score = 0, int ball3 = 0) {
        return "<level id=\"" + std::to_string(level) + "\" result=\"" + std::to_string(result) +
               "\" specialCards1=\"" + std::to_string(ball1) + "\" specialCards2=\"" + std::to_string(ball2) +
               "\" score=\"" + std::to_string(score) + "\" specialCards3=\"" + std::to_string(ball3) + "\"/>";
    }
    // A pack played through: nine frames of 3 and 4 pins, then the tenth frame's
    // running total is the pack's total.
    static std::string fPlayedPack(int pack, int total) {
        // Level ids are pack * 10 + frame. For fPlayedPack(0, 140), frames 0 to 8 each score 3 + 4
        // = 7, so their running totals are 7, 14, ... 63. Level 9 then stores 140, and all ten
        // have result 2.
        std::string levels;
        for (int frame = 0; frame < 9; ++frame) levels += fLevel(pack * 10 + frame, 2, 3, 4, 7 * (frame + 1));
        return levels + fLevel(pack * 10 + 9, 2, 3, 4, total);
    }

    // Returns null unless the current scene is the packs scene, so callers can use it both as a
    // check and as a cast.
    PACKS* fPacks() {
        return currentSceneKind == SCENE_KIND_LEVELPACKS ? static_cast<PACKS*>(currentScene) : nullptr;
    }
    FRAMES* fFrames() { return currentSceneKind == SCENE_KIND_FRAMES ? static_cast<FRAMES*>(currentScene) : nullptr; }
    // Until the scene of this kind is current and at rest (or a second passes).
    void fUntilScene(int32_t kind) {
        // Waits up to 240 ticks for the scene kind, then up to 120 more for it to be at rest. If
        // it never comes to rest, the function returns after those ticks without failing. Scene
        // kinds not handled below count as at rest at once.
        for (int i = 0; i < 240 && currentSceneKind != kind; ++i) fTick();
        ASSERT_EQ(currentSceneKind, kind);
        for (int i = 0; i < 120; ++i) {
            if (PACKS* packs = fPacks()) {
                if (packs->slideState == PACKS::SLIDE_IDLE && !packs->panel.fIsMoving()) return;
            } else if (FRAMES* frames = fFrames()) {
                if (frames->slideState == FRAMES::SLIDE_IDLE) return;
            } else if (SCENE_CARD_GAME_MAINMENU* menu = fMenu()) {
                // The main menu is at rest only when it is idle and its open window, if it has
                // one, has stopped sliding.
                if (menu->menuState == MENU_IDLE && !(menu->fActiveWindow() && menu->fActiveWindow()->slide.fIsMoving()))
                    return;
            } else {
                return;
            }
            fTick();
        }
    }
    // Menu, play, a mode, and the packs of that mode at rest.
    void fMenuToPacks(int mode) {
        fUntilScene(SCENE_KIND_MAINMENU);
        // The second wait lets the menu finish opening the mode selection window before a mode is
        // clicked.
        fClick(515, 418);  // play
        fUntilScene(SCENE_KIND_MAINMENU);
        ASSERT_NE(fMenu()->fActiveWindow(), nullptr) << "the mode selection is open";
        // Mode 0 is the left button at x 340; any other mode is the right one at x 662.
        fClick(mode == 0 ? 340 : 662, 600);
        fUntilScene(SCENE_KIND_LEVELPACKS);
        EXPECT_EQ(gameMode, mode);
    }
    // The packs scene made afresh for the stored table, as a visit from the menu.
    PACKS* fFreshPacks() {
        // Uses the fixture's own switchScene, which also deletes the scene being left.
        switchScene(newLevelPacksScene());
        fUntilScene(SCENE_KIND_LEVELPACKS);
        return fPacks();
    }
    FRAMES* fFreshFrames(int32_t pack) {
        currentPack = pack;
        switchScene(newFramesScene());
        fUntilScene(SCENE_KIND_FRAMES);
        return fFrames();
    }
    // Replaces the current scene, as a scene leaving does.
    void switchScene(BASE_SCENE* successor) {
        // The old scene is kept before the global switch, because after it currentScene points at
        // the successor. The :: calls the global function rather than this member of the same
        // name.
        BASE_SCENE* old = currentScene;
        ::switchScene(successor);
        delete old;
    }
    static std::u16string fText(TC_GUI_WLABEL* label) { return label ? label->fGetText() : u"<none>"; }
};

// ---------------------------------------------------------------- frames sheet

TEST_F(LevelPacksTest, FrameMarksAndRunningTotalsFollowTheStoredTable) {
    // Only level 0 is open in the saves. Each case below replaces levelsInfo anyway.
    fStartWith(fLevel(0, 1));
    // Pack index 3 holds levels 30 to 39.
    const int32_t pack = 3, first = pack * 10;
    struct FRAME_CASE {
        const char* what;
        int frame;
        // Fields are indexed in this order. In these cases, state 4 goes with a strike, 3 with a
        // spare and 2 with an open frame.
        FRAME_RECORD record;  // state, ball 1, ball 2, running total, ball 3
        const char16_t* marks[3];
    };
    // Frames 1-9 of the pack, then one tenth frame per case below.
    const FRAME_CASE frames[] = {
        {"strike", 0, {4, 10, 0, 20, 0}, {u"X", u"", u""}},
        {"spare", 1, {3, 7, 3, 35, 0}, {u"7", u"/", u""}},
        {"open", 2, {2, 5, 4, 44, 0}, {u"5", u"4", u""}},
        {"gutter", 3, {2, 0, 0, 44, 0}, {u"0", u"0", u""}},
        {"open", 4, {2, 9, 0, 53, 0}, {u"9", u"0", u""}},
        {"spare", 5, {3, 0, 10, 73, 0}, {u"0", u"/", u""}},
        {"strike", 6, {4, 10, 0, 93, 0}, {u"X", u"", u""}},
        {"strike", 7, {4, 10, 0, 113, 0}, {u"X", u"", u""}},
        {"open", 8, {2, 1, 2, 116, 0}, {u"1", u"2", u""}},
    };
    // Each tenth frame builds on frame 9's running total of 116. For example, X X X adds 30 to
    // make 146, and the open 6 3 adds 9 to make 125.
    const FRAME_CASE tenths[] = {
        {"tenth X X X", 9, {4, 10, 10, 146, 10}, {u"X", u"X", u"X"}},
        {"tenth X X and pins", 9, {4, 10, 10, 140, 4}, {u"X", u"X", u"4"}},
        {"tenth X and numbers", 9, {4, 10, 7, 135, 2}, {u"X", u"7", u"2"}},
        {"tenth spare", 9, {3, 6, 4, 134, 8}, {u"6", u"4", u"8"}},
        {"tenth open", 9, {2, 6, 3, 125, 0}, {u"6", u"3", u""}},
    };
    for (const FRAME_CASE& tenth : tenths) {
        SCOPED_TRACE(tenth.what);
        // The table is cleared for each case, so that no earlier tenth frame is left behind in it.
        levelsInfo = LEVELS_TABLE{};
        for (const FRAME_CASE& c : frames)
            for (int field = 0; field < FRAME_FIELDS; ++field) setLevelField(0, first + c.frame, field, c.record[field]);
        for (int field = 0; field < FRAME_FIELDS; ++field) setLevelField(0, first + 9, field, tenth.record[field]);

        FRAMES* scene = fFreshFrames(pack);
        ASSERT_NE(scene, nullptr);
        std::vector<FRAME_CASE> all(std::begin(frames), std::end(frames));
        all.push_back(tenth);
        for (const FRAME_CASE& c : all) {
            SCOPED_TRACE(std::string(c.what) + " in frame " + std::to_string(c.frame + 1));
            // Frames 1 to 9 have two mark slots; the tenth has three.
            for (int ball = 0; ball < (c.frame == 9 ? 3 : 2); ++ball) {
                EXPECT_EQ(fText(scene->buttonMarks[c.frame][ball]), c.marks[ball]) << "button, ball " << ball + 1;
                EXPECT_EQ(fText(scene->sheetMarks[c.frame][ball]), c.marks[ball]) << "sheet, ball " << ball + 1;
            }
            // The sheet shows each frame's stored running total as it is in the table.
            EXPECT_EQ(fText(scene->sheetTotals[c.frame]), numberToText(c.record[FIELD_SCORE]));
            EXPECT_NE(scene->frameButtons[c.frame]->state, TC_GUI_BUTTON5::DISABLED);
        }
        // Column 10 of sheetTotals is the pack's total column.
        EXPECT_EQ(fText(scene->sheetTotals[10]), numberToText(getPackTotal(pack)));
        EXPECT_EQ(getPackTotal(pack), tenth.record[FIELD_SCORE]) << "a completed tenth frame holds the pack's total";
    }

    // Frames 1-4 played, 5 open, the rest locked: the total column is frame 4's
    // running total; locked frames are disabled with empty marks and a total of 0.
    levelsInfo = LEVELS_TABLE{};
    // Frames 1 to 4 are open 4 and 5, so their totals are 9, 18, 27 and 36. Frame 5 has result 1
    // and no score, and the pack total stays at 36.
    for (int frame = 0; frame < 4; ++frame) {
        setLevelField(0, first + frame, FIELD_RESULT, 2);
        setLevelField(0, first + frame, FIELD_BALL1, 4);
        setLevelField(0, first + frame, FIELD_BALL2, 5);
        setLevelField(0, first + frame, FIELD_SCORE, 9 * (frame + 1));
    }
    setLevelField(0, first + 4, FIELD_RESULT, 1);
    FRAMES* scene = fFreshFrames(pack);
    EXPECT_EQ(fText(scene->sheetTotals[10]), u"36");
    EXPECT_EQ(getPackTotal(pack), 36);
    EXPECT_NE(scene->frameButtons[4]->state, TC_GUI_BUTTON5::DISABLED) << "the open frame can be played";
    EXPECT_EQ(fText(scene->buttonMarks[4][0]), u"");
    for (int frame = 5; frame < 10; ++frame) {
        EXPECT_EQ(scene->frameButtons[frame]->state, TC_GUI_BUTTON5::DISABLED) << frame;
        EXPECT_EQ(fText(scene->buttonMarks[frame][0]), u"");
        EXPECT_EQ(fText(scene->sheetTotals[frame]), u"0");
    }
    // Pack index 3 is named with the pack4 text. The text goes through lineBreaks as the label
    // shows it.
    EXPECT_EQ(fText(scene->packName), lineBreaks(getText("pack4_name")));
    EXPECT_FALSE(fText(scene->packName).empty()) << "the pack's name heads the sheet";

    // A locked frame does not answer; an open one leads into its level.
    fClick(static_cast<int>(FRAMES::fFrameX(7)), static_cast<int>(FRAMES::fFrameY(7)));
    EXPECT_EQ(currentSceneKind, SCENE_KIND_FRAMES);
    EXPECT_EQ(scene->slideState, FRAMES::SLIDE_IDLE);
    // Frame index 2 is open, and choosing it sets currentLevel to 32 at once.
    fClick(static_cast<int>(FRAMES::fFrameX(2)), static_cast<int>(FRAMES::fFrameY(2)));
    EXPECT_EQ(currentLevel, first + 2) << "choosing frame 3 of pack 4";
    fUntilScene(SCENE_KIND_LEVEL);
    EXPECT_EQ(currentPack, pack);
}

// ---------------------------------------------------------------- packs

TEST_F(LevelPacksTest, PackTwoOpensExactlyAtPackOnesGoalAndNotOneBelow) {
    fStartWith(fLevel(0, 1));
    // The goal comes from the game's texts. The cases need it above 10.
    const int goal = getTextInt("junior_pack1_goal");
    ASSERT_GT(goal, 10);
    struct CASE {
        const char* what;
        int total;
        bool tenthPlayed;
        bool opens;
    };
    // The cases are one point short, exactly at the goal, and above the goal with the tenth frame
    // unplayed. Only the second should open pack 2.
    for (CASE c : {CASE{"one below", goal - 1, true, false}, CASE{"at the goal", goal, true, true},
                   CASE{"above, tenth not played", goal + 20, false, false}}) {
        SCOPED_TRACE(c.what);
        levelsInfo = LEVELS_TABLE{};
        for (int frame = 0; frame < 9; ++frame) {
            setLevelField(0, frame, FIELD_RESULT, 2);
            // std::min caps the early running totals at the case's total. For a goal of 50 and a
            // total of 49, frame 7 stores 49 instead of 56.
            setLevelField(0, frame, FIELD_SCORE, std::min(c.total, 7 * (frame + 1)));
        }
        setLevelField(0, 9, FIELD_RESULT, c.tenthPlayed ? 2 : 1);
        setLevelField(0, 9, FIELD_SCORE, c.tenthPlayed ? c.total : 0);
        // With the tenth unplayed, frame 9 carries the total. The score label still reads
        // total/goal, yet pack 2 stays locked.
        if (!c.tenthPlayed) setLevelField(0, 8, FIELD_SCORE, c.total);
        PACKS* packs = fFreshPacks();
        ASSERT_NE(packs, nullptr);
        EXPECT_EQ(packs->packButtons[1]->state == TC_GUI_BUTTON5::DISABLED, !c.opens);
        // When pack 2 opens, the packs scene marks its first frame, level 10, with result 1 in the
        // table. Otherwise that field stays 0.
        EXPECT_EQ(getLevelField(0, 10, FIELD_RESULT), c.opens ? 1 : 0) << "the first frame of pack 2";
        EXPECT_EQ(fText(packs->packScores[0]), numberToText(c.total) + u"/" + numberToText(goal));
        EXPECT_EQ(fText(packs->packScores[1]), u"0/" + getText("junior_pack2_goal"));
        // Packs 3 to 12 stay disabled in every case.
        for (int pack = 2; pack < 12; ++pack) EXPECT_EQ(packs->packButtons[pack]->state, TC_GUI_BUTTON5::DISABLED);

        // A click on the locked pack 3 opens the information panel; its button stays disabled.
        fClick(static_cast<int>(PACKS::fGridX(2)), static_cast<int>(PACKS::fGridY(2)));
        EXPECT_EQ(packs->panelKind, PACKS::PANEL_INFORMATION);
        EXPECT_EQ(packs->panelPack, 2);
        fSeconds(0.4f);
        EXPECT_EQ(packs->panel.state, SLIDE_PANEL::OPEN);
        EXPECT_EQ(packs->packButtons[2]->state, TC_GUI_BUTTON5::DISABLED);
        // The click at (685, 443) is the panel's confirm button. The panel closes, and the scene
        // stays on the packs.
        fClick(685, 443);  // confirm
        fSeconds(0.4f);
        EXPECT_EQ(packs->panel.state, SLIDE_PANEL::CLOSED);
        EXPECT_EQ(currentSceneKind, SCENE_KIND_LEVELPACKS);
    }
}

// A locked pack is reached by the keyboard's focus like any other and, pressed with
// Enter or Space, explains its lock as a click on it does; its button stays
// disabled, and an open pack beside it still leads to its frames.
TEST_F(LevelPacksTest, ALockedPackExplainsItsLockToKeys) {
    fStartWith(fLevel(0, 1));
    PACKS* packs = fFreshPacks();
    ASSERT_NE(packs, nullptr);
    ASSERT_EQ(packs->packButtons[1]->state, TC_GUI_BUTTON5::DISABLED);
    // Where the game says the focus rests.
    auto focus = [&] {
        const std::string& text = log.fText();
        const size_t at = text.rfind("key focus: button ");
        return at == std::string::npos ? -1 : std::stoi(text.substr(at + 18));
    };
    // Presses Tab at most 12 times, until the ring is drawn and the focus is on the second pack.
    for (int i = 0; i < 12 && !(fFocusRingSeen().drawn && focus() == PACKS::ID_FIRST_PACK + 1); ++i) fKey(KEY::TAB);
    ASSERT_EQ(focus(), PACKS::ID_FIRST_PACK + 1) << "Tab reaches the locked pack 2";
    FOCUS_RING_SEEN ring = fFocusRingSeen();
    ASSERT_TRUE(ring.drawn);
    EXPECT_NEAR(ring.centreX, PACKS::fGridX(1), 2);
    EXPECT_NEAR(ring.centreY, PACKS::fGridY(1), 2);

    // Enter and Space are each tried from the same focus. Escape closes the panel between the two
    // tries.
    for (int key : {KEY::ENTER, KEY::SPACE}) {
        SCOPED_TRACE(key);
        fKey(key);
        EXPECT_EQ(packs->panelKind, PACKS::PANEL_INFORMATION);
        EXPECT_EQ(packs->panelPack, 1) << "the locked pack pulses under the panel";
        fSeconds(0.4f);
        EXPECT_EQ(packs->panel.state, SLIDE_PANEL::OPEN);
        EXPECT_EQ(packs->packButtons[1]->state, TC_GUI_BUTTON5::DISABLED);
        // Only a click counts as seen for the hint; a key press on a pack leaves
        // levelPacksHintSeen false.
        EXPECT_FALSE(levelPacksHintSeen) << "no click on a pack was made";
        EXPECT_TRUE(fFocusRingSeen().drawn) << "the panel's own focus shows, on its OK";
        fKey(KEY::ESCAPE);
        fSeconds(0.4f);
        EXPECT_EQ(packs->panel.state, SLIDE_PANEL::CLOSED);
        ASSERT_EQ(currentSceneKind, SCENE_KIND_LEVELPACKS);
        fTick();
        ring = fFocusRingSeen();
        EXPECT_TRUE(ring.drawn);
        EXPECT_NEAR(ring.centreX, PACKS::fGridX(1), 2) << "back on the locked pack";
    }

    // Left moves the focus from pack 2 to the open pack 1.
    fKey(KEY::LEFT);
    ASSERT_EQ(focus(), PACKS::ID_FIRST_PACK);
    fKey(KEY::ENTER);
    EXPECT_EQ(packs->nextScene, PACKS::NEXT_FRAMES) << "the open pack 1 leads to its frames";
    EXPECT_EQ(packs->panelKind, PACKS::PANEL_NONE);
    fUntilScene(SCENE_KIND_FRAMES);
}

TEST_F(LevelPacksTest, PagesScrollAndTheHintGoesWithTheFirstClick) {
    fStartWith(fLevel(0, 1));
    fMenuToPacks(0);
    PACKS* packs = fPacks();
    ASSERT_NE(packs, nullptr);
    EXPECT_TRUE(packs->newPlayerHint) << "frame 2 of pack 1 is still locked";
    EXPECT_FALSE(levelPacksHintSeen);
    EXPECT_EQ(fText(packs->modeTitle), getText("junior"));
    EXPECT_EQ(fText(packs->packNames[0]), lineBreaks(getText("pack1_name")));
    // On a fresh profile only the first pack is enabled.
    for (int pack = 0; pack < 12; ++pack) EXPECT_EQ(packs->packButtons[pack]->state == TC_GUI_BUTTON5::DISABLED, pack > 0);

    // Page 1: only the right button shows.
    EXPECT_FLOAT_EQ(fGetPosition(*packs->pageRight->fGetTransform()).x, 919);
    // In these checks, a page button placed past x 1024 counts as hidden.
    EXPECT_GT(fGetPosition(*packs->pageLeft->fGetTransform()).x, 1024);
    // The first click on the right page button both starts the scroll and marks the hint as seen.
    fClick(919, 428);
    EXPECT_TRUE(levelPacksHintSeen);
    EXPECT_EQ(packs->slideState, PACKS::SLIDE_PAGE_SCROLL);
    EXPECT_GT(fGetPosition(*packs->pageRight->fGetTransform()).x, 1024) << "neither page button during the scroll";
    EXPECT_GT(fGetPosition(*packs->pageLeft->fGetTransform()).x, 1024);
    fSeconds(0.3f);
    // After 0.3 seconds, pack 7 lies between its page 0 slot and the first column.
    const float halfway = fGetPosition(*packs->packButtons[6]->fGetTransform()).x;
    EXPECT_LT(halfway, PACKS::fGridX(6));
    EXPECT_GT(halfway, PACKS::fGridX(0));
    fSeconds(0.5f);
    EXPECT_EQ(packs->slideState, PACKS::SLIDE_IDLE);
    EXPECT_EQ(packs->page, 1);
    for (int pack = 6; pack < 12; ++pack) {
        TS_VEC2 at = fGetPosition(*packs->packButtons[pack]->fGetTransform());
        // After the scroll, packs 7 to 12 sit in the first six columns, but keep their own rows.
        EXPECT_FLOAT_EQ(at.x, PACKS::fGridX(pack - 6)) << pack;
        EXPECT_FLOAT_EQ(at.y, PACKS::fGridY(pack));
    }
    EXPECT_FLOAT_EQ(fGetPosition(*packs->pageLeft->fGetTransform()).x, 102);
    EXPECT_GT(fGetPosition(*packs->pageRight->fGetTransform()).x, 1024);
    // The right page button is hidden on the last page, so a click at its old place does nothing.
    fClick(919, 428);  // where the right button was: nothing there now
    EXPECT_EQ(packs->slideState, PACKS::SLIDE_IDLE);
    fClick(102, 428);
    fSeconds(0.8f);
    EXPECT_EQ(packs->page, 0);
    // Pack 1 is back in its column at x 300, the same point the later clicks at (300, 285) use.
    EXPECT_FLOAT_EQ(fGetPosition(*packs->packButtons[0]->fGetTransform()).x, 300);

    // Back to the menu.
    fClick(957, 704);
    EXPECT_EQ(packs->nextScene, PACKS::NEXT_MAIN_MENU);
    fUntilScene(SCENE_KIND_MAINMENU);
}

TEST_F(LevelPacksTest, ProfessionalStartWipesOnlyThatPackAndContinueFindsItsOpenFrame) {
    // Pack 1 played through in both modes, pack 2 half played in professional.
    std::string professional = fPlayedPack(0, 140);
    for (int frame = 0; frame < 4; ++frame) professional += fLevel(10 + frame, 3, 6, 4, 15 * (frame + 1));
    professional += fLevel(14, 1);
    fStartWith(fPlayedPack(0, 120) + fLevel(10, 1), professional);
    fMenuToPacks(1);
    PACKS* packs = fPacks();
    ASSERT_NE(packs, nullptr);
    EXPECT_EQ(fText(packs->modeTitle), getText("professional"));
    EXPECT_EQ(fText(packs->packScores[1]), u"60/" + getText("professional_pack2_goal"));
    // The snapshot lets each choice in the panel be checked against the table before it.
    const LEVELS_TABLE before = levelsInfo;

    // Cancel: nothing happens.
    fClick(static_cast<int>(PACKS::fGridX(1)), static_cast<int>(PACKS::fGridY(1)));
    EXPECT_EQ(packs->panelKind, PACKS::PANEL_PROFESSIONAL);
    EXPECT_EQ(currentPack, 1);
    EXPECT_EQ(fText(packs->professionalTitle), getText("pack2_name")) << "the panel names the pack it asks about";
    fSeconds(0.4f);
    // The click at (497, 413) is Cancel in the professional panel; (497, 307) is Continue and
    // (497, 200) is Start.
    fClick(497, 413);
    fSeconds(0.4f);
    EXPECT_EQ(packs->panel.state, SLIDE_PANEL::CLOSED);
    EXPECT_EQ(currentSceneKind, SCENE_KIND_LEVELPACKS);
    EXPECT_EQ(levelsInfo, before);

    // Continue: the first open frame of pack 2, results kept.
    fClick(static_cast<int>(PACKS::fGridX(1)), static_cast<int>(PACKS::fGridY(1)));
    fSeconds(0.4f);
    fClick(497, 307);
    fUntilScene(SCENE_KIND_LEVEL);
    // Continue goes to the first open frame of pack 2, which is level 14.
    EXPECT_EQ(currentLevel, 14);
    EXPECT_EQ(levelsInfo, before);

    // Continue on pack 1, played through: its first frame, results kept.
    switchScene(newLevelPacksScene());
    fUntilScene(SCENE_KIND_LEVELPACKS);
    fClick(300, 285);
    fSeconds(0.4f);
    fClick(497, 307);
    fUntilScene(SCENE_KIND_LEVEL);
    // When no frame of pack 1 is open, Continue starts at its first frame, level 0.
    EXPECT_EQ(currentLevel, 0);
    EXPECT_EQ(levelsInfo, before);

    // Start on pack 2: its professional frames go, nothing else does.
    switchScene(newLevelPacksScene());
    fUntilScene(SCENE_KIND_LEVELPACKS);
    fClick(static_cast<int>(PACKS::fGridX(1)), static_cast<int>(PACKS::fGridY(1)));
    fSeconds(0.4f);
    fClick(497, 200);
    fUntilScene(SCENE_KIND_LEVEL);
    EXPECT_EQ(currentLevel, 10);
    // The check runs over every field of every level. The junior table, index 0, must be
    // unchanged. In the professional table, index 1, only levels 10 to 19 are reset: all fields
    // become 0 except level 10's result, which is 1.
    for (int level = 0; level < LEVEL_COUNT; ++level)
        for (int field = 0; field < FRAME_FIELDS; ++field) {
            SCOPED_TRACE("level " + std::to_string(level) + " field " + std::to_string(field));
            EXPECT_EQ(levelsInfo[0][0][level][field], before[0][0][level][field]) << "junior untouched";
            int expected = before[1][0][level][field];
            if (level >= 10 && level < 20) expected = level == 10 && field == FIELD_RESULT ? 1 : 0;
            EXPECT_EQ(levelsInfo[1][0][level][field], expected);
        }
}

TEST_F(LevelPacksTest, CheatKeyLeavesBothScenesForTheMenuWithTheSandboxRequest) {
    fStartWith(fLevel(0, 1));
    for (bool frames : {false, true}) {
        SCOPED_TRACE(frames ? "frames" : "packs");
        // The request flag is cleared for each scene, so each scene has to raise it on its own.
        sandboxToggleRequest = false;
        if (frames) fFreshFrames(0);
        else fFreshPacks();
        cheatMode = false;
        fKey('O');
        // Without cheatMode, 'O' leaves the scene as it is.
        EXPECT_NE(currentSceneKind, SCENE_KIND_MAINMENU) << "not without the cheat switch";
        cheatMode = true;
        fKey('O');
        cheatMode = false;
        EXPECT_EQ(currentSceneKind, SCENE_KIND_MAINMENU);
        EXPECT_TRUE(sandboxMode) << "the menu acted on the request";
        // Turns sandbox mode off again, so the second scene starts the same way the first did.
        toggleSandbox(false);
    }
}

// ---------------------------------------------------------------- across scenes

TEST_F(LevelPacksTest, AFramePlayedInTheLevelShowsItsMarksOnTheSheet) {
    // In the saves, level 0 is open 4 and 3 with total 7, level 1 is a spare of 8 and 2 stored at
    // 20, and level 2 is open and unplayed.
    fStartWith(fLevel(0, 2, 4, 3, 7) + fLevel(1, 3, 8, 2, 20) + fLevel(2, 1));
    fMenuToPacks(0);
    fClick(300, 285);  // pack 1
    fUntilScene(SCENE_KIND_FRAMES);
    FRAMES* frames = fFrames();
    EXPECT_EQ(fText(frames->sheetTotals[1]), u"20");
    EXPECT_EQ(fText(frames->buttonMarks[2][0]), u"");
    fClick(static_cast<int>(FRAMES::fFrameX(2)), static_cast<int>(FRAMES::fFrameY(2)));
    fUntilScene(SCENE_KIND_LEVEL);
    EXPECT_EQ(currentLevel, 2);
    auto* level = static_cast<SCENE_CARD_GAME_LEVEL*>(currentScene);
    // Waits up to 600 ticks for the level's opening transition to end before keys are sent.
    for (int i = 0; i < 600 && level->model.transition != 0; ++i) fTick();
    ASSERT_EQ(level->model.transition, 0);
    // Every pin down with the first ball.
    cheatMode = true;
    fKey('W');
    cheatMode = false;
    // Ticks for up to 900 ticks until the finish window, state 7, is up.
    for (int i = 0; i < 900 && level->model.windowState != 7; ++i) {
        // A first strike earns a trophy: its window comes first and is closed.
        if (level->model.windowState == 13) fClick(716, 545);
        fTick();
    }
    ASSERT_EQ(level->model.windowState, 7) << "the finish window is up";
    // The click at (513, 514) is the finish window's frames button.
    fClick(513, 514);  // frames
    fUntilScene(SCENE_KIND_FRAMES);
    frames = fFrames();
    EXPECT_EQ(currentPack, 0);
    EXPECT_EQ(fText(frames->buttonMarks[2][0]), u"X");
    EXPECT_EQ(fText(frames->buttonMarks[2][1]), u"");
    EXPECT_EQ(fText(frames->sheetMarks[2][0]), u"X");
    EXPECT_EQ(fText(frames->sheetMarks[1][1]), u"/");
    // 7, then a spare with a strike after it: 7 + 20 = 27, then the strike waits for its bonus.
    EXPECT_EQ(fText(frames->sheetTotals[1]), u"27");
    // Frame 3's total column shows whatever running total the level stored for it.
    EXPECT_EQ(fText(frames->sheetTotals[2]), numberToText(getLevelField(0, 2, FIELD_SCORE)));
    EXPECT_EQ(fText(frames->sheetTotals[10]), numberToText(getPackTotal(0)));
    EXPECT_NE(frames->frameButtons[3]->state, TC_GUI_BUTTON5::DISABLED) << "the next frame opened";

    // Close: back to the packs, then to the menu.
    fClick(957, 696);
    fUntilScene(SCENE_KIND_LEVELPACKS);
    fClick(957, 704);
    fUntilScene(SCENE_KIND_MAINMENU);
}

}  // namespace
