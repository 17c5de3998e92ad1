// The level scene driven as the engine drives it: mouse positions and buttons go
// into the input state, the scene gets its key events and one update per tick on
// a 60-per-second clock, and draws into the recording render device.
#include "level_scene_fixture.h"

using namespace TVK;

namespace {

// Starting the scene counts one attempt for level 3, sets transition 1 and parks the display at
// HUD_DISTANCE. The field's deal waits for that slide to finish, so the card-fly sound must not
// play before the offset reaches zero.
TEST_F(LevelSceneTest, StartSlidesTheDisplayInThenDealsTheFieldIn) {
    SCENE_CARD_GAME_LEVEL* scene = fStartScene();
    EXPECT_EQ(currentSceneKind, SCENE_KIND_LEVEL);
    EXPECT_EQ(levelAttempts[3], 1);
    EXPECT_EQ(scene->model.transition, 1);
    EXPECT_FLOAT_EQ(scene->hudSlide.offset, SCENE_CARD_GAME_LEVEL::HUD_DISTANCE);
    EXPECT_TRUE(log.fContains("START INIT! --- SCENE_CARD_GAME_LEVEL"));
    EXPECT_TRUE(log.fContains("END INIT! - SCENE_CARD_GAME_LEVEL"));

    // At 0.15 s the slide is under way, and by 0.35 s in total it has ended. So the slide lasts
    // more than 0.15 s and no more than 0.35 s, and the first card-fly sound follows it.
    fSeconds(0.15f);
    EXPECT_GT(scene->hudSlide.offset, 0);
    EXPECT_LT(scene->hudSlide.offset, SCENE_CARD_GAME_LEVEL::HUD_DISTANCE);
    EXPECT_EQ(fCount(SOUND_CARD_FLY), 0) << "the deal waits for the display";
    fSeconds(0.2f);
    EXPECT_FLOAT_EQ(scene->hudSlide.offset, 0);
    EXPECT_EQ(fCount(SOUND_CARD_FLY), 1);
    EXPECT_TRUE(log.fContains("maximumCardID: "));
    fUntilPlay();
    // Once play starts, the first card's flight is over and it sits exactly on its layout
    // position.
    const CARD& card = scene->model.field.cards[0];
    EXPECT_FLOAT_EQ(card.x, card.layoutX);
    EXPECT_FLOAT_EQ(card.y, card.layoutY);
}

// Each case clicks one pause-window button at x 510. windowAfter is read after 0.8 s, plus the
// scatter and re-deal for restart.
TEST_F(LevelSceneTest, PauseWindowSlidesAndEachButtonLeadsToItsAction) {
    struct CASE {
        int buttonY;
        int32_t pending;
        int32_t windowAfter;  // once everything has settled
    };
    // Heights 213, 312 and 413 are continue, restart and options. Only options leaves another
    // window (state 10) open afterwards.
    for (CASE c : {CASE{213, PENDING_CONTINUE, 0}, CASE{413, PENDING_OPTIONS, 10}, CASE{312, PENDING_RESTART, 0}}) {
        SCOPED_TRACE(c.pending);
        // Each case deletes the previous scene so fStartScene builds a fresh one. pauseRequested
        // is cleared because the options case leaves it set.
        delete currentScene;
        pauseRequested = false;
        SCENE_CARD_GAME_LEVEL* scene = fStartScene();
        fUntilPlay();
        // (64, 624) is the pause button: one click both requests the pause and starts the window's
        // slide-in.
        fClick(64, 624);
        EXPECT_TRUE(pauseRequested);
        EXPECT_EQ(scene->model.windowState, 5) << "sliding in";
        fSeconds(0.35f);
        EXPECT_EQ(scene->model.windowState, 4);

        // Clicks on the field do nothing while a window is open.
        int32_t before = scene->model.field.cardsLeft;
        // Both points lie on the field. With a window open, neither click selects a card nor takes
        // a pair, so cardsLeft stays the same.
        fClick(80, 150);
        fClick(530, 150);
        EXPECT_EQ(scene->model.field.selectedCard, -1);
        EXPECT_EQ(scene->model.field.cardsLeft, before);

        // The button starts the slide-out at once (state 6) with its action pending. The action
        // itself is carried out only after the slide.
        fClick(510, c.buttonY);
        EXPECT_EQ(scene->model.windowState, 6) << "sliding out";
        EXPECT_EQ(static_cast<int32_t>(scene->pendingAction), c.pending);
        fSeconds(0.8f);
        // Restart does not reload at once. The field scatters (transition 2) and is then dealt in
        // again, and the loop allows up to 600 ticks, 10 s at 60 per second.
        if (c.pending == PENDING_RESTART) {
            EXPECT_EQ(scene->model.transition, 2) << "the field scatters first";
            for (int i = 0; i < 600 && scene->model.transition != 0; ++i) fTick();
            EXPECT_EQ(scene->model.transition, 0);
            EXPECT_EQ(scene->model.field.cardsLeft, 14) << "the same level laid out again";
        }
        EXPECT_EQ(scene->model.windowState, c.windowAfter);
        // Options keeps the pause requested, since the options window still pauses play; continue
        // and restart clear it.
        EXPECT_EQ(pauseRequested, c.pending == PENDING_OPTIONS) << "only continuing or leaving clears the pause";
        // At least two window flights (in and out) and two button clicks (pause and the window's
        // button) are heard in each case.
        EXPECT_GE(fCount(SOUND_WINDOW_FLY), 2);
        EXPECT_GE(fCount(SOUND_BUTTON_CLICK), 2);
    }
}

// From the pause window, (510, 413) opens the options. (177, 621) opens the credits, (688, 628)
// closes them and (864, 625) is the options' back.
TEST_F(LevelSceneTest, OptionsBackReopensThePauseAndCreditsReturnToOptions) {
    SCENE_CARD_GAME_LEVEL* scene = fStartScene();
    fUntilPlay();
    fClick(64, 624);
    fSeconds(0.35f);
    fClick(510, 413);
    fSeconds(0.7f);
    ASSERT_EQ(scene->model.windowState, 10);

    fClick(177, 621);  // credits
    fSeconds(0.7f);
    EXPECT_EQ(scene->model.windowState, 16);
    fClick(688, 628);  // close credits
    fSeconds(0.7f);
    EXPECT_EQ(scene->model.windowState, 10) << "the credits lead back to the options";

    fClick(864, 625);  // back
    fSeconds(0.7f);
    EXPECT_EQ(scene->model.windowState, 4) << "the pause window again";
}

TEST_F(LevelSceneTest, VolumeKnobDragSetsThePlayersVolume) {
    SCENE_CARD_GAME_LEVEL* scene = fStartScene();
    fUntilPlay();
    players[0].soundVolume = 1.0f;
    scene->pendingAction = PENDING_OPTIONS;
    fClick(64, 624);
    fSeconds(0.35f);
    fClick(510, 413);
    fSeconds(0.7f);
    ASSERT_EQ(scene->model.windowState, 10);

    const float start = SCENE_CARD_GAME_LEVEL::TRACK_START, end = SCENE_CARD_GAME_LEVEL::TRACK_END;
    // The press lands at the track's end on SOUND_TRACK_Y. Button 1 is sent to both the input
    // state and the scene, as the engine sends mouse buttons.
    fMove(static_cast<int>(end), static_cast<int>(SCENE_CARD_GAME_LEVEL::SOUND_TRACK_Y));
    input.fKeyDown(1);
    scene->fOnKeyDown(1);
    fTick();
    fMove(static_cast<int>((start + end) / 2), 100);  // dragging ignores the height
    // x 5000 lies far past the track, and the knob is clamped to TRACK_END rather than following
    // the mouse.
    fMove(5000, 100);
    EXPECT_FLOAT_EQ(scene->knobX[0], end) << "the knob stays on its track";
    // The mouse is released a quarter of the way along the track, and a volume of about 0.25
    // (within 0.01) is stored on release.
    fMove(static_cast<int>(start + (end - start) / 4), 100);
    input.fKeyUp(1);
    scene->fOnKeyUp(1);
    fTick();
    EXPECT_NEAR(players[0].soundVolume, 0.25f, 0.01f);
    EXPECT_TRUE(log.fContains("Sound volume = "));
}

TEST_F(LevelSceneTest, FocusLossPausesOnceAndKeepsTheTimeBeforeTheNextPointIsLost) {
    SCENE_CARD_GAME_LEVEL* scene = fStartScene();
    fUntilPlay();
    LEVEL_MODEL& model = scene->model;
    model.actionPoints = 7;
    // The next point is due 5000 ms of level clock from now. The rest of the test checks that the
    // pause keeps this remainder.
    model.nextDecrease = model.levelClock + 5000;

    pauseRequested = true;  // what the focus-lost handler does
    fTick();
    EXPECT_EQ(model.windowState, 5);
    int flies = fCount(SOUND_WINDOW_FLY);
    // During 20 s in the pause the window flies in only once and no point is lost.
    fSeconds(20);
    EXPECT_EQ(model.windowState, 4);
    EXPECT_EQ(fCount(SOUND_WINDOW_FLY), flies) << "opened once";
    EXPECT_EQ(model.actionPoints, 7) << "no point is lost while paused";

    fClick(510, 213);  // continue
    fSeconds(0.4f);
    EXPECT_EQ(model.windowState, 0);
    EXPECT_FALSE(pauseRequested);
    // The remainder is measured against the level clock. At least 4300 of the 5000 ms must be
    // left, allowing up to 700 ms for the continue click and the slide-out.
    int32_t left = model.nextDecrease - model.levelClock;
    EXPECT_GT(left, 4300) << "the 5 s kept, minus the continue click and slide";
    EXPECT_LE(left, 5000);
    // 5.5 s covers the kept remainder, so exactly one point falls, from 7 to 6.
    fSeconds(5.5f);
    EXPECT_EQ(model.actionPoints, 6);
}

TEST_F(LevelSceneTest, TutorialHintsHoldThePauseAndShopButtons) {
    currentLevel = 0;
    levelsInfo[0][0][1][FIELD_RESULT] = 0;  // level 1 still locked: the tutorial
    SCENE_CARD_GAME_LEVEL* scene = fStartScene();
    ASSERT_TRUE(scene->model.tutorial);
    fUntilPlay();
    // The lesson opens with hint 2 showing. While it shows, both the pause button and the shop
    // button are held.
    ASSERT_EQ(scene->model.currentHint, 2);
    EXPECT_FALSE(scene->hintText.empty());

    fClick(64, 624);
    fSeconds(0.4f);
    EXPECT_EQ(scene->model.windowState, 0) << "no pause while a hint shows";
    fClick(960, 622);
    fSeconds(0.4f);
    EXPECT_EQ(scene->model.windowState, 0) << "the shop opens only at its own hint";

    // Hint 6 is shown directly, and the shop button answers at once. State 2 is read right after
    // the click, before any slide has time to settle.
    scene->model.closeHint();
    scene->model.showHint(6);
    fClick(960, 622);
    EXPECT_EQ(scene->model.windowState, 2) << "hint 6 points at the shop";
}

TEST_F(LevelSceneTest, ShopPurchaseGoesThroughTheConfirmation) {
    players[0].money = 5000;
    SCENE_CARD_GAME_LEVEL* scene = fStartScene();
    fUntilPlay();
    fClick(960, 622);
    fSeconds(0.4f);
    ASSERT_EQ(scene->model.windowState, 1);

    int32_t jokers = players[0].jokers;
    // (657, 313) is the joker button. The confirmation appears at once (confirmState non-zero) and
    // settles at 1 after 0.4 s.
    fClick(657, 313);  // joker
    EXPECT_NE(scene->model.confirmState, 0);
    fSeconds(0.4f);
    EXPECT_EQ(scene->model.confirmState, 1);
    // Cancel at (686, 484) closes the confirmation and leaves money and jokers as they were.
    fClick(686, 484);  // cancel
    fSeconds(0.4f);
    EXPECT_EQ(scene->model.confirmState, 0);
    EXPECT_EQ(players[0].jokers, jokers);

    fClick(657, 313);
    fSeconds(0.4f);
    // Confirm at (304, 478) adds one joker and takes exactly priceOf(SHOP_JOKER) from the 5000.
    fClick(304, 478);  // confirm
    fSeconds(0.4f);
    EXPECT_EQ(players[0].jokers, jokers + 1);
    EXPECT_EQ(players[0].money, 5000 - scene->model.priceOf(SHOP_JOKER));
    EXPECT_EQ(fCount(SOUND_BUY_CLICK), 2);

    fClick(692, 495);  // close
    fSeconds(0.4f);
    EXPECT_EQ(scene->model.windowState, 0);
}

TEST_F(LevelSceneTest, StrikeInTheTenthFramePlaysTheBonusBallInAFreshScene) {
    currentLevel = 9;
    players[0].trophies[8] = true;  // no first-strike trophy window in between
    SCENE_CARD_GAME_LEVEL* first = fStartScene();
    fUntilPlay();
    EXPECT_EQ(levelAttempts[9], 1);
    // The 'W' key is pressed only while cheatMode is on, and cheatMode is switched off again at
    // once.
    cheatMode = true;
    first->fOnKeyDown('W');  // every pin down with the first ball
    cheatMode = false;
    // Up to 1200 ticks (20 s) are allowed for the strike to be scored and the scene replaced.
    for (int i = 0; i < 1200 && currentScene == first; ++i) fTick();
    ASSERT_NE(currentScene, first) << "a fresh scene plays the bonus ball";
    SCENE_CARD_GAME_LEVEL* second = fScene();
    EXPECT_TRUE(tenthFrameBonus);
    EXPECT_EQ(tenthFrameResult, 4);
    EXPECT_EQ(levelAttempts[9], 1) << "a bonus ball is not a new attempt";
    // The fresh scene keeps its display in place (offset 0) but still deals its field in
    // (transition 1).
    EXPECT_FLOAT_EQ(second->hudSlide.offset, 0) << "the display stays in place";
    EXPECT_EQ(second->model.transition, 1);
    fUntilPlay();
    EXPECT_EQ(second->model.field.cardsLeft, 14);
}

TEST_F(LevelSceneTest, FinishWindowContinueLeadsToTheNextLevelOrOutOfThePack) {
    struct CASE {
        int32_t level;
        int32_t pending;
    };
    for (CASE c : {CASE{3, PENDING_NEXT_LEVEL}, CASE{9, PENDING_FRAMES}}) {
        SCOPED_TRACE(c.level);
        delete currentScene;
        resetTenthFrameState();
        currentLevel = c.level;
        SCENE_CARD_GAME_LEVEL* scene = fStartScene();
        fUntilPlay();
        // An open frame: no pins taken, the stock used up.
        scene->model.turnoversLeft = 0;
        // Setting dealPosition to stockCount empties the stock, and turnoversLeft 0 bars another
        // pass. finishLevel then scores an open frame with no pins taken, so neither strike nor
        // spare message sounds.
        scene->model.stock.dealPosition = scene->model.stock.stockCount;
        scene->model.finishLevel();
        for (int i = 0; i < 600 && scene->model.windowState != 7; ++i) fTick();
        ASSERT_EQ(scene->model.windowState, 7);
        EXPECT_EQ(fCount(SOUND_MESSAGE_STRIKE) + fCount(SOUND_MESSAGE_SPARE), 0);
        // (513, 407) is the finish window's continue. Level 3 queues the next level, while level
        // 9, the tenth frame, queues the frames of the pack.
        fClick(513, 407);
        EXPECT_EQ(static_cast<int32_t>(scene->pendingAction), c.pending);
        if (c.pending == PENDING_NEXT_LEVEL) {
            // The next level reuses the scene, so the loop waits on its transition and window
            // state rather than on a scene change.
            for (int i = 0; i < 600 && (scene->model.transition != 0 || scene->model.windowState != 0); ++i) fTick();
            EXPECT_EQ(currentLevel, c.level + 1);
            EXPECT_EQ(currentScene, scene) << "the next level reuses the scene";
        } else {
            for (int i = 0; i < 600 && currentScene == scene; ++i) fTick();
            EXPECT_NE(currentScene, scene) << "out of the pack into a new scene";
            EXPECT_EQ(currentSceneKind, SCENE_KIND_FRAMES) << "the frames of the pack";
        }
    }
}

}  // namespace

