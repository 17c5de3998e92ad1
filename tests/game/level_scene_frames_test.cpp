// Frames played through the level scene from the first click to the way out: the
// tenth frame and what follows it, trophies won on the way, the finish window,
// the reports of each attempt, the shop's hints and purchases across a restart of
// the game, the tutorial's pointers, and clicks quicker than an update.
#include <filesystem>

#include "game/level/LEVEL_SCENE_PARTS.h"
#include "game/shell/ENTRY.h"
#include "game/shell/SCORE_HISTORY.h"
#include "level_scene_fixture.h"

using namespace TVK;

namespace {

// Where the way out of the level leads in these tests: a fresh level scene of
// frame 4, so that what the tenth frame leaves behind shows in the next frame.
void toFrameFour() {
    currentLevel = 3;
    currentPack = 0;
    switchScene(new SCENE_CARD_GAME_LEVEL);
}

class LevelFramesTest : public LevelSceneTest {
protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        levelExitToFrames = toFrameFour;
        levelExitToMainMenu = toFrameFour;
    }

    std::u16string fText(TC_GUI_WLABEL* label) { return label ? label->fGetText() : u"(none)"; }
};

// A tenth frame with a spare and its bonus ball, left in the three ways a player
// can: the next frame played must be a frame of its own, not another bonus ball.
TEST_F(LevelFramesTest, TheTenthFrameEndsWhereverThePlayerLeavesIt) {
    enum WAY { FINISH_CONTINUE, PAUSE_FRAMES, PAUSE_MAIN_MENU };
    for (WAY way : {FINISH_CONTINUE, PAUSE_FRAMES, PAUSE_MAIN_MENU}) {
        SCOPED_TRACE(way);
        delete currentScene;
        currentScene = nullptr;
        resetTenthFrameState();
        levelsInfo[0][0][3] = {1, 0, 0, 0, 0};
        levelsInfo[0][0][9] = {1, 0, 0, 0, 0};
        currentLevel = 9;
        SCENE_CARD_GAME_LEVEL* tenth = fStartScene();
        fUntilPlay();

        // Six pins with the first ball, the other four after the turnover: a spare.
        for (int32_t slot : {0, 1, 2, 3, 4, 5}) fKnockDown(slot);
        fPlayOutTheStock();
        ASSERT_EQ(tenth->model.ball1, 6);
        for (int32_t slot : {6, 7, 8, 9}) fKnockDown(slot);
        fUntil([&] { return currentScene != tenth; });
        ASSERT_NE(currentScene, tenth) << "the bonus ball is played in a fresh scene";
        EXPECT_EQ(getLevelField(0, 9, FIELD_RESULT), 3);
        EXPECT_EQ(getLevelField(0, 9, FIELD_BALL1), 6);

        SCENE_CARD_GAME_LEVEL* bonus = fScene();
        ASSERT_TRUE(bonus->model.isBonusBall());
        fUntilPlay();
        if (way == FINISH_CONTINUE) {
            // No pin with the bonus ball.
            fPlayOutTheStock();
            fUntil([&] { return bonus->model.windowState == 7; });
            ASSERT_EQ(bonus->model.windowState, 7);
            EXPECT_EQ(getLevelField(0, 9, FIELD_BALL3), 0);
            EXPECT_EQ(fText(bonus->finishPins), getText("pins_knocked_down") + u" 0")
                << "the bonus ball after a spare knocked down no pin";
            EXPECT_FALSE(tenthFrameBonus) << "the tenth frame is over once its finish window is prepared";
            fClick(513, 407);  // continue: out of the pack
        } else {
            fClick(64, 624);
            fSeconds(0.4f);
            ASSERT_EQ(bonus->model.windowState, 4);
            fClick(510, way == PAUSE_FRAMES ? 507 : 603);
        }
        fUntil([&] { return currentScene != bonus; });
        ASSERT_NE(currentScene, bonus);
        EXPECT_FALSE(tenthFrameBonus);

        // The next frame: no pin down with either ball.
        SCENE_CARD_GAME_LEVEL* next = fScene();
        ASSERT_EQ(currentLevel, 3);
        EXPECT_EQ(next->model.turnoversAtStart, 1);
        fUntilPlay();
        fPlayOutTheStock();  // the turnover
        fPlayOutTheStock();  // the end of the frame
        ASSERT_TRUE(next->model.frameFinished);
        EXPECT_EQ(getLevelField(0, 3, FIELD_RESULT), 2) << "an open frame";
        EXPECT_EQ(getLevelField(0, 3, FIELD_BALL1), 0);
        EXPECT_EQ(getLevelField(0, 3, FIELD_BALL2), 0);
    }
}

