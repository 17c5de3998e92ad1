// The level played from the keyboard alone, through the scene as the engine drives
// it: Tab and the arrows move the focus over what can be clicked, Enter and Space
// click it as the mouse would, Escape pauses, and the mouse takes over again.
#include <cmath>

#include "framework/GUI/TC_GUI_BUTTON5.h"
#include "framework/CORE/TC_KEYS.h"
#include "game/level/LEVEL_SCENE_PARTS.h"
#include "level_scene_fixture.h"

using namespace TVK;
using namespace level_scene;

namespace {

using TARGET = SCENE_CARD_GAME_LEVEL::KEY_TARGET;

class LevelKeysTest : public LevelSceneTest {
protected:
    bool fFocusOn(int32_t kind, int32_t index) {
        const SCENE_CARD_GAME_LEVEL* scene = fScene();
        return scene->keyFocusSet && scene->keyFocus.kind == kind && scene->keyFocus.index == index &&
               input.keyFocusShown;
    }
    // Tab round the targets until the focus rests on the wanted one, then the key.
    bool fKeyClick(int32_t kind, int32_t index, int key = KEY::ENTER) {
        const size_t count = fScene()->fKeyTargets().size();
        for (size_t i = 0; i <= count + 1 && !fFocusOn(kind, index); ++i) fKey(KEY::TAB);
        if (!fFocusOn(kind, index)) return false;
        fKey(key);
        fTick();
        return true;
    }
    int32_t fValueOf(const TARGET& target) {
        const LEVEL_MODEL& model = fScene()->model;
        if (target.kind == TARGET::CARD) return model.field.cards[target.index].value;
        return cardValueOf(model.stock.pileTop(target.index - 1));
    }
    // The player's next move by the cards on show: a pair when there is one (table
    // cards with pins first), else the stock.
    void fPlayOneMove() {
        const std::vector<TARGET> targets = fScene()->fKeyTargets();
        for (const TARGET& a : targets) {
            for (const TARGET& b : targets) {
                if (&a == &b || (a.kind != TARGET::CARD && a.kind != TARGET::PILE) ||
                    (b.kind != TARGET::CARD && b.kind != TARGET::PILE) || !valuesMatch(fValueOf(a), fValueOf(b)))
                    continue;
                ASSERT_TRUE(fKeyClick(a.kind, a.index));
                ASSERT_TRUE(fKeyClick(b.kind, b.index, KEY::SPACE));
                return;
            }
        }
        ASSERT_TRUE(fKeyClick(TARGET::STOCK, 0));
    }
};

// A whole junior frame from the deal to the finish window, never touching the
// mouse: what is stored is the frame just played.
TEST_F(LevelKeysTest, AJuniorFramePlayedWithKeysOnlyIsStored) {
    gameMode = 0;
    levelsInfo[0][0][3] = {1, 0, 0, 0, 0};
    SCENE_CARD_GAME_LEVEL* scene = fStartScene();
    fUntilPlay();
    LEVEL_MODEL& model = scene->model;
    const int32_t pinsAtStart = model.field.specialCardsLeft;
    ASSERT_EQ(pinsAtStart, 10);

    fKey(KEY::TAB);
    EXPECT_TRUE(scene->keyFocusSet) << "the first key shows the focus";
    for (int move = 0; move < 200 && model.windowState != 7; ++move) {
        fUntil([&] {
            return model.windowState == 7 || model.windowState == 13 ||
                   (model.windowState == 0 && !model.messageOnScreen() && !model.flights.anyFlying &&
                    !model.removalPending());
        });
        if (model.windowState == 7) break;
        if (model.windowState == 13) {
            // A trophy won on the way (a strike's, say): Escape closes its window.
            fKey(KEY::ESCAPE);
            continue;
        }
        fPlayOneMove();
        if (HasFatalFailure()) return;
    }
    fUntil([&] { return model.windowState == 7; });
    ASSERT_EQ(model.windowState, 7) << "the finish window, reached by keys";
    EXPECT_EQ(input.mouse.position.x, 0);
    EXPECT_EQ(input.mouse.position.y, 0);
    EXPECT_GT(fCount(SOUND_CARD_SELECT), 0) << "key clicks sound as mouse clicks do";

    const int32_t knocked = pinsAtStart - model.field.specialCardsLeft;
    EXPECT_GT(knocked, 0);
    EXPECT_EQ(model.ball1 + model.ball2, knocked);
    EXPECT_GE(getLevelField(0, 3, FIELD_RESULT), 2);
    EXPECT_EQ(getLevelField(0, 3, FIELD_RESULT), model.result);
    EXPECT_EQ(getLevelField(0, 3, FIELD_BALL1), model.ball1);
    EXPECT_EQ(getLevelField(0, 3, FIELD_BALL2), model.ball2);

    // The finish window's own buttons take the keys now: Enter on continue leads on.
    fKey(KEY::DOWN);
    fKey(KEY::UP);
    ASSERT_TRUE(scene->finishWindow->fShowsKeyFocus());
    EXPECT_EQ(scene->finishWindow->fKeyFocus()->fGetId(), ID_FINISH_CONTINUE);
    fKey(KEY::ENTER);
    fSeconds(0.5f);
    EXPECT_NE(model.windowState, 7) << "continue closed the finish window";
}

// Arrows go to the nearest target their way; Tab reads the table row by row.
TEST_F(LevelKeysTest, ArrowsMoveToTheNearestTargetTheirWay) {
    SCENE_CARD_GAME_LEVEL* scene = fStartScene();
    fUntilPlay();
    // The pins stand in a row at y 150, 90 apart, slots 0-9; slots 10-13 below.
    fKey(KEY::RIGHT);
    ASSERT_TRUE(fFocusOn(TARGET::CARD, 0)) << "the first key shows the focus on the first card, unmoved";
    struct STEP {
        int key;
        int32_t kind, index;
    };
    for (STEP step : {STEP{KEY::RIGHT, TARGET::CARD, 1}, STEP{KEY::RIGHT, TARGET::CARD, 2},
                      STEP{KEY::DOWN, TARGET::CARD, 12}, STEP{KEY::LEFT, TARGET::CARD, 11},
                      STEP{KEY::UP, TARGET::CARD, 1}, STEP{KEY::TAB, TARGET::CARD, 2}}) {
        fKey(step.key);
        EXPECT_TRUE(fFocusOn(step.kind, step.index)) << step.key << " -> " << scene->keyFocus.index;
    }
    // Down from the lower row reaches the stock row: the stock or a button there.
    fKey(KEY::DOWN);
    fKey(KEY::DOWN);
    EXPECT_GT(scene->keyFocus.y, 600);
}

// Escape pauses; the pause window's focus answers the keys; the mouse hides the
// ring until a key is pressed again; Enter with the ring hidden clicks nothing.
TEST_F(LevelKeysTest, EscapePausesAndTheMouseHidesTheFocus) {
    SCENE_CARD_GAME_LEVEL* scene = fStartScene();
    fUntilPlay();
    fKey(KEY::TAB);
    ASSERT_TRUE(input.keyFocusShown);
    fMove(300, 500);
    EXPECT_FALSE(input.keyFocusShown) << "moving the mouse hides the focus";
    const int32_t selectsBefore = fCount(SOUND_CARD_SELECT);
    fKey(KEY::ENTER);
    fTick();
    EXPECT_EQ(fCount(SOUND_CARD_SELECT), selectsBefore) << "Enter without the ring clicks nothing";
    EXPECT_EQ(scene->model.field.selectedCard, -1);

    fKey(KEY::ESCAPE);
    fSeconds(0.4f);
    ASSERT_EQ(scene->model.windowState, 4) << "Escape pauses";
    fKey(KEY::DOWN);  // the ring comes back on the first button
    ASSERT_TRUE(scene->pauseWindow->fShowsKeyFocus());
    EXPECT_EQ(scene->pauseWindow->fKeyFocus()->fGetId(), ID_CONTINUE);
    fKey(KEY::DOWN);
    EXPECT_EQ(scene->pauseWindow->fKeyFocus()->fGetId(), ID_RESTART);
    fKey(KEY::ESCAPE);
    fSeconds(0.4f);
    EXPECT_EQ(scene->model.windowState, 0) << "Escape in the pause window continues";

    // The pause button through the focus is the pause button's own click.
    const int32_t clicks = fCount(SOUND_BUTTON_CLICK);
    fKey(KEY::TAB);
    ASSERT_TRUE(fKeyClick(TARGET::BUTTON, ID_PAUSE, KEY::SPACE));
    fSeconds(0.4f);
    EXPECT_EQ(scene->model.windowState, 4);
    EXPECT_EQ(fCount(SOUND_BUTTON_CLICK), clicks + 1);
}

// The tutorial's hints hold keys as they hold the mouse, and a hint that asks for
// a click on the shop takes the key click there.
TEST_F(LevelKeysTest, TutorialHintsTakeTheKeyClickOnTheirTarget) {
    currentLevel = 0;
    levelsInfo[0][0][1][FIELD_RESULT] = 0;  // level 1 still locked: the tutorial
    SCENE_CARD_GAME_LEVEL* scene = fStartScene();
    ASSERT_TRUE(scene->model.tutorial);
    fUntilPlay();
    ASSERT_EQ(scene->model.currentHint, 2);
    ASSERT_TRUE(fKeyClick(TARGET::BUTTON, ID_PAUSE));
    fSeconds(0.4f);
    EXPECT_EQ(scene->model.windowState, 0) << "no pause while a hint shows";

    scene->model.closeHint();
    scene->model.showHint(6);
    ASSERT_TRUE(fKeyClick(TARGET::BUTTON, ID_SHOP));
    fSeconds(0.4f);
    ASSERT_EQ(scene->model.windowState, 1) << "hint 6 points at the shop";
    EXPECT_EQ(scene->model.currentHint, 7);
}

// The shop's buttons explain themselves to the keyboard's focus as to the mouse
// over them: the hint of the button the focus comes to rest on shows, once, and
// leaves with the focus. What the player cannot afford is reached and explained
// too, and a press on it buys nothing. Without a key, the focus changes nothing.
TEST_F(LevelKeysTest, TheShopsHintsFollowTheKeyboardsFocusAsTheMouse) {
    SCENE_CARD_GAME_LEVEL* scene = fStartScene();
    LEVEL_MODEL& model = scene->model;
    ASSERT_FALSE(model.tutorial);
    ASSERT_EQ(model.player().money, 500) << "the joker only is affordable";
    fUntilPlay();
    ASSERT_TRUE(fKeyClick(TARGET::BUTTON, ID_SHOP));
    fSeconds(0.5f);
    ASSERT_EQ(model.windowState, SHOP_OPEN);
    TC_GUI_MANAGER* shop = scene->shopWindow.get();
    ASSERT_TRUE(shop->fShowsKeyFocus()) << "the shop opened while keys are in use shows its focus";
    EXPECT_EQ(shop->fKeyFocus()->fGetId(), ID_SHOP_PLACE) << "on the extra place, which costs too much";
    EXPECT_EQ(model.currentHint, HINT_SHOP_PLACE);

    struct STEP {
        int key;
        int32_t focus, hint;
    };
    for (STEP step : {STEP{KEY::RIGHT, ID_SHOP_RESHUFFLE, HINT_SHOP_RESHUFFLE}, STEP{KEY::RIGHT, ID_SHOP_JOKER, HINT_SHOP_JOKER},
                      STEP{KEY::TAB, ID_SHOP_CLOSE, NO_HINT}, STEP{KEY::UP, ID_SHOP_JOKER, HINT_SHOP_JOKER},
                      STEP{KEY::LEFT, ID_SHOP_RESHUFFLE, HINT_SHOP_RESHUFFLE}}) {
        fKey(step.key);
        ASSERT_EQ(shop->fKeyFocus()->fGetId(), step.focus) << "key " << step.key;
        EXPECT_EQ(model.currentHint, step.hint) << "focus on " << step.focus;
    }
    // Once: a focus that stays where it is does not bring back a hint gone meanwhile.
    model.closeHint();
    fSeconds(0.3f);
    EXPECT_EQ(model.currentHint, NO_HINT);

    fKey(KEY::ENTER);  // on the reshuffle, which costs 750
    fSeconds(0.4f);
    EXPECT_EQ(model.confirmState, 0) << "nothing to buy there";
    EXPECT_EQ(model.windowState, SHOP_OPEN);

    // The mouse takes over: its place rules the hints, and the next key brings the
    // focus back with its hint.
    fMove(657, 313);
    fTick();
    EXPECT_EQ(model.currentHint, HINT_SHOP_JOKER) << "the mouse over the joker";
    fKey(KEY::DOWN);
    EXPECT_EQ(shop->fKeyFocus()->fGetId(), ID_SHOP_RESHUFFLE);
    EXPECT_EQ(model.currentHint, HINT_SHOP_RESHUFFLE);

    // The joker can be bought: Enter asks, as a click does.
    fKey(KEY::RIGHT);
    fKey(KEY::ENTER);
    fSeconds(0.4f);
    EXPECT_EQ(model.confirmState, 1);
    EXPECT_EQ(model.currentHint, NO_HINT) << "asking closes the hint";
    fKey(KEY::ESCAPE);
    fSeconds(0.4f);
    EXPECT_EQ(model.confirmState, 0);
    fKey(KEY::ESCAPE);
    fSeconds(0.4f);
    EXPECT_EQ(model.windowState, NO_WINDOW);

    // The shop opened with the mouse, no key pressed: the focus asks for nothing.
    fMove(300, 500);
    fClick(960, 622);
    fSeconds(0.5f);
    ASSERT_EQ(model.windowState, SHOP_OPEN);
    fSeconds(0.3f);
    EXPECT_EQ(model.currentHint, NO_HINT);
    EXPECT_FALSE(shop->fShowsKeyFocus());
}

}  // namespace