namespace {

// A level that cannot be read (missing, empty, broken, nested too deep, of another
// form) or that has no pins is shown but never scored; the file and the reason
// are logged, and the pause window with its ways out opens by itself, saying why,
// again after continue, until the player leaves.
TEST_F(LevelSceneTest, UnreadableLevelOrOneWithoutPinsOffersOnlyTheWaysOut) {
    // The card holds 100 nested elements, well past the 8 levels of nesting the logged reason
    // names.
    std::string deep = "<level countOfCards=\"1\"><card id=\"0\" x=\"100\" y=\"100\" isSpecial=\"true\">";
    for (int i = 0; i < 100; ++i) deep += "<a>";
    for (int i = 0; i < 100; ++i) deep += "</a>";
    deep += "</card></level>";
    struct CASE {
        const char* what;
        const char* name;  // nullptr: a file that does not exist
        std::string xml;
        const char* logged;
        const char* notice;  // the text key the pause window shows
    };
    // Each case pairs its log text with the text key the pause window must show. Only the no-pins
    // file is read, and only it shows level_has_no_pins.
    const CASE cases[] = {
        {"no pins", "nopins.xml", "<level countOfCards=\"0\"/>", "has no pins to play", "level_has_no_pins"},
        {"broken", "broken.xml", "<level><card id=\"0\" x=\"1\"", "broken.xml cannot be read (",
         "level_not_loaded"},
        {"empty", "empty.xml", "", "empty.xml cannot be read (No document element found", "level_not_loaded"},
        {"missing", nullptr, "", "Level_3.xml cannot be read (missing)", "level_not_loaded"},
        {"nested too deep", "deep.xml", deep, "deep.xml cannot be read (nested deeper than 8 elements)",
         "level_not_loaded"},
        {"another form", "other.xml", "<texts><card id=\"0\" isSpecial=\"true\"/></texts>",
         "other.xml has no level element", "level_not_loaded"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        delete currentScene;
        currentScene = nullptr;
        pauseRequested = false;
        // For the missing case no file is written; the override points at Levels/Level_3.xml in
        // the temp folder, so the log names that file.
        levelFileOverride = c.name ? writeLevelFile(c.name, c.xml) : (temp.fPath() / "Levels/Level_3.xml").string();
        // Level 3's record is reset with result 1, so the checks at the end can show that nothing
        // was stored over it.
        levelsInfo[0][0][3] = {};
        levelsInfo[0][0][3][FIELD_RESULT] = 1;
        SCENE_CARD_GAME_LEVEL* scene = fStartScene();
        // There is no click here: within 3 s the pause window must have opened on its own.
        fSeconds(3);
        EXPECT_TRUE(log.fContains(c.logged)) << log.fText();
        EXPECT_FALSE(scene->model.frameFinished);
        EXPECT_EQ(scene->model.windowState, 4) << "the pause window is open without a click";
        EXPECT_TRUE(pauseRequested);
        ASSERT_FALSE(getText(c.notice).empty());
        EXPECT_TRUE(fShowsText(scene->pauseWindow->fGetRoot(), getText(c.notice))) << "the window says why";
        fClick(510, 213);  // continue: nothing to play, so it opens again
        fSeconds(1);
        EXPECT_EQ(scene->model.windowState, 4);
        fClick(510, 603);  // main menu
        EXPECT_EQ(static_cast<int32_t>(scene->pendingAction), PENDING_MAIN_MENU);
        fSeconds(2);
        EXPECT_EQ(getLevelField(0, 3, FIELD_RESULT), 1) << "the open frame stays open: nothing is stored";
        EXPECT_EQ(getLevelField(0, 3, FIELD_SCORE), 0);
    }
}

}  // namespace

namespace {

TEST_F(LevelSceneTest, PairThenStockClickDealsOntoThePiles) {
    SCENE_CARD_GAME_LEVEL* scene = fStartScene();
    fUntilPlay();
    LEVEL_MODEL& model = scene->model;
    int32_t money = players[0].money;
    // Slots 0 and 10 both hold a 5 (a pin and a plain card).
    fClick(static_cast<int>(model.field.cards[0].x), static_cast<int>(model.field.cards[0].y));
    fClick(static_cast<int>(model.field.cards[10].x), static_cast<int>(model.field.cards[10].y));
    EXPECT_GT(players[0].money, money);
    EXPECT_TRUE(std::any_of(scene->floatingScores.begin(), scene->floatingScores.end(),
                            [](const auto& score) { return score.y != -100; }));
    // After 2 s both cards of the pair have left the table.
    fSeconds(2);
    EXPECT_EQ(model.field.cards[0].onTable, 0);
    EXPECT_EQ(model.field.cards[10].onTable, 0);

    int32_t dealt = model.stock.dealPosition;
    // One click on the stock advances dealPosition by pileCount, one card for each pile, and pile
    // 0 gets a top card.
    fClick(static_cast<int>(model.stock.stockX), static_cast<int>(model.stock.stockY));
    fSeconds(1);
    EXPECT_EQ(model.stock.dealPosition, dealt + model.stock.pileCount);
    EXPECT_NE(model.stock.pileTop(0), -1);
}

}  // namespace

// Escape pauses the game and backs out of each window as its own way back does:
// continue, the shop's close, the confirmation's cancel, the options' back; during
// the deal-in and while a hint holds the pause button it does nothing.
TEST_F(LevelSceneTest, EscapePausesAndBacksOutOfEachWindow) {
    pauseRequested = false;
    players[0].money = 5000;
    SCENE_CARD_GAME_LEVEL* scene = fStartScene();
    // The lambda sends key 27 the way the engine does: down into the input state and the scene,
    // one tick, then up.
    auto escape = [&] {
        input.fKeyDown(27);
        scene->fOnKeyDown(27);
        fTick();
        input.fKeyUp(27);
        scene->fOnKeyUp(27);
    };
    // During the deal-in the press is dropped. Two ticks after play starts the window is still
    // closed, so the press was not queued.
    escape();
    EXPECT_EQ(scene->model.windowState, 0) << "nothing while the field is dealt in";
    fUntilPlay();
    fTick(2);
    EXPECT_EQ(scene->model.windowState, 0) << "an Escape of the deal-in is not kept for later";

    escape();
    EXPECT_TRUE(pauseRequested);
    EXPECT_EQ(scene->model.windowState, 5) << "the pause window slides in";
    fSeconds(0.35f);
    ASSERT_EQ(scene->model.windowState, 4);
    escape();
    EXPECT_EQ(scene->model.windowState, 6);
    EXPECT_EQ(static_cast<int32_t>(scene->pendingAction), PENDING_CONTINUE);
    fSeconds(0.5f);
    EXPECT_EQ(scene->model.windowState, 0);
    EXPECT_FALSE(pauseRequested) << "play goes on";

    // The options lead back to the pause window, which continues.
    escape();
    fSeconds(0.35f);
    // From the pause window, (510, 413) opens the options. Escape there goes back to the pause
    // window, and Escape again continues play.
    fClick(510, 413);
    fSeconds(0.7f);
    ASSERT_EQ(scene->model.windowState, 10);
    escape();
    fSeconds(0.7f);
    EXPECT_EQ(scene->model.windowState, 4) << "back to the pause window, as the back button leads";
    escape();
    fSeconds(0.5f);
    EXPECT_EQ(scene->model.windowState, 0);

    // In the shop: the confirmation is cancelled first, then the shop closes.
    const int32_t jokers = players[0].jokers;
    // The shop opens at (960, 622) and the joker's confirmation at (657, 313). Escape then closes
    // only the innermost of the two each time.
    fClick(960, 622);
    fSeconds(0.4f);
    ASSERT_EQ(scene->model.windowState, 1);
    fClick(657, 313);
    fSeconds(0.4f);
    ASSERT_EQ(scene->model.confirmState, 1);
    escape();
    fSeconds(0.4f);
    EXPECT_EQ(scene->model.confirmState, 0);
    EXPECT_EQ(scene->model.windowState, 1) << "the shop stays";
    EXPECT_EQ(players[0].jokers, jokers) << "nothing bought";
    escape();
    fSeconds(0.4f);
    EXPECT_EQ(scene->model.windowState, 0);
}
