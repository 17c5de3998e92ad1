/*
 * Tests TC_CALLBACK and TC_TIMER against a headless platform. record is the only callback
 * function: it counts calls and keeps the last argument, so each case resets both before calling.
 * The callback cases fix what fCall returns and passes on for a null holder, a holder without a
 * function, and a given or null argument. The timer cases fix the seconds fTick returns, including
 * across a wrap of the millisecond clock and under maxDelta.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/CORE/TC_CALLBACK.h"
#include "framework/SERVICE/TC_TIMER.h"
#include "test_support.h"

using namespace TVK;

namespace {
void* lastArgument = nullptr;
int calls = 0;
void record(void* argument) {
    lastArgument = argument;
    ++calls;
}
}  // namespace

TEST(Callback, CallRules) {
    int user = 0, given = 0;
    struct CASE {
        const char* what;
        TC_CALLBACK* holder;
        void* argument;
        int32_t result;
        int callsAfter;
        void* seen;
    };
    // Both holders carry &user as their user pointer; the last case expects fCall to pass that
    // pointer when its argument is null.
    const std::unique_ptr<TC_CALLBACK> withFunction{fCreate(record, "named", &user)};
    const std::unique_ptr<TC_CALLBACK> withoutFunction{fCreate(nullptr, nullptr, &user)};
    const CASE cases[] = {
        {"null holder calls nothing", nullptr, &given, -108, 0, nullptr},
        {"holder without function", withoutFunction.get(), &given, 0, 0, nullptr},
        {"argument given is passed", withFunction.get(), &given, 0, 1, &given},
        {"null argument passes the user pointer", withFunction.get(), nullptr, 0, 1, &user},
    };
    for (const auto& c : cases) {
        calls = 0;
        lastArgument = nullptr;
        // A null holder gives -108 and calls nothing, while a holder without a function still
        // gives 0.
        EXPECT_EQ(fCall(c.holder, c.argument), c.result) << c.what;
        EXPECT_EQ(calls, c.callsAfter) << c.what;
        EXPECT_EQ(lastArgument, c.seen) << c.what;
    }
    EXPECT_EQ(withFunction->name, "named");
    EXPECT_TRUE(withoutFunction->name.empty());
}

TEST(Callback, GameEntryExitCode) {
    // The global holder is saved and put back, so that clearing it for the null case does not
    // reach the later part of the test or other tests.
    TC_CALLBACK* saved = callbackGameEntry;
    callbackGameEntry = nullptr;
    EXPECT_EQ(fFireGameEntry(), -108);
    callbackGameEntry = saved;
    test_support::SLOT_HANDLER entry(callbackGameEntry, record);
    calls = 0;
    EXPECT_EQ(fFireGameEntry(), 0);
    EXPECT_EQ(calls, 1);
}

TEST(Timer, DeltasIncludingClockWrap) {
    test_support::HEADLESS_PLATFORM headless;
    struct CASE {
        uint32_t start, next;
        float delta;
    };
    const CASE cases[] = {
        {1000, 1016, 0.016f},
        {0xFFFFFFF0u, 0x00000010u, 0.032f},  // across 2^32: the true small delta
        {5, 5, 0.0f},
    };
    for (const auto& c : cases) {
        // The timer takes its starting time when it is constructed, so nowMs is set to start
        // before the construction and to next after it.
        headless.platform.nowMs = c.start;
        float out = -1;
        TC_TIMER timer(&out);
        headless.platform.nowMs = c.next;
        EXPECT_FLOAT_EQ(fTick(&timer), c.delta) << c.start;
        EXPECT_FLOAT_EQ(out, c.delta);
        EXPECT_FLOAT_EQ(timer.total, c.delta);
        EXPECT_EQ(timer.previousMs, c.next);
    }
}

TEST(Timer, MaxDeltaClamps) {
    test_support::HEADLESS_PLATFORM headless;
    TC_TIMER timer;
    timer.maxDelta = 0.1f;
    // 500 ms is 0.5 s, which maxDelta cuts down to 0.1 s.
    headless.platform.fAdvance(500);
    EXPECT_FLOAT_EQ(fTick(&timer), 0.1f);
}
