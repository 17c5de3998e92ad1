#include <gtest/gtest.h>

#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_INPUT.h"
#include "test_support.h"

using namespace TVK;

namespace {
int updates = 0, draws = 0;

// A game object of its own per test, with components built by hand, so pacing is
// checked without the start-up sequence.
struct LOOP_FIXTURE {
    test_support::HEADLESS_PLATFORM headless;
    test_support::LOG_CAPTURE log;
    TC_GAME game;
    test_support::SLOT_HANDLER update{callbackUpdate, [](void*) { ++updates; }};
    test_support::SLOT_HANDLER draw{callbackDraw, [](void*) { ++draws; }};

    LOOP_FIXTURE() {
        updates = draws = 0;
        frameDelta = 0;
        tcINPUT = new TC_INPUT;
        tcRENDER = new TC_RENDER;
        tcTIMER = new TC_TIMER(&frameDelta);
    }
    ~LOOP_FIXTURE() {
        delete tcTIMER;
        tcTIMER = nullptr;
        delete tcRENDER;
        tcRENDER = nullptr;
        delete tcINPUT;
        tcINPUT = nullptr;
    }
    // Runs passes of the loop until `ms` of virtual time have gone by; between
    // passes the "work" of a pass costs `workMs`.
    int runFor(uint32_t ms, uint32_t workMs = 1) {
        int passes = 0;
        uint32_t end = headless.platform.nowMs + ms;
        while (int32_t(end - headless.platform.nowMs) > 0) {
            fUpdateStep(&game);
            fDrawStep(&game);
            headless.platform.fAdvance(workMs);
            ++passes;
        }
        return passes;
    }
};
}  // namespace

// With nothing else taking time, the loop's own rests are all that moves the clock:
// each early pass must rest the whole remainder, its fraction of a millisecond
// included, and never ask for a rest of no time at all.
TEST(MainLoop, EarlyPassesRestTheWholeRemainderAndNeverSpin) {
    LOOP_FIXTURE loop;
    loop.game.targetUpdateRate = 60;
    int passes = loop.runFor(2000, 0);
    EXPECT_EQ(loop.headless.platform.zeroSleeps, 0) << "a rest of no time while time remained";
    EXPECT_NEAR(updates, 120, 2);
    EXPECT_LE(passes, 3 * updates + 3) << "an update needs at most two rests before it";
}

TEST(MainLoop, PacedAtSixtyUpdatesAndDraws) {
    LOOP_FIXTURE loop;
    loop.game.targetUpdateRate = 60;
    loop.runFor(5000);
    EXPECT_NEAR(updates, 300, 3);
    EXPECT_NEAR(draws, 300, 3);
    EXPECT_NEAR(loop.game.measuredUpdateRate, 60, 1);
    EXPECT_GT(loop.headless.platform.sleepCalls, 200) << "early passes sleep instead of spinning";
    EXPECT_GT(loop.headless.platform.sleptMs, 3000u);
}

TEST(MainLoop, UnpacedUpdatesEveryPassAndNeverSleeps) {
    LOOP_FIXTURE loop;
    loop.game.targetUpdateRate = 0;
    loop.game.targetDrawRate = 0;
    int passes = loop.runFor(200, 2);
    EXPECT_EQ(updates, passes);
    EXPECT_EQ(draws, passes);
    EXPECT_EQ(loop.headless.platform.sleepCalls, 0);
}

TEST(MainLoop, NothingDrawsBeforeTheFirstUpdate) {
    LOOP_FIXTURE loop;
    for (int i = 0; i < 50; ++i) fDrawStep(&loop.game);
    EXPECT_EQ(draws, 0) << "the draw accumulator only grows by update deltas";
    EXPECT_FLOAT_EQ(loop.game.drawAccumulator, 0.0f);
}

TEST(MainLoop, RefusedFrameIsSkippedWithCountersKept) {
    LOOP_FIXTURE loop;
    loop.game.targetDrawRate = 0;
    tcRENDER->frameState = 0;  // a frame already open: the next cannot begin
    fDrawStep(&loop.game);
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(loop.game.drawCount, 0);
}