// A trophy won with the tenth frame's strike is shown before the bonus ball, with
// its prize, and its texts broken into lines where they say so.
TEST_F(LevelFramesTest, TrophyOfTheTenthFrameShowsBeforeTheBonusBall) {
    currentLevel = 9;
    SCENE_CARD_GAME_LEVEL* tenth = fStartScene();
    fUntilPlay();
    const int32_t money = players[0].money;
    cheatMode = true;
    tenth->fOnKeyDown('W');
    cheatMode = false;
    fSeconds(4);
    ASSERT_EQ(currentScene, tenth) << "the bonus ball waits for the trophy window";
    EXPECT_EQ(tenth->model.windowState, 13);
    EXPECT_TRUE(players[0].trophies[8]);
    const int32_t prize = getTextInt("trophy_9_prize");
    EXPECT_EQ(players[0].money, money + prize + tenth->model.moneyEarned);
    EXPECT_EQ(fText(tenth->trophyPrize), getText("prize") + u": " + level_scene::fNumber(prize));
    for (TC_GUI_WLABEL* label : {tenth->trophyName, tenth->trophyText, tenth->trophyPrize})
        EXPECT_EQ(fText(label).find(u'|'), std::u16string::npos) << "a line break, not a bar";
    EXPECT_NE(fText(tenth->trophyText).find(u'\n'), std::u16string::npos);

    // The scene deletes itself when the bonus ball's scene takes over.
    const int32_t earned = tenth->model.moneyEarned;
    fClick(716, 545);  // close
    fUntil([&] { return currentScene != tenth; }, 3);
    ASSERT_NE(currentScene, tenth) << "closing the trophy window starts the bonus ball";
    EXPECT_TRUE(tenthFrameBonus);
    EXPECT_EQ(players[0].money, money + prize + earned) << "the prize is paid once";
}

TEST_F(LevelFramesTest, FinishWindowNamesStrikesAndSpares) {
    struct CASE {
        const char* how;
        std::u16string title;
    };
    for (const CASE& c : {CASE{"strike", getText("hint_22")}, CASE{"spare", getText("hint_23")}, CASE{"open", u""}}) {
        SCOPED_TRACE(c.how);
        delete currentScene;
        levelsInfo[0][0][3] = {1, 0, 0, 0, 0};
        players[0].trophies.fill(true);  // no trophy window in between
        SCENE_CARD_GAME_LEVEL* scene = fStartScene();
        fUntilPlay();
        const std::string how = c.how;
        if (how == "strike") {
            for (int32_t slot = 0; slot < 10; ++slot) fKnockDown(slot);
        } else {
            for (int32_t slot : {0, 1, 2}) fKnockDown(slot);
            fPlayOutTheStock();
            if (how == "spare")
                for (int32_t slot = 3; slot < 10; ++slot) fKnockDown(slot);
            else
                fPlayOutTheStock();
        }
        fUntil([&] { return scene->model.windowState == 7; });
        ASSERT_EQ(scene->model.windowState, 7);
        EXPECT_EQ(fText(scene->finishTitle), c.title);
        EXPECT_EQ(fText(scene->finishPins), getText("pins_knocked_down") + u" " + (how == "open" ? u"3" : u"10"));
    }
}

// Every attempt leaves its own report: a restart does not overwrite the first, and
// the frame reached with Continue counts its attempt too.
TEST_F(LevelFramesTest, EachAttemptWritesItsOwnReport) {
    SCENE_CARD_GAME_LEVEL* scene = fStartScene();
    auto finishOpen = [&] {
        fUntilPlay();
        fPlayOutTheStock();
        fPlayOutTheStock();
        fUntil([&] { return scene->model.windowState == 7; });
        ASSERT_EQ(scene->model.windowState, 7);
    };
    finishOpen();
    fClick(513, 620);  // restart
    fUntil([&] { return scene->model.transition == 1; });
    finishOpen();
    fClick(513, 407);  // continue to the next frame
    fUntil([&] { return currentLevel == 4 && scene->model.transition == 1; });
    finishOpen();

    const std::filesystem::path folder = temp.fPath() / "Statistics" / "5";
    for (const char* name : {"level_number_4_1_00.txt", "level_number_4_2_00.txt", "level_number_5_1_00.txt"})
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
}

