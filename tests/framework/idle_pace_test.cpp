#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "framework/PLATFORM/TC_RENDER_BACKEND_RECORDING.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/SERVICE/TC_INPUT.h"
#include "test_support.h"

using namespace TVK;

namespace {

// The main loop as the game runs it (fLoopPass), on the headless platform's virtual
// clock and a recording render device. The scene's clock is the sum of the update
// steps it was given; what it shows is a function of that clock.
struct RUNNING_LOOP {
    test_support::LOG_CAPTURE log;
    test_support::HEADLESS_PLATFORM headless;
    TC_GAME game;  // its construction empties the component slots: made first
    TC_RENDER render;
    TC_RENDER_BACKEND_RECORDING* recording = nullptr;
    std::function<uint32_t(double)> picture = [](double) { return 0xFF204060u; };
    int updates = 0, draws = 0;
    double sceneClock = 0;
    test_support::SLOT_HANDLER update{callbackUpdate, [](void*) {
                                          ++current->updates;
                                          current->sceneClock += frameDelta;
                                      }};
    test_support::SLOT_HANDLER draw{callbackDraw, [](void*) {
                                        ++current->draws;
                                        current->render.fDrawFilledSquare(0, 0, 1024, 768,
                                                                          current->picture(current->sceneClock));
                                    }};
    static RUNNING_LOOP* current;

    RUNNING_LOOP() {
        current = this;
        frameDelta = 0;
        EXPECT_EQ(render.fInit(nullptr, 0.1f, 0), 1);
        recording = static_cast<TC_RENDER_BACKEND_RECORDING*>(render.fDevice());
        tcRENDER = &render;
        tcINPUT = new TC_INPUT;
        tcTIMER = new TC_TIMER(&frameDelta);
        game.targetUpdateRate = 60;
    }
    ~RUNNING_LOOP() {
        delete tcTIMER;
        tcTIMER = nullptr;
        delete tcINPUT;
        tcINPUT = nullptr;
        tcRENDER = nullptr;
        current = nullptr;
    }
    double now() const { return headless.platform.nowMs / 1000.0 + headless.platform.microseconds / 1e6; }
    // Passes of the loop until `seconds` of virtual time have gone by.
    void runFor(double seconds, const std::function<void()>& afterPass = [] {}) {
        const double end = now() + seconds;
        while (now() < end) {
            fLoopPass(&game);
            afterPass();
        }
    }
    // Passes until the picture the device shows is `colour`; the virtual time it
    // showed up, or a negative time when it did not within `seconds`.
    double timeShown(uint32_t colour, double seconds) {
        const double end = now() + seconds;
        while (now() < end) {
            const int presents = recording->presents;
            fLoopPass(&game);
            if (recording->presents > presents && shows(colour)) return now();
        }
        return -1;
    }
    bool shows(uint32_t colour) const {
        for (const auto& call : recording->lastFrame)
            for (const auto& vertex : call.vertices)
                if (vertex.color == colour) return true;
        return false;
    }
};
RUNNING_LOOP* RUNNING_LOOP::current = nullptr;

constexpr uint32_t before = 0xFF204060u, after = 0xFF604020u;

}  // namespace

// Nothing moves: after half a second the loop wakes about ten times a second instead
// of sixty and draws once each time, yet every update still runs with its ordinary
// step, so the scenes' timers and the measured rate they step by are unchanged.
TEST(IdlePace, AStillPictureRestsYetEveryUpdateRunsOnTime) {
    RUNNING_LOOP loop;
    loop.runFor(5.0);
    EXPECT_NEAR(loop.updates, 300, 3);
    EXPECT_NEAR(loop.sceneClock, 5.0, 0.05) << "the scene's clock kept real time";
    EXPECT_NEAR(loop.game.measuredUpdateRate, 60, 1);
    EXPECT_GE(loop.headless.platform.waits, 40) << "rests while nothing moves";
    EXPECT_LT(loop.draws, 30 + 60) << "half a second of frames, then one a rest";
    // A wait is a sleep too. Awake sixty times a second, it would be 300 or more.
    EXPECT_LT(loop.headless.platform.sleepCalls, 150) << "the loop no longer wakes sixty times a second";
}

// A picture that changes every frame never lets the loop rest: motion stays at sixty
// frames a second.
TEST(IdlePace, MotionIsDrawnEveryUpdateAndNeverRests) {
    RUNNING_LOOP loop;
    loop.picture = [](double clock) { return 0xFF000000u | uint32_t(clock * 600.0); };
    loop.runFor(3.0);
    EXPECT_EQ(loop.headless.platform.waits, 0);
    EXPECT_NEAR(loop.draws, loop.updates, 3) << "paced like any running game";
    EXPECT_EQ(loop.recording->presents, loop.draws) << "every frame of the motion is shown";
}

// A timer that changes the picture while the loop rests (a hint appearing, a clock
// ticking over) is shown at most one rest late, and the loop then draws every frame
// again in case motion follows.
TEST(IdlePace, WhatATimerChangesIsShownAtMostOneRestLate) {
    for (double changeAt : {1.0, 2.337, 3.95}) {
        RUNNING_LOOP loop;
        loop.picture = [changeAt](double clock) { return clock >= changeAt ? after : before; };
        const double shown = loop.timeShown(after, 6.0);
        ASSERT_GT(shown, 0) << changeAt;
        EXPECT_GE(shown, changeAt - 0.001) << changeAt;
        EXPECT_LE(shown, changeAt + TC_IDLE_PACE::REST_SECONDS + 1.0 / 60 + 0.002) << changeAt;
        EXPECT_FALSE(loop.game.idlePace.fResting()) << changeAt;
    }
}

// Input ends a rest at once: the update that takes it runs within one ordinary step,
// and the frames after it are drawn one per update again.
TEST(IdlePace, InputEndsARestAtOnce) {
    const TS_PLATFORM_EVENT::KIND kinds[] = {TS_PLATFORM_EVENT::MOUSE_MOVE, TS_PLATFORM_EVENT::KEY_DOWN,
                                             TS_PLATFORM_EVENT::EXPOSED};
    for (auto kind : kinds) {
        RUNNING_LOOP loop;
        loop.runFor(1.5);
        ASSERT_TRUE(loop.game.idlePace.fResting()) << int(kind);
        TS_PLATFORM_EVENT event;
        event.kind = kind;
        event.code = 0x25;
        event.position = {300, 200};
        loop.headless.platform.fInject(event);
        const double injected = loop.now();
        const int updates = loop.updates;
        while (loop.updates == updates || loop.game.idlePace.catchingUp) fLoopPass(&loop.game);
        EXPECT_LE(loop.now() - injected, 1.0 / 60 + 0.002) << int(kind);
        EXPECT_FALSE(loop.game.idlePace.fResting()) << int(kind);
        const int draws = loop.draws, updatesAfter = loop.updates;
        loop.runFor(0.25);
        EXPECT_NEAR(loop.draws - draws, loop.updates - updatesAfter, 1) << int(kind) << ": one frame per update";
    }
}
