/*
 * Plays a LEVEL_MODEL through whole frames against a recording host. Each case writes a level
 * file, starts the model and lets the deal-in transition end. It then clicks cards, piles and the
 * stock by mouse coordinates and advances time in 1/60 s steps. Results are read from the model's
 * fields, the game-wide levelsInfo records, the player's money and bonus stock, the host's
 * recorded messages, hints and trophies, and the log. The cases cover matching, scoring and the
 * multiplier, frame results with tenth-frame bonus balls, bonus draws, the shop, values at int32
 * limits, covering loops, the results report, trophies and hints.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "game/level/BOWLING.h"
#include "game/level/LEVEL_MODEL.h"
#include "game/level/LEVEL_MODEL_PARTS.h"
#include "game/shell/SAVE_FILE.h"
#include "level_model_fixture.h"

namespace {
// Pins 0-9 pair up as (0,1) (2,3) ... by value; the plain cards 10-13 are a 7, a 7,
// an 8 and a joker. Ids: value = id % 13 + 2.
const std::string PAIRED = "0,13,1,14,2,15,3,16,4,17,5,18,6,777";

// Each case builds a fresh LEVEL_MODEL through start. The game-wide state the fixture sets up
// carries over between cases in one test unless a case resets it.
class LevelPlay : public LevelModelTest {
protected:
    // With currentPack = level / 10, level 9 is the last frame of pack 0. The model reads the
    // file, deals in, and is then updated at 60 steps a second for at most 10 s until its
    // transition ends.
    void start(const std::string& xml, int32_t level = 3) {
        currentLevel = level;
        currentPack = level / 10;
        model = std::make_unique<LEVEL_MODEL>(&host);
        model->fStartWithFile(writeLevelFile("level.xml", xml));
        model->dealIn();
        for (int i = 0; i < 600 && model->transition != 0; ++i) model->fUpdate(1.0f / 60);
        ASSERT_EQ(model->transition, 0);
    }
    // Advances the model in fixed 1/60 s steps, about 60 steps for each second asked for.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) model->fUpdate(1.0f / 60);
    }
    void clickAt(float x, float y) {
        model->fMouseMove(x, y);
        model->onLeftClick();
    }
    // Clicks where the card is drawn now, its current x and y, which is not always its layout
    // place.
    void clickCard(int32_t slot) { clickAt(model->field.cards[slot].x, model->field.cards[slot].y); }
    void clickPile(int32_t pile) {
        // Piles are counted from 1 here: pile 1 sits pileSpacing to the right of the stock, and
        // each further pile lies 85 units beyond it. pushPile counts from 0.
        clickAt(model->stock.stockX + model->stock.pileSpacing + (pile - 1) * 85.0f, model->stock.stockY);
    }
    void clickStock() { clickAt(model->stock.stockX, model->stock.stockY); }
    // Puts a card id on top of a pile (0-based), as a deal would.
    void pushPile(int32_t pile, int32_t id, bool bonus = false) {
        CARD_STOCK& s = model->stock;
        // Moves every entry one place deeper so that index 0, the top, is free; the pile needs
        // room for one more.
        for (int32_t j = s.pileSizes[pile]; j > 0; --j) {
            s.pileIds[pile][j] = s.pileIds[pile][j - 1];
            s.pileCards[pile][j] = s.pileCards[pile][j - 1];
            s.pileBonus[pile][j] = s.pileBonus[pile][j - 1];
        }
        s.pileIds[pile][0] = id;
        // Only the id goes on the pile, with no card record attached.
        s.pileCards[pile][0] = nullptr;
        s.pileBonus[pile][0] = bonus ? 1 : 0;
        ++s.pileSizes[pile];
        ++s.pileBonusSizes[pile];
        s.refreshPlaces();
    }
    void knockDown(std::initializer_list<int32_t> slots) {
        // Skips clicking and matching entirely; the 2 s wait lets the removals finish.
        for (int32_t slot : slots) model->removeSingle(1, slot);
        run(2.0f);
    }
    // Deals the whole stock and clicks it once more (the turnover or the end).
    void runStockOut() {
        // Two hundred deals of half a second each bound the loop; the final click then meets the
        // empty stock.
        for (int i = 0; i < 200 && !model->stock.exhausted(); ++i) {
            clickStock();
            run(0.5f);
        }
        clickStock();
    }
    // Reads the record kept for a level at levelsInfo[0][0], the same place the fixture fills.
    FRAME_RECORD stored(int32_t level) const { return levelsInfo[0][0][level]; }

    std::unique_ptr<LEVEL_MODEL> model;
};

// Seeds rand() so that the next rand() % 100 falls in [low, high].
void seedForDraw(int32_t low, int32_t high) {
    // Tries seeds 1, 2, 3 and so on until the first rand() % 100 falls in range. It then seeds
    // again with that seed, so the model's next rand() repeats the draw.
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        const int32_t r = std::rand() % 100;
        if (r >= low && r <= high) {
            std::srand(seed);
            return;
        }
    }
}
}  // namespace

// ---- clicking and matching ------------------------------------------------------------

TEST_F(LevelPlay, FieldCardsMatchByValueOrJoker) {
    // By the id rule, slots 10 and 11 are both 7s, slot 12 is an 8 and slot 13 is the joker id
    // 777. Slot 0 (id 0) and slot 1 (id 13) are both 2s, so pairing 10 with 12, or 11 with 0,
    // fails.
    struct CASE {
        int32_t first, second;
        bool removed;
    } cases[] = {{10, 11, true}, {10, 12, false}, {12, 13, true}, {0, 1, true}, {11, 0, false}};
    for (const CASE& c : cases) {
        start(rowLevel(PAIRED));
        clickCard(c.first);
        EXPECT_EQ(model->field.selectedCard, c.first);
        clickCard(c.second);
        // state 1 marks a card on its way off; after the 2 s wait it is off the table, and
        // cardsLeft has dropped from 14 to 12.
        EXPECT_EQ(model->field.cards[c.first].state == 1, c.removed) << c.first << "+" << c.second;
        EXPECT_EQ(model->field.cards[c.second].state == 1, c.removed) << c.first << "+" << c.second;
        // A failed pair leaves the second card selected.
        EXPECT_EQ(model->field.selectedCard, c.removed ? -1 : c.second);
        run(2.0f);
        EXPECT_EQ(model->field.cards[c.first].onTable, c.removed ? 0 : 1);
        EXPECT_EQ(model->field.cardsLeft, c.removed ? 12 : 14);
    }
}

// Ids 31 and 44 are 7s (31 % 13 + 2 and 44 % 13 + 2), and id 6 is an 8.
TEST_F(LevelPlay, PileTopsMatchFieldCardsAndEachOther) {
    start(rowLevel(PAIRED));
    pushPile(0, 31);  // a 7
    pushPile(1, 44);  // a 7
    clickPile(1);
    EXPECT_EQ(model->selectedPile, 1);
    // Selecting pile 1 and then pile 2 pairs the two tops directly, with no field card.
    clickPile(2);
    EXPECT_EQ(model->selectedPile, -1);
    run(2.0f);
    EXPECT_EQ(model->stock.pileSizes[0] + model->stock.pileSizes[1], 0) << "two pile tops removed without a field card";

    pushPile(0, 31);
    pushPile(1, 6);  // an 8
    clickPile(2);
    clickCard(10);  // a 7 does not match the selected 8: the card is selected instead
    EXPECT_EQ(model->selectedPile, -1);
    EXPECT_EQ(model->field.selectedCard, 10);
    // The selected 7 in slot 10 pairs with the 7 on the first pile, leaving the 8 on the second.
    clickPile(1);
    run(2.0f);
    EXPECT_EQ(model->field.cards[10].onTable, 0);
    EXPECT_EQ(model->stock.pileSizes[0], 0);
    EXPECT_EQ(model->stock.pileTop(1), 6);
}

TEST_F(LevelPlay, CoveredCardsAndPlaceHoldersCannotBeClicked) {
    start(rowLevel(PAIRED));
    // Listing slot 11 in over is enough to block slot 10.
    model->field.cards[10].over = {11};
    clickCard(10);
    EXPECT_EQ(model->field.selectedCard, -1) << "a covered card is not taken even face up";
    model->stock.pileSizes = {3, 1, 0, 0, 0};
    for (int32_t j = 0; j < 3; ++j) model->stock.pileIds[0][j] = 5;
    model->stock.pileIds[1][0] = 5;
    // With three cards on pile 0 and one on pile 1, addPile opens a third pile holding only a
    // place holder, which is then clicked.
    ASSERT_TRUE(model->stock.addPile());
    clickPile(3);
    EXPECT_EQ(model->selectedPile, -1) << "a place holder is no card";
}

TEST_F(LevelPlay, ACardFlyingOffCannotBeTakenTwice) {
    start(rowLevel(PAIRED));
    pushPile(0, 31);
    clickCard(10);
    clickCard(11);
    // Slot 10 is flying off; a later click on it must neither select it nor pair it with the 7 on
    // the pile.
    ASSERT_EQ(model->field.cards[10].state, 1);
    clickPile(1);
    clickCard(10);
    EXPECT_EQ(model->field.selectedCard, -1);
    EXPECT_EQ(model->stock.pileTop(0), 31);
}

// A click on the empty table disarms the joker without spending it. Arming again and clicking a
// pile turns its top into JOKER_ID and spends one joker.
TEST_F(LevelPlay, JokerIsSpentOnlyWhenApplied) {
    players[0].jokers = 2;
    start(rowLevel(PAIRED));
    pushPile(0, 8);  // a 10
    model->armJoker();
    EXPECT_TRUE(model->jokerArmed);
    clickAt(500, 500);  // an empty part of the table
    EXPECT_FALSE(model->jokerArmed);
    EXPECT_EQ(players[0].jokers, 2);

    model->armJoker();
    clickPile(1);
    EXPECT_EQ(model->stock.pileTop(0), JOKER_ID);
    EXPECT_EQ(players[0].jokers, 1);
    EXPECT_EQ(players[0].jokersUsed, 1);
    // jokerUses records 14, the number of field cards still on the table when the joker was
    // applied.
    EXPECT_EQ(model->jokerUses, std::vector<int32_t>{14});
    clickCard(12);  // the 8 now matches the joker on the pile
    clickPile(1);
    run(2.0f);
    EXPECT_EQ(model->field.cards[12].onTable, 0);
}

// ---- money and the multiplier ------------------------------------------------------------

TEST_F(LevelPlay, PairsPayByPinsAndMultiplier) {
    start(rowLevel(PAIRED));
    model->actionPoints = 10;  // the next pair reaches multiplier 3
    const int32_t before = players[0].money;
    clickCard(0);
    clickCard(1);
    EXPECT_EQ(model->multiplier, 3);
    EXPECT_EQ(players[0].money - before, 150);
    // Id 27 is a 3, the value of pin 2 (id 1).
    pushPile(0, 27);  // a 3 for pin 2
    model->actionPoints = 10;
    clickCard(2);
    clickPile(1);
    EXPECT_EQ(players[0].money - before, 150 + 75) << "a pile card is never a pin";
    EXPECT_EQ(model->moneyEarned, 225);
}

TEST_F(LevelPlay, MultiplierRisesEveryFivePairsAndDrainsWhenIdle) {
    start(rowLevel(PAIRED));
    // scorePair adds one point per call; the fifth raises the multiplier to 2 with one sound. This
    // matches 4 points giving 1, 5 giving 2 and 10 giving 3, as seen elsewhere.
    for (int32_t i = 0; i < 4; ++i) model->scorePair(0, 0, 0);
    EXPECT_EQ(model->multiplier, 1);
    model->scorePair(0, 0, 0);
    EXPECT_EQ(model->multiplier, 2);
    EXPECT_EQ(model->maxMultiplier, 2);
    EXPECT_EQ(std::count(host.sounds.begin(), host.sounds.end(), SOUND_MULTIPLIER), 1);
    // The level clock counts whole milliseconds of each update's step.
    while (model->levelClock + 20 < model->nextDecrease) model->fUpdate(1.0f / 60);
    EXPECT_EQ(model->actionPoints, 5);
    // Crossing nextDecrease drains one point, from 5 to 4, which drops the multiplier to 1 while
    // maxMultiplier keeps 2.
    run(0.1f);
    EXPECT_EQ(model->actionPoints, 4);
    EXPECT_EQ(model->multiplier, 1);
    EXPECT_EQ(model->maxMultiplier, 2);
    EXPECT_TRUE(log.fContains("actionPoints (decreased):4"));
}

// ---- balls and the frame result -------------------------------------------------------------

TEST_F(LevelPlay, AllPinsBeforeTheTurnoverIsAStrike) {
    // Pairs (0,1) through (8,9) clear all ten pins with the first ball.
    start(rowLevel(PAIRED));
    for (int32_t pin = 0; pin < 10; pin += 2) {
        clickCard(pin);
        clickCard(pin + 1);
    }
    run(3.0f);
    // result 4 is a strike, 3 a spare and 2 an open frame, as the later cases show. A stored
    // FRAME_RECORD reads result, ball 1, ball 2, running total, ball 3.
    ASSERT_TRUE(model->frameFinished);
    EXPECT_EQ(model->result, 4);
    EXPECT_EQ(model->ball1, 10);
    EXPECT_EQ(model->scoreBoxes[0], "X");
    // Frames 1-3 have no result yet, so no running total reaches this one.
    EXPECT_EQ(stored(3), (FRAME_RECORD{4, 10, 0, -1, 0}));
    EXPECT_EQ(host.messages.back(), "Strike!");
    EXPECT_EQ(host.trophies, std::vector<int32_t>{9}) << "the first strike";
    // The finish window opens only once the trophy window closes.
    model->fTrophyWindowClosed();
    EXPECT_EQ(host.finishWindows, 1);
    // After the strike, the next level's result becomes 1, the value the fixture gives every
    // reachable level.
    EXPECT_EQ(stored(4)[FIELD_RESULT], 1) << "the next frame is open";
}

// Seven pins fall before the stock runs out, so the turnover closes ball 1 at 7. Ball 2 either
// clears the last three (a spare, 10 pins) or leaves one standing and runs the stock out again (an
// open frame, 9 pins).
TEST_F(LevelPlay, TurnoverWithThreePinsLeftThenSpareOrOpen) {
    struct CASE {
        bool clearAll;
        int32_t result, ball2;
        const char* message;
    } cases[] = {{true, 3, 3, "Spare!"}, {false, 2, 2, "9 pins down"}};
    for (const CASE& c : cases) {
        start(rowLevel(PAIRED));
        knockDown({0, 1, 2, 3, 4, 5, 6});
        runStockOut();
        EXPECT_EQ(model->turnoversLeft, 0);
        EXPECT_EQ(model->ball1, 7);
        EXPECT_EQ(model->scoreBoxes[0], "7");
        EXPECT_EQ(host.messages.back(), "7 pins down");
        // The turnover returns all 20 dealt cards to the stock for ball 2.
        EXPECT_EQ(model->stock.stockCount, 20) << "the piles went back into the stock";
        run(2.0f);
        if (c.clearAll)
            knockDown({7, 8, 9});
        else
            knockDown({7, 8});
        if (!c.clearAll) runStockOut();
        run(0.1f);
        ASSERT_TRUE(model->frameFinished);
        EXPECT_EQ(model->result, c.result);
        EXPECT_EQ(model->ball2, c.ball2);
        EXPECT_EQ(host.messages.back(), c.message);
        EXPECT_EQ(stored(3)[FIELD_BALL1], 7);
        EXPECT_EQ(stored(3)[FIELD_BALL2], c.ball2);
        // Resets the stored record so the second case is not judged against the first.
        levelsInfo[0][0][3] = {1, 0, 0, 0, 0};
    }
}

// The last three pins fall while the turnover message is showing. The finish is held back until
// the message has faded, and then it counts as a spare.
TEST_F(LevelPlay, LastPinDuringTheMessageFinishesAfterItFades) {
    start(rowLevel(PAIRED));
    knockDown({0, 1, 2, 3, 4, 5, 6});
    runStockOut();
    ASSERT_TRUE(model->messageOnScreen());
    for (int32_t pin : {7, 8, 9}) model->removeSingle(1, pin);
    run(0.9f);
    EXPECT_TRUE(model->finishAfterMessage);
    EXPECT_FALSE(model->frameFinished);
    EXPECT_TRUE(log.fContains("needToFinishAfterMessage = true"));
    run(1.5f);
    EXPECT_TRUE(model->frameFinished);
    EXPECT_EQ(model->result, 3);
}

// A new result replaces the best one when it is higher, or equal with at least as many pins. For
// example, 7 + 2 beats 5 + 3, and 7 + 3 (a spare) beats 9 + 0 (open).
TEST_F(LevelPlay, BestRecordIsKeptUnlessMatchedOrBeaten) {
    struct CASE {
        FRAME_RECORD best;
        int32_t pinsFirstBall, pinsSecondBall;  // pins knocked down in each ball
        bool replaced;
    } cases[] = {
        {{2, 5, 3, 0, 0}, 7, 2, true},   // same result, more pins
        {{2, 6, 3, 0, 0}, 6, 3, true},   // same result, same pins
        {{2, 7, 2, 0, 0}, 5, 3, false},  // fewer pins
        {{3, 7, 3, 0, 0}, 9, 0, false},  // a lower result
        {{2, 9, 0, 0, 0}, 7, 3, true},   // a spare beats an open frame
    };
    for (const CASE& c : cases) {
        levelsInfo[0][0][3] = c.best;
        start(rowLevel(PAIRED));
        model->field.specialCardsLeft = 10 - c.pinsFirstBall;
        // turnoversLeft 0 makes finishLevel treat this as the second ball, with ball1 holding the
        // pins from the first.
        model->turnoversLeft = 0;
        model->ball1 = c.pinsFirstBall;
        // The pins left standing decide ball 2: 10 minus both balls' pins.
        model->field.specialCardsLeft = 10 - c.pinsFirstBall - c.pinsSecondBall;
        model->finishLevel();
        const FRAME_RECORD now = stored(3);
        if (c.replaced) {
            EXPECT_EQ(now[FIELD_BALL1], c.pinsFirstBall);
            EXPECT_EQ(now[FIELD_BALL2], c.pinsSecondBall);
        } else {
            EXPECT_EQ(now[FIELD_RESULT], c.best[FIELD_RESULT]);
            EXPECT_EQ(now[FIELD_BALL1], c.best[FIELD_BALL1]);
        }
    }
}

// Level 9 is the tenth frame. The earlier nine records, either open frames or strikes, decide
// whether the pack total unlocks level 10.
TEST_F(LevelPlay, TenthFrameOpensTheNextPackOnlyAtTheGoal) {
    struct CASE {
        FRAME_RECORD earlier;  // frames 1-9
        bool opens;
    } cases[] = {{{2, 3, 2, 0, 0}, false}, {{4, 10, 0, 0, 0}, true}};
    for (const CASE& c : cases) {
        for (int32_t f = 0; f < 9; ++f) levelsInfo[0][0][f] = c.earlier;
        levelsInfo[0][0][10] = {0, 0, 0, 0, 0};
        start(rowLevel(PAIRED), 9);
        model->turnoversLeft = 0;
        model->ball1 = 5;
        model->field.specialCardsLeft = 3;  // open frame 5/2
        model->finishLevel();
        EXPECT_EQ(stored(9)[FIELD_RESULT], 2);
        EXPECT_EQ(stored(10)[FIELD_RESULT], c.opens ? 1 : 0) << "pack total " << stored(9)[FIELD_SCORE];
    }
}

// A spare in the tenth frame hands over to a bonus ball instead of the finish window:
// checkTrophies returns -1, and the host starts the next ball.
TEST_F(LevelPlay, TenthFrameSpareGetsItsBonusBall) {
    for (int32_t f = 0; f < 9; ++f) levelsInfo[0][0][f] = {2, 0, 0, 0, 0};
    start(rowLevel(PAIRED), 9);
    model->turnoversLeft = 0;
    model->ball1 = 6;
    model->field.specialCardsLeft = 0;
    model->finishLevel();
    EXPECT_EQ(model->result, 3);
    EXPECT_EQ(model->checkTrophies(), -1);
    EXPECT_EQ(host.nextBalls, 1);
    EXPECT_EQ(host.finishWindows, 0);
    EXPECT_TRUE(tenthFrameBonus);
    EXPECT_EQ(tenthFrameResult, 3);

    // The bonus ball: a fresh scene, no turnover; 7 pins then the stock runs out.
    start(rowLevel(PAIRED), 9);
    EXPECT_EQ(model->turnoversLeft, 0);
    EXPECT_EQ(levelAttempts[9], 1) << "a bonus ball is no new attempt";
    knockDown({0, 1, 2, 3, 4, 5, 6});
    runStockOut();
    run(0.1f);
    ASSERT_TRUE(model->frameFinished);
    EXPECT_EQ(model->result, 2);
    // The record becomes a spare of 6 and 4, a running total of 17 (6 + 4 + 7, the nine earlier
    // frames holding no pins) and ball 3 of 7.
    EXPECT_EQ(stored(9), (FRAME_RECORD{3, 6, 4, 17, 7}));
    EXPECT_EQ(formatResult(model->result, model->ball1, model->ball2, model->ball3, true), "6/7");
}

// A tenth-frame strike is already stored. Each case sets the bonus state by hand, then checks what
// the next finishLevel stores and whether a further ball follows.
TEST_F(LevelPlay, TenthFrameBonusBallsAfterAStrike) {
    struct CASE {
        const char* name;
        bool secondBonus;
        int32_t turnoverPins;  // pins down at this ball's turnover, -1 for none
        int32_t pinsLeft;
        FRAME_RECORD record;   // stored afterwards (the running total aside)
        const char* score;
        bool handsOver;        // another bonus ball follows
    } cases[] = {
        {"strike again", false, -1, 0, {4, 10, 10, 0, -1}, "", true},  // the third ball is still to play
        {"spare of the bonus balls", false, 7, 0, {4, 10, 7, 0, 3}, "X/7/", false},
        {"open bonus balls", false, 7, 1, {4, 10, 7, 0, 2}, "X/7/2", false},
        {"third strike", true, -1, 0, {4, 10, 10, 0, 10}, "X/X/X", false},
        {"third ball of six", true, -1, 4, {4, 10, 10, 0, 6}, "X/X/6", false},
    };
    for (const CASE& c : cases) {
        for (int32_t f = 0; f < 9; ++f) levelsInfo[0][0][f] = {2, 0, 0, 0, 0};
        levelsInfo[0][0][9] = {4, 10, 0, 0, 0};
        tenthFrameBonus = true;
        tenthFrameResult = 4;
        tenthFrameSecondBonus = c.secondBonus;
        host = RECORDING_HOST{};
        start(rowLevel(PAIRED), 9);
        // The first bonus ball keeps one turnover; the second has none.
        EXPECT_EQ(model->turnoversAtStart, c.secondBonus ? 0 : 1) << c.name;
        // A turnover with some pins down sets ball1 to them, making this the second of the pair.
        if (c.turnoverPins >= 0) {
            model->ball1 = c.turnoverPins;
            model->turnoversLeft = 0;
        }
        model->field.specialCardsLeft = c.pinsLeft;
        model->finishLevel();
        FRAME_RECORD record = stored(9);
        // The running total depends on the other frames, so it is left out of the comparison.
        record[FIELD_SCORE] = 0;
        EXPECT_EQ(record, c.record) << c.name;
        if (*c.score) {
            EXPECT_EQ(formatResult(model->result, model->ball1, model->ball2, model->ball3, true), c.score) << c.name;
        }
        EXPECT_EQ(model->checkTrophies() == -1, c.handsOver) << c.name;
        if (c.handsOver) {
            EXPECT_TRUE(tenthFrameSecondBonus) << c.name;
        }
        resetTenthFrameState();
    }
}

// ---- bonus cards -----------------------------------------------------------------------------

TEST_F(LevelPlay, BonusDrawOutcomesAtTheEdgesOfTheirRanges) {
    struct CASE {
        int32_t draw;
        int32_t money, reshuffles, jokers;
        bool strike;
        const char* logLine;
    } cases[] = {
        {99, 75, 0, 0, false, "1.   40% - gives XX points to player. Added money: 75"},
        {60, 75, 0, 0, false, "1.   40% - gives XX points to player. Added money: 75"},
        {59, 250, 0, 0, false, "2.  30% - gives XXX points to player. Added money: 250"},
        {30, 250, 0, 0, false, "2.  30% - gives XXX points to player. Added money: 250"},
        {29, 0, 1, 0, false, "3.  14% - gives bonus <Reshuffle> to player"},
        {16, 0, 1, 0, false, "3.  14% - gives bonus <Reshuffle> to player"},
        {15, 0, 0, 1, false, "4.  13% - gives bonus <Joker> to player"},
        {3, 0, 0, 1, false, "4.  13% - gives bonus <Joker> to player"},
        {2, 0, 0, 0, true, "5.  3% - gives instant win - <Strike!>"},
        {0, 0, 0, 0, true, "5.  3% - gives instant win - <Strike!>"},
    };
    for (const CASE& c : cases) {
        start(rowLevel(PAIRED));
        const PLAYER before = players[0];
        seedForDraw(c.draw, c.draw);
        model->bonusDraw();
        EXPECT_EQ(players[0].money - before.money, c.money) << c.draw;
        EXPECT_EQ(model->moneyEarned, c.money) << c.draw;
        EXPECT_EQ(players[0].reshuffles - before.reshuffles, c.reshuffles) << c.draw;
        EXPECT_EQ(players[0].jokers - before.jokers, c.jokers) << c.draw;
        EXPECT_EQ(model->frameFinished, c.strike) << c.draw;
        EXPECT_TRUE(log.fContains(c.logLine)) << c.draw;
        if (c.strike) {
            EXPECT_EQ(stored(3), (FRAME_RECORD{4, 10, 0, -1, 0}));
        }
        EXPECT_TRUE(model->bonusMessageShown);
        // Clears the record an instant strike left, so the next case starts open.
        levelsInfo[0][0][3] = {1, 0, 0, 0, 0};
    }
    // Each case shows exactly one message, so the indexes follow the case order: 0 is draw 99, 6
    // is draw 15 and 8 is draw 2.
    EXPECT_EQ(host.messages[0], "Bonus card: +75 coins!");
    EXPECT_EQ(host.messages[6], "Bonus card: a free joker!");
    EXPECT_EQ(host.messages[8], "Bonus card: an instant strike!");
}

// Pairing two bonus pile tops takes two from bonusLeft but makes only one draw, and so shows one
// message.
TEST_F(LevelPlay, TwoBonusPileTopsCountTwiceAndDrawOnce) {
    start(rowLevel(PAIRED, 20, 2, 3));
    pushPile(0, 31, true);
    pushPile(1, 44, true);
    const int32_t bonusBefore = model->stock.bonusLeft;
    clickPile(1);
    clickPile(2);
    EXPECT_EQ(model->stock.bonusLeft, bonusBefore - 2);
    EXPECT_EQ(host.messages.size(), 1u);
}

// A reshuffle gathers the 12 field cards, the undealt stock and the pile cards, then lays them out
// again. The multiset of ids must be the same before and after.
TEST_F(LevelPlay, ReshuffleRedistributesTheSameCards) {
    players[0].reshuffles = 1;
    start(rowLevel(PAIRED, 20, 2));
    knockDown({10, 11});  // 12 cards on the table
    std::multiset<int32_t> before;
    for (const CARD& card : model->field.cards)
        if (card.onTable == 1) before.insert(card.id);
    for (int32_t i = 0; i < 3; ++i) {
        clickStock();
        run(0.5f);
    }
    model->stock.removePileTop(0);  // one dealt card left the game: 20 - 1 remain
    for (int32_t i = model->stock.dealPosition; i < model->stock.stockCount; ++i)
        before.insert(model->stock.stockIds[i]);
    for (int32_t k = 0; k < 2; ++k)
        for (int32_t j = 0; j < model->stock.pileSizes[k]; ++j)
            if (model->stock.pileIds[k][j] != -1) before.insert(model->stock.pileIds[k][j]);
    // 12 cards on the table plus 19 of the 20 stock cards.
    ASSERT_EQ(before.size(), 12u + 19u);

    model->startReshuffle();
    EXPECT_EQ(model->reshufflePhase, 1);
    EXPECT_EQ(players[0].reshuffles, 0);
    run(3.0f);
    EXPECT_EQ(model->reshufflePhase, 0);
    std::multiset<int32_t> after;
    for (int32_t s = 0; s < FIELD_SLOTS; ++s) {
        const CARD& card = model->field.cards[s];
        if (card.onTable != 1) continue;
        after.insert(card.id);
        // Each occupied slot is back at its layout place, and pins stay in slots 0-9.
        EXPECT_FLOAT_EQ(card.x, card.layoutX) << "slot " << s << " returns to its place";
        EXPECT_EQ(card.isSpecial, s < 10);
    }
    for (int32_t i = 0; i < model->stock.stockCount; ++i) after.insert(model->stock.stockIds[i]);
    EXPECT_EQ(after, before);
    EXPECT_EQ(model->stock.pileSizes[0] + model->stock.pileSizes[1], 0);
    EXPECT_EQ(model->turnoversLeft, 1) << "a reshuffle is no turnover";
    EXPECT_EQ(model->reshuffleUses, std::vector<int32_t>{12});
}

// ---- the shop --------------------------------------------------------------------------------

TEST_F(LevelPlay, DiscountedPricesTruncateInSinglePrecision) {
    // The prices match float products of 0.95 and 0.90, truncated. 0.95f is just below 0.95, so
    // 1000 × 0.95f ≈ 949.99998 gives 949, and 500 × 0.9f ≈ 449.99999 gives 449.
    struct CASE {
        bool trophy1, trophy2;
        int32_t place1, joker;
    } cases[] = {{false, false, 1000, 500}, {true, false, 949, 474}, {true, true, 899, 449}};
    for (const CASE& c : cases) {
        players[0].trophies[0] = c.trophy1;
        players[0].trophies[1] = c.trophy2;
        start(rowLevel(PAIRED));
        EXPECT_EQ(model->placePrice[0], c.place1);
        EXPECT_EQ(model->jokerPrice, c.joker);
    }
}

// Two bought places give four piles. The fifth place costs 10000, no sixth can be bought, and
// trophy 24 appears only at the first shop close.
TEST_F(LevelPlay, BuyingTheFifthPlaceGrantsTrophy24Once) {
    players[0].money = 100000;
    players[0].additionalCardPlaces = 2;
    start(rowLevel(PAIRED, 20, 2));
    ASSERT_EQ(model->stock.pileCount, 4);
    model->openShop();
    EXPECT_TRUE(model->canBuy(SHOP_PLACE));
    EXPECT_TRUE(model->purchase(SHOP_PLACE));
    EXPECT_EQ(model->stock.pileCount, 5);
    EXPECT_EQ(players[0].money, 100000 - 10000);
    EXPECT_EQ(players[0].additionalCardPlaces, 3);
    EXPECT_FALSE(model->canBuy(SHOP_PLACE));
    EXPECT_FALSE(model->purchase(SHOP_PLACE)) << "never a sixth pile";
    model->closeShop();
    model->shopClosed();
    EXPECT_EQ(host.trophies, std::vector<int32_t>{24});
    model->fTrophyWindowClosed();
    model->openShop();
    model->closeShop();
    model->shopClosed();
    EXPECT_EQ(host.trophies, std::vector<int32_t>{24});
    EXPECT_EQ(model->placesBought, 1);
    EXPECT_EQ(model->moneySpent, 10000);
}

// 400 is below the joker price of 500 from the price test.
TEST_F(LevelPlay, UnaffordablePurchasesChangeNothing) {
    players[0].money = 400;
    start(rowLevel(PAIRED));
    EXPECT_FALSE(model->canBuy(SHOP_JOKER));
    EXPECT_FALSE(model->purchase(SHOP_JOKER));
    EXPECT_EQ(players[0].jokers, 0);
    EXPECT_EQ(players[0].money, 400);
    players[0].money = -1;  // money is compared unsigned: a wrapped balance still buys
    EXPECT_TRUE(model->canBuy(SHOP_JOKER));
}

// Values a damaged or edited players file holds at or past the int32 limits, read
// through the real reader and then earned, won and bought with in a frame: money
// stored as "4294967295" must not read as -1 and still buy, and no gain may wrap
// round to a negative number.
TEST_F(LevelPlay, StoredValuesAtTheirLimitsNeitherWrapNorBuyWithWrappedMoney) {
    // The reader clamps money above INT32_MAX to INT32_MAX with a log line, negative stocks to 0
    // and places to 4. A joker stock already at INT32_MAX refuses the purchase.
    struct CASE {
        const char* money;
        const char* stock;  // jokers and reshuffles
        int32_t readMoney, readStock;
        bool buys;          // a joker can be bought
    } cases[] = {
        {"4294967295", "0", INT32_MAX, 0, true},
        {"2147483647", "2147483647", INT32_MAX, INT32_MAX, false},
        {"99999999999", "-7", INT32_MAX, 0, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.money);
        test_support::fWriteFile(temp.fPath() / "Saves/players.xml",
                                 std::string("<players numberOfPlayers=\"1\" currentPlayer=\"0\"><player id=\"0\" "
                                             "name=\"T\" money=\"") + c.money + "\" jokers=\"" + c.stock +
                                     "\" reshuffles=\"" + c.stock +
                                     "\" additionalCardPlaces=\"2147483647\"><statistics numberOfUsageOfBonusJoker=\"" +
                                     "2147483647\"/></player></players>");
        loadPlayers();
        ASSERT_EQ(numberOfPlayers, 1);
        EXPECT_EQ(players[0].money, c.readMoney);
        EXPECT_EQ(players[0].jokers, c.readStock);
        EXPECT_EQ(players[0].reshuffles, c.readStock);
        EXPECT_EQ(players[0].additionalCardPlaces, 4) << "five piles at most";
        EXPECT_EQ(log.fContains("Players file: player 0 money \"" + std::string(c.money) + "\" is outside"),
                  std::string(c.money) != "2147483647");

        start(rowLevel(PAIRED));
        const int32_t price = model->priceOf(SHOP_JOKER);
        ASSERT_GT(price, 0);
        EXPECT_EQ(model->purchase(SHOP_JOKER), c.buys);
        // A bought joker takes exactly its price from INT32_MAX.
        EXPECT_EQ(players[0].money, c.buys ? INT32_MAX - price : INT32_MAX) << "a full stock takes no money";
        EXPECT_GE(players[0].jokers, 0);

        // Gains at the top stay there.
        players[0].money = INT32_MAX;
        players[0].jokers = players[0].reshuffles = INT32_MAX;
        // scorePair and the four draws that do not strike (99, 59, 29 and 15) each add to values
        // already at INT32_MAX, which must stay there.
        model->scorePair(2, 100, 100);
        for (int32_t draw : {99, 59, 29, 15}) {
            seedForDraw(draw, draw);
            model->bonusDraw();
        }
        EXPECT_EQ(players[0].money, INT32_MAX);
        EXPECT_EQ(players[0].jokers, INT32_MAX);
        EXPECT_EQ(players[0].reshuffles, INT32_MAX);
        model->applyJoker(level_model::KIND_FIELD, 10);
        EXPECT_EQ(players[0].jokersUsed, INT32_MAX);

        // What is written back reads as the same positive balance.
        saveMoneyAndBonuses(0);
        // Saving and loading again must give the same balance.
        const int32_t kept = players[0].money;
        loadPlayers();
        EXPECT_EQ(players[0].money, kept);
    }
}

// Cards that cover each other in a loop can never be freed: the frame cannot be
// cleared, and the log says which cards and which file. Lists without a loop (a
// chain, a card covered by two others) say nothing.
TEST_F(LevelPlay, CardsCoveringEachOtherInALoopAreLogged) {
    // Builds a pinned card at y 200 whose over list comes from a comma-separated string of slots.
    const auto card = [](int32_t slot, float x, const std::string& over) {
        std::string xml = "<card id=\"" + std::to_string(slot) + "\" x=\"" + std::to_string(x) +
                          "\" y=\"200\" zLayer=\"0\" angle=\"0\" assignedValue=\"" + std::to_string(slot) +
                          "\" isSpecial=\"true\">";
        size_t at = 0;
        while (at < over.size()) {
            // When there is no comma, npos is clamped to the end, so the last slot is still taken.
            const size_t comma = std::min(over.find(',', at), over.size());
            xml += "<over>" + over.substr(at, comma - at) + "</over>";
            at = comma + 1;
        }
        return xml + "</card>";
    };
    struct CASE {
        const char* what;
        std::string cards;
        const char* logged;  // null: no loop line
    } cases[] = {
        {"two cards over each other", card(0, 100, "1") + card(1, 150, "0") + card(2, 400, ""), "cards 0, 1 cover"},
        {"three in a ring behind a free card", card(0, 100, "1") + card(1, 150, "2") + card(2, 200, "0") +
                                                   card(3, 400, "0"),
         "cards 0, 1, 2 cover"},
        {"a card over itself", card(0, 100, "0") + card(1, 400, ""), "cards 0 cover"},
        {"a chain", card(0, 100, "1") + card(1, 150, "2") + card(2, 200, ""), nullptr},
        {"covered by two", card(0, 100, "1,2") + card(1, 150, "2") + card(2, 200, ""), nullptr},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::LOG_CAPTURE lines;
        model = std::make_unique<LEVEL_MODEL>(&host);
        const std::string path = writeLevelFile("loop.xml", "<level countOfCards=\"4\">" + c.cards + "</level>");
        // The loop check runs while the file is read, before any deal-in. Its log line names the
        // level file path and the slots in the loop.
        model->fStartWithFile(path);
        const bool said = lines.fContains("cover each other in a loop");
        EXPECT_EQ(said, c.logged != nullptr) << lines.fText();
        if (c.logged) {
            EXPECT_TRUE(lines.fContains("Level file " + path + ": " + c.logged)) << lines.fText();
        }
    }
}

// The results report is written like the saves: a write that fails part way (a
// full disk) leaves the report that was there before, and no piece of the new one.
TEST_F(LevelPlay, TheResultsReportIsReplacedWholeOrNotAtAll) {
    // A first report is written, then a second write is made to fail. The file must still hold the
    // first report, and no other file may remain beside it.
    start(rowLevel(PAIRED));
    model->writeReport();
    const std::filesystem::path report = std::filesystem::path(model->reportFolder()) / model->reportFileName();
    const std::string before = test_support::fReadFile(report);
    ASSERT_NE(before.find("Level number=4"), std::string::npos) << before;
    model->moneyEarned = 12345;
    // Writing fails from here until the setting is -1 again.
    setSaveFaultForTesting(10);
    model->writeReport();
    setSaveFaultForTesting(-1);
    EXPECT_EQ(test_support::fReadFile(report), before);
    EXPECT_TRUE(log.fContains("results report cannot be written: " + report.string()));
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(report.parent_path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 1u) << "no temporary file is left beside the report";
    // With writing restored, the report is written again and now holds Money=12345.
    model->writeReport();
    EXPECT_NE(test_support::fReadFile(report).find("Money=12345"), std::string::npos);
}

// ---- trophies ---------------------------------------------------------------------------------

TEST_F(LevelPlay, StrikeAfterTwoStoredStrikesGrantsTheChain) {
    // A strike at level 2, 1 or 0, after that many stored strikes, grants trophies 9-10-11, 9-10
    // or 9. The money equals the prizes from the texts plus moneyEarned, so the prizes are paid.
    struct CASE {
        int32_t level;
        std::vector<int32_t> trophies;
    } cases[] = {{2, {9, 10, 11}}, {1, {9, 10}}, {0, {9}}};
    for (const CASE& c : cases) {
        players[0].trophies = {};
        players[0].money = 0;
        host.trophies.clear();
        for (int32_t level = 0; level < c.level; ++level) levelsInfo[0][0][level] = {4, 10, 0, 0, 0};
        start(rowLevel(PAIRED), c.level);
        model->field.specialCardsLeft = 0;
        model->finishLevel();
        EXPECT_EQ(model->checkTrophies(), 0);
        EXPECT_EQ(host.trophies, c.trophies) << "level " << c.level;
        int32_t prizes = 0;
        for (int32_t t : c.trophies) prizes += getTextInt("trophy_" + std::to_string(t) + "_prize");
        EXPECT_EQ(players[0].money, prizes + model->moneyEarned);
        EXPECT_EQ(host.finishWindows, 0) << "the finish window waits for the trophy";
        model->fTrophyWindowClosed();
        EXPECT_EQ(host.finishWindows, 1);
        host.finishWindows = 0;
        // Clears the stored strikes so the next case starts with only the unlocked levels.
        levelsInfo = {};
        for (int32_t level = 0; level < 120; ++level) levelsInfo[0][0][level][FIELD_RESULT] = 1;
    }
}

TEST_F(LevelPlay, MoneyTrophiesComeOneAtATime) {
    start(rowLevel(PAIRED));
    players[0].money = 600000;
    // One trophy per call here: 12 and then 13, and with gameMode 1 the next is 15.
    model->checkMoneyTrophies();
    EXPECT_EQ(host.trophies, std::vector<int32_t>{12});
    model->checkMoneyTrophies();
    EXPECT_EQ(host.trophies, (std::vector<int32_t>{12, 13}));
    gameMode = 1;
    model->checkMoneyTrophies();
    EXPECT_EQ(host.trophies, (std::vector<int32_t>{12, 13, 15}));
}

TEST_F(LevelPlay, TenthJokerUseGrantsTrophy21DuringPlay) {
    // Nine uses came before, so this joker is the tenth.
    players[0].jokers = 1;
    players[0].jokersUsed = 9;
    start(rowLevel(PAIRED));
    model->armJoker();
    clickCard(12);
    EXPECT_EQ(host.trophies, std::vector<int32_t>{21});
    model->fTrophyWindowClosed();
    EXPECT_EQ(host.finishWindows, 0) << "a trophy during play does not end the frame";
}

// ---- hints ---------------------------------------------------------------------------------

TEST_F(LevelPlay, TutorialHintChains) {
    // Each case closes the first hint and expects the second to be current, where 0 means none.
    levelsInfo[0][0][1][FIELD_RESULT] = 0;  // level 1 still locked: the tutorial
    struct CASE {
        int32_t shown;
        int32_t after;
    } cases[] = {{3, 28}, {28, 27}, {27, 0}, {5, 6}, {6, 0}, {12, 12}};
    for (const CASE& c : cases) {
        start(rowLevel(PAIRED), 0);
        ASSERT_TRUE(model->tutorial);
        model->showHint(c.shown);
        model->closeHint();
        EXPECT_EQ(model->currentHint, c.after) << "closing hint " << c.shown;
    }
    // After the cases, hints 12, 13 and 14 are all marked shown.
    EXPECT_TRUE(hintShown[12] && hintShown[13] && hintShown[14]);
}

TEST_F(LevelPlay, TutorialLimitsClicksToTheHintedCards) {
    levelsInfo[0][0][1][FIELD_RESULT] = 0;
    start(rowLevel(PAIRED), 0);
    model->showHint(27);
    clickCard(0);
    EXPECT_EQ(model->field.selectedCard, -1) << "hint 27 allows only slot 10";
    clickCard(10);
    EXPECT_EQ(model->field.selectedCard, 10);
    clickStock();
    EXPECT_EQ(model->stock.dealPosition, 0) << "the stock is shut during hint 27";
}

TEST_F(LevelPlay, ReadingLevelOneMarksTheTutorialHintsShown) {
    start(rowLevel(PAIRED), 1);
    // Starting level 1 marks tutorial hints 0-28 as shown, leaving 29 for play.
    for (int32_t h = 0; h <= 28; ++h) EXPECT_TRUE(hintShown[h]) << h;
    EXPECT_FALSE(hintShown[29]);
}

TEST_F(LevelPlay, Hint29ShowsOncePerPlayer) {
    // A stock of 4 over 2 piles deals two cards per click, so the second click deals the last two
    // and shows hint 29.
    start(rowLevel(PAIRED, 4, 2));
    clickStock();
    run(0.5f);
    clickStock();
    EXPECT_EQ(host.hints, std::vector<int32_t>{29});
    EXPECT_TRUE(players[0].isShowedHint29);
    // The flag lives on the player, so clearing hintShown does not bring hint 29 back.
    hintShown = {};
    start(rowLevel(PAIRED, 4, 2));
    clickStock();
    run(0.5f);
    clickStock();
    EXPECT_EQ(host.hints, std::vector<int32_t>{29});
}

// ---- the report ----------------------------------------------------------------------------

TEST_F(LevelPlay, ReportNameAndContent) {
    // Level index 2 is written as Level number=3, and pack 0 as Level pack number=1. The
    // launchNumber of 5 names the folder, and 125000 ms prints as 02:05.
    start(rowLevel(PAIRED), 2);
    model->reshuffleUses = {40, 22};
    model->jokerUses = {7};
    model->moneySpent = 500;
    model->placesBought = 1;
    model->moneyEarned = 1230;
    model->levelClock = 125000;
    model->field.specialCardsLeft = 0;
    model->finishLevel();
    const auto file = temp.fPath() / "Statistics" / "5" / "level_number_3_1_X0.txt";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(test_support::fReadFile(file),
              "Level pack number=1\n"
              "Level number=3\n"
              "Results=X0\n"
              "Reshuffle was used 2 times. Cards left: \n"
              "     1) Cards left: 40\n"
              "     2) Cards left: 22\n"
              "Joker was used 1 times. Cards left: \n"
              "     1) Cards left: 7\n"
              "Time=02:05\n"
              "Shop. Money spent: 500. Was purchased: \n\t1) Places: 1\n\t2) Reshuffles: 0\n\t3) Jokers: 0\n"
              "Money=1230\n");
}

TEST_F(LevelPlay, ReportFolderThatCannotBeMadeLeavesPlayGoingOn) {
    start(rowLevel(PAIRED));
    // A plain file at the Statistics path blocks the report folder.
    test_support::fWriteFile(temp.fPath() / "Statistics", "a file where the folder should be");
    model->field.specialCardsLeft = 0;
    model->finishLevel();
    EXPECT_TRUE(model->frameFinished);
    EXPECT_TRUE(log.fContains("results report cannot be written"));
}

TEST_F(LevelPlay, ShopHintsFollowTheMouseOverItsButtons) {
    start(rowLevel(PAIRED));
    model->openShop();
    model->shopOpened();
    // The point (500, 313), and the point 80 and 88 units from it, show hint 12, while 90 units
    // down shows none. Points over the other two buttons show 13 and 14.
    struct CASE {
        float x, y;
        int32_t hint;
    } cases[] = {{500, 313, 12}, {500 + 80, 313 + 88, 12}, {343, 300, 13}, {657, 330, 14}, {100, 100, 0}};
    for (const CASE& c : cases) {
        hintShown = {};
        model->shopHover(c.x, c.y);
        EXPECT_EQ(model->currentHint, c.hint) << c.x << "," << c.y;
    }
    hintShown = {};
    model->shopHover(500, 313);
    model->shopHover(500, 313 + 90);  // off the button: the hint closes
    EXPECT_EQ(model->currentHint, 0);
    model->shopHover(500, 313);
    EXPECT_EQ(model->currentHint, 12) << "back over the button, its hint shows again";
}

TEST_F(LevelPlay, TutorialShopShowsHint7AndConfirmationUsesHint8) {
    levelsInfo[0][0][1][FIELD_RESULT] = 0;
    start(rowLevel(PAIRED), 0);
    // In the tutorial, the shop opens with hint 7.
    model->shopOpened();
    EXPECT_EQ(model->currentHint, 7);
    EXPECT_EQ(model->askPurchase(SHOP_JOKER), getTextUtf8("hint_8"));
    EXPECT_EQ(model->currentHint, 0) << "asking for the joker closes hint 7";
}

TEST_F(LevelPlay, StockWaitsOnlyForRemovalsItWouldSpoil) {
    // Dealing is held only while pile tops are flying off; field cards in flight do not hold it.
    // Each deal puts one card on each of the two piles, so dealPosition rises by 2.
    start(rowLevel(PAIRED));
    clickCard(10);
    clickCard(11);  // two plain cards fly off
    clickStock();
    EXPECT_EQ(model->stock.dealPosition, 2) << "plain cards in flight do not hold the stock";
    run(1.5f);

    pushPile(0, 31);
    pushPile(1, 44);  // two sevens on top
    clickPile(1);
    clickPile(2);
    ASSERT_TRUE(model->stockMustWait());
    clickStock();
    EXPECT_EQ(model->stock.dealPosition, 2) << "a deal now would bury the tops that are flying off";
    run(1.5f);
    EXPECT_FALSE(model->stockMustWait());
    EXPECT_EQ(model->stock.pileSizes[0], 1) << "only the seven left the pile";
    clickStock();
    EXPECT_EQ(model->stock.dealPosition, 4);
}

TEST_F(LevelPlay, AllPinsDownWhileCardsStillFlyStaysAStrike) {
    // A stock of 4 over 2 piles is empty after two deals.
    start(rowLevel(PAIRED, 4, 2));
    clickStock();
    run(1.0f);
    clickStock();  // the stock is now exhausted
    run(1.0f);
    for (int32_t pin = 0; pin < 10; ++pin) model->removeSingle(1, pin);
    // A long flight somewhere keeps the frame from ending at once.
    CARD& flyer = model->stock.stockRecords[0];
    // While this flight lasts, a stock click must not start a turnover because no pin is standing.
    // The frame still closes as a strike once the flight ends.
    model->flights.startFlight(&flyer, 1, 0, 0, 5000, 0, 0, 0);
    run(1.5f);
    ASSERT_EQ(model->field.specialCardsLeft, 0);
    ASSERT_FALSE(model->frameFinished);
    clickStock();
    EXPECT_EQ(model->turnoversLeft, 1) << "no turnover with every pin down";
    run(4.0f);
    ASSERT_TRUE(model->frameFinished);
    EXPECT_EQ(model->result, 4);
    EXPECT_TRUE(log.fContains("Additional check of finishing level"));
}