// Every play finished in the scene lands in the player's score history with the
// figures the player was shown: a strike, a spare and an open frame, then a tenth
// frame's spare and its bonus ball, and a tenth frame of two strikes and a last ball,
// whose finish window counts that ball's pins alone. The history found damaged at
// the start is kept aside and play goes on.
TEST_F(LevelFramesTest, EachPlayIsAddedToTheScoreHistory) {
    const std::string history = historyFilePath(0, 0);
    test_support::fWriteFile(history, "<history><play pack=\"1\"");
    players[0].trophies.fill(true);  // no trophy window in between
    struct CASE {
        const char* how;
        int32_t level;
        std::vector<HISTORY_RECORD> added;  // without time, money and seconds, checked apart
    };
    const CASE cases[] = {
        {"strike", 3, {{"", 1, 4, 0, 10, 0, -1, 4, 10, 0, 0}}},
        {"spare", 3, {{"", 1, 4, 0, 3, 7, -1, 3, 10, 0, 0}}},
        {"open", 3, {{"", 1, 4, 0, 3, 0, -1, 2, 3, 0, 0}}},
        {"tenth", 19, {{"", 2, 10, 0, 6, 4, 0, 3, 10, 0, 0}, {"", 2, 10, 1, 6, 4, 2, 2, 2, 0, 0}}},
        {"tenth strikes", 19,
         {{"", 2, 10, 0, 10, 0, 0, 4, 10, 0, 0},
          {"", 2, 10, 1, 10, 10, -1, 4, 10, 0, 0},
          {"", 2, 10, 2, 10, 10, 3, 2, 3, 0, 0}}},
    };
    size_t count = 0;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.how);
        delete currentScene;
        currentScene = nullptr;
        resetTenthFrameState();
        currentLevel = c.level;
        currentPack = c.level / 10;
        levelsInfo[0][0][c.level] = {1, 0, 0, 0, 0};
        const std::string how = c.how;
        SCENE_CARD_GAME_LEVEL* scene = fStartScene();
        fUntilPlay();
        if (how == "strike") {
            for (int32_t slot = 0; slot < 10; ++slot) fKnockDown(slot);
        } else if (how == "tenth") {
            for (int32_t slot : {0, 1, 2, 3, 4, 5}) fKnockDown(slot);
            fPlayOutTheStock();
            for (int32_t slot : {6, 7, 8, 9}) fKnockDown(slot);
            fUntil([&] { return currentScene != scene; });
            ASSERT_NE(currentScene, scene);
            scene = fScene();
            ASSERT_TRUE(scene->model.isBonusBall());
            fUntilPlay();
            for (int32_t slot : {0, 1}) fKnockDown(slot);
            fPlayOutTheStock();
        } else if (how == "tenth strikes") {
            for (int32_t ball = 0; ball < 2; ++ball) {
                for (int32_t slot = 0; slot < 10; ++slot) fKnockDown(slot);
                fUntil([&] { return currentScene != scene; });
                ASSERT_NE(currentScene, scene);
                scene = fScene();
                fUntilPlay();
            }
            for (int32_t slot : {0, 1, 2}) fKnockDown(slot);
            fPlayOutTheStock();
        } else {
            for (int32_t slot : {0, 1, 2}) fKnockDown(slot);
            fPlayOutTheStock();
            if (how == "spare")
                for (int32_t slot = 3; slot < 10; ++slot) fKnockDown(slot);
            else
                fPlayOutTheStock();
        }
        fUntil([&] { return scene->model.windowState == 7; });
        ASSERT_EQ(scene->model.windowState, 7);

        std::vector<HISTORY_RECORD> records;
        ASSERT_EQ(loadHistory(0, 0, records), SAVE_LOADED);
        ASSERT_EQ(records.size(), count + c.added.size());
        for (size_t i = 0; i < c.added.size(); ++i) {
            HISTORY_RECORD found = records[count + i];
            EXPECT_EQ(found.when.size(), 19u) << found.when;
            found.when.clear();
            found.money = found.seconds = 0;
            EXPECT_EQ(found, c.added[i]) << "record " << i << ": balls " << found.ball1 << " " << found.ball2 << " "
                                         << found.ball3 << ", result " << found.result << ", pins " << found.pins;
        }
        // The last play's money is what the frame paid, its time the report's, and
        // the pins of a whole frame those the finish window names.
        const HISTORY_RECORD& last = records.back();
        EXPECT_EQ(last.money, scene->model.moneyEarned);
        EXPECT_EQ(fText(scene->finishPins), getText("pins_knocked_down") + u" " + level_scene::fNumber(last.pins));
        const std::string report =
            test_support::fReadFile(scene->model.reportFolder() + "/" + scene->model.reportFileName());
        const size_t time = report.find("Time=");
        ASSERT_NE(time, std::string::npos);
        EXPECT_EQ(last.seconds, std::stoi(report.substr(time + 5, 2)) * 60 + std::stoi(report.substr(time + 8, 2)));
        count = records.size();
    }
    EXPECT_EQ(test_support::fReadFile(history + ".unreadable"), "<history><play pack=\"1\"");
    EXPECT_TRUE(log.fContains("Unreadable " + history + " kept as " + history + ".unreadable"));
}