TEST(MainLoop, KeyPressedBetweenUpdatesIsSeenByExactlyOneUpdate) {
    LOOP_FIXTURE loop;
    static std::vector<int> pressedSeen;
    pressedSeen.clear();
    test_support::SLOT_HANDLER update(callbackUpdate, [](void*) { pressedSeen.push_back(tcINPUT->fPressedNow(65)); });
    TS_PLATFORM_EVENT press;
    press.kind = TS_PLATFORM_EVENT::KEY_DOWN;
    press.code = 65;
    loop.game.targetUpdateRate = 0;
    fUpdateStep(&loop.game);  // update, age, then pump: the press arrives after this update
    loop.headless.platform.fInject(press);
    fUpdateStep(&loop.game);
    fUpdateStep(&loop.game);
    fUpdateStep(&loop.game);
    EXPECT_EQ(pressedSeen, (std::vector<int>{0, 0, 1, 0}));
}

TEST(MainLoop, RunWithoutComponentsLogsAndReturns) {
    test_support::HEADLESS_PLATFORM headless;
    test_support::LOG_CAPTURE log;
    TC_GAME game;
    TC_INPUT* savedInput = tcINPUT;
    tcINPUT = nullptr;
    fRun(&game);
    tcINPUT = savedInput;
    EXPECT_TRUE(log.fContains("\nStart\nSome component does not exist? or you may fogot initialise game class"));
    EXPECT_FALSE(game.running);
}

TEST(MainLoop, StartWithoutGameShowsTheMessage) {
    test_support::HEADLESS_PLATFORM headless;
    test_support::LOG_CAPTURE log;
    EXPECT_EQ(fStart(nullptr, "x"), 0);
    ASSERT_EQ(headless.platform.messageBoxes.size(), 1u);
    EXPECT_EQ(headless.platform.messageBoxes[0],
              "framework\\SERVICE\\TC_GAME_SERVICE_ONE: TC_GAME not exist. Need do some tcGAME = TC_GAME::fGetGame();");
}

// A long load (start-up, a scene building itself) must not leave the animations
// standing still for a second or jumping: the updates after it step at the target
// rate from the first one on, and the load is not caught up in a burst.
TEST(MainLoop, AfterALongLoadTheFirstUpdatesStepAtTheTargetRate) {
    struct CASE {
        const char* what;
        int32_t measuredBefore;  // 0: a fresh start, nothing measured yet
        uint32_t loadMs;
    };
    const CASE cases[] = {
        {"start-up of a fresh game", 0, 1300},
        {"a load shorter than a second", 0, 600},
        {"a scene's load later in the game", 60, 2500},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        LOOP_FIXTURE loop;
        loop.game.targetUpdateRate = 60;
        loop.game.measuredUpdateRate = c.measuredBefore;
        if (c.measuredBefore) loop.runFor(1500);
        updates = draws = 0;
        loop.headless.platform.fAdvance(c.loadMs);
        const uint32_t loaded = loop.headless.platform.nowMs;

        std::vector<float> steps, rates;
        for (int pass = 0; pass < 400 && updates < 30; ++pass) {
            int before = updates;
            fUpdateStep(&loop.game);
            if (updates != before) {
                steps.push_back(frameDelta);
                rates.push_back(float(loop.game.measuredUpdateRate));
            }
            fDrawStep(&loop.game);
            loop.headless.platform.fAdvance(1);
        }
        ASSERT_EQ(steps.size(), 30u);
        for (size_t i = 0; i < steps.size(); ++i) {
            EXPECT_NEAR(steps[i], 1 / 60.0f, 0.0025f) << "update " << i;
            EXPECT_EQ(rates[i], 60) << "update " << i;
        }
        // Thirty updates take half a second of the clock after the load, not a burst.
        EXPECT_GE(loop.headless.platform.nowMs - loaded, 29u * 16u);
        EXPECT_GE(draws, 28) << "every update is drawn";
    }
}