// A joker bought in the shop, then the game closed in the middle of the frame:
// on the next start the money paid and the joker bought are both there.
TEST_F(LevelFramesTest, PurchaseAndItsPriceSurviveClosingTheGame) {
    players[0].money = 5000;
    savePlayers();  // the file a running game has
    const int32_t jokers = players[0].jokers;
    SCENE_CARD_GAME_LEVEL* scene = fStartScene();
    fUntilPlay();
    fClick(960, 622);
    fSeconds(0.4f);
    fClick(657, 313);  // joker
    fSeconds(0.4f);
    fClick(304, 478);  // confirm
    fSeconds(0.4f);
    const int32_t price = scene->model.priceOf(SHOP_JOKER);
    ASSERT_EQ(players[0].jokers, jokers + 1);

    onClose(nullptr);
    players = {};
    loadPlayers();  // the next start
    EXPECT_EQ(players[0].jokers, jokers + 1);
    EXPECT_EQ(players[0].money, 5000 - price) << "the price is paid in the same write as the joker";
}

TEST_F(LevelFramesTest, ShopHintsShowThroughTheScene) {
    // The tutorial explains the shop once it has slid in.
    currentLevel = 0;
    levelsInfo[0][0][1][FIELD_RESULT] = 0;
    SCENE_CARD_GAME_LEVEL* scene = fStartScene();
    ASSERT_TRUE(scene->model.tutorial);
    fUntilPlay();
    scene->model.closeHint();
    scene->model.showHint(6);
    fClick(960, 622);
    fSeconds(0.4f);
    ASSERT_EQ(scene->model.windowState, 1);
    EXPECT_EQ(scene->model.currentHint, 7);
    EXPECT_FALSE(scene->hintText.empty());

    // Outside the tutorial, the mouse over a shop button explains it.
    delete currentScene;
    currentLevel = 3;
    scene = fStartScene();
    fUntilPlay();
    fClick(960, 622);
    fSeconds(0.4f);
    ASSERT_EQ(scene->model.windowState, 1);
    struct CASE {
        int x, y;
        int32_t hint;
    };
    for (CASE c : {CASE{500, 313, 12}, CASE{343, 320, 13}, CASE{657, 300, 14}, CASE{510, 600, 0}}) {
        hintShown = {};
        fMove(c.x, c.y);
        fTick();
        EXPECT_EQ(scene->model.currentHint, c.hint) << c.x << "," << c.y;
    }
}

// Closing the tutorial's shop asks the player to use a joker; one without a joker
// must not be held by that hint.
TEST_F(LevelFramesTest, TutorialJokerHintOnlyForAPlayerWithAJoker) {
    for (int32_t jokers : {1, 0}) {
        SCOPED_TRACE(jokers);
        delete currentScene;
        hintShown = {};
        currentLevel = 0;
        levelsInfo[0][0][1][FIELD_RESULT] = 0;
        players[0].jokers = jokers;
        SCENE_CARD_GAME_LEVEL* scene = fStartScene();
        fUntilPlay();
        scene->model.closeHint();
        scene->model.showHint(6);
        fClick(960, 622);
        fSeconds(0.4f);
        fClick(692, 495);  // close the shop
        fSeconds(0.4f);
        ASSERT_EQ(scene->model.windowState, 0);
        EXPECT_EQ(scene->model.currentHint, jokers > 0 ? 9 : 0);
        if (jokers == 0) {
            const int32_t dealt = scene->model.stock.dealPosition;
            fClickStock();
            fSeconds(0.6f);
            EXPECT_GT(scene->model.stock.dealPosition, dealt) << "play goes on";
        }
    }
}

// Each tutorial hint that names a card, pile or display points at it from inside
// the table, pulses it, and keeps its panel off it.
TEST_F(LevelFramesTest, TutorialPointersFollowWhatTheHintNames) {
    currentLevel = 0;
    levelsInfo[0][0][1][FIELD_RESULT] = 0;
    SCENE_CARD_GAME_LEVEL* scene = fStartScene();
    fUntilPlay();
    LEVEL_MODEL& model = scene->model;
    model.closeHint();  // hint 2 holds the stock
    fClickStock();      // a card on every pile
    fSeconds(1);
    using TARGET = SCENE_CARD_GAME_LEVEL::HINT_TARGET;
    struct CASE {
        int32_t hint;
        int32_t kind;
        int32_t index;
    };
    // Hint 3 first, so that 28 and 27 follow it as they do in play.
    model.showHint(3);
    for (CASE c : {CASE{28, TARGET::STOCK, 0}, CASE{27, TARGET::CARD, 10}, CASE{4, TARGET::PILE, 1},
                   CASE{5, TARGET::BUTTON, 0}}) {
        SCOPED_TRACE(c.hint);
        if (c.hint == 28 || c.hint == 27) {
            model.closeHint();  // 3 leads to 28, 28 to 27
        } else {
            model.hintPile = c.index;
            model.showHint(c.hint);
        }
        ASSERT_EQ(model.currentHint, c.hint);
        fTick();
        const TARGET target = scene->fHintTarget();
        EXPECT_EQ(target.kind, c.kind);
        if (c.kind != TARGET::BUTTON) {
            EXPECT_EQ(target.index, c.index);
            EXPECT_TRUE(scene->fHintPulses(c.kind, c.index));
        }
        if (c.kind == TARGET::CARD) {
            EXPECT_FLOAT_EQ(target.x, model.field.cards[c.index].x);
            EXPECT_FLOAT_EQ(target.y, model.field.cards[c.index].y);
        }
        const auto& arrow = scene->hintPointer;
        ASSERT_TRUE(arrow.shown);
        EXPECT_GE(arrow.y - 48, 0);
        EXPECT_LE(arrow.y + 48, 768);
        EXPECT_NEAR(arrow.x, target.x, 32);
        EXPECT_LT(std::fabs(arrow.y - target.y), target.halfH + 100) << "next to what it points at";
        const auto& panel = scene->hintPanel;
        const bool apart = std::fabs(panel.x - target.x) >= panel.halfW + target.halfW ||
                           std::fabs(panel.y - target.y) >= panel.halfH + target.halfH;
        EXPECT_TRUE(apart) << "the hint panel leaves the target free";
    }
}

// Press and release both before the next update, as a touchpad tap delivers them.
TEST_F(LevelFramesTest, QuickClickOpensThePauseWindow) {
    SCENE_CARD_GAME_LEVEL* scene = fStartScene();
    fUntilPlay();
    fMove(64, 624);
    fTick();
    input.fKeyDown(1);
    scene->fOnKeyDown(1);
    input.fKeyUp(1);
    scene->fOnKeyUp(1);
    fTick(3);
    EXPECT_EQ(scene->model.windowState, 5);
    EXPECT_TRUE(pauseRequested);
}

TEST_F(LevelFramesTest, StockIsNamedBesideIt) {
    SCENE_CARD_GAME_LEVEL* scene = fStartScene();
    fUntilPlay();
    ASSERT_NE(scene->stockLabel, nullptr);
    EXPECT_EQ(fText(scene->stockLabel), getText("hint_18"));
    EXPECT_FLOAT_EQ(scene->stockLabel->fGetTransform()->position.x, scene->model.stock.stockX);
}

}  // namespace
