/*
 * Checks CInvoker, which runs callbacks after a delay, as the world is stepped in frames of a
 * tenth of a second. A new call is pending at first and becomes active at the next frame step;
 * timer lookups, cancelling and handles see active calls only, so many tests step once between
 * asking and checking. The tests cover repeats, cancelling, changes made from inside a callback,
 * pauses, exceptions and the loss of the invoker itself.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Scenes.h"
#include "tests/support/TestWorld.h"
#include "toolkit/CInvoker.h"

namespace {

// A long frame keeps step counts small: ten frames make a second.
constexpr double kFrame = 0.1;

// A world whose game clock has started, so delays count from the moment they are asked for.
struct Started {
    engine::test::TestWorld tw;
    Started() {
        // The invoker is created before the first step, so it is already in the world when the
        // clock starts.
        CInvoker::Instance();
        tw.step();
    }
};

TEST(CInvoker, ADelayedCallRunsOnceAtTheNextFrameStepAndNotBeforeItsDelay) {
    Started s;
    int noDelay = 0;
    int oneSecond = 0;
    CInvoker::InvokeDelayed([&] { ++noDelay; });
    CInvoker::InvokeDelayed([&] { ++oneSecond; }, 1.0f);
    EXPECT_EQ(noDelay, 0) << "nothing runs before the invoker's frame step";
    s.tw.step(1, kFrame);
    EXPECT_EQ(noDelay, 1);
    // With the step above this makes nine frames, 0.9 s, just short of the delay. The three that
    // follow bring it to 1.2 s.
    s.tw.step(8, kFrame);
    EXPECT_EQ(oneSecond, 0) << "0.9 s of real time have passed";
    s.tw.step(3, kFrame);
    EXPECT_EQ(noDelay, 1);
    EXPECT_EQ(oneSecond, 1);
}

TEST(CInvoker, RepeatsAreSpacedFromTheReturnOfTheLastCallAndTheTimerIsSeenOnlyWhileActive) {
    Started s;
    std::vector<double> callTimes;
    CInvoker::InvokeDelayedRepeating([&] { callTimes.push_back(engine::time::realtime()); }, 1.0f, 3,
                                     "pulse");
    EXPECT_FALSE(CInvoker::HasTimer("pulse")) << "still pending until the next frame step";
    s.tw.step(1, kFrame);
    EXPECT_TRUE(CInvoker::HasTimer("pulse"));
    // The limit of 10 s ends the loop if the repeats stop coming, and the count assertion below
    // then reports it.
    while (callTimes.size() < 3 && engine::time::realtime() < 10.0) {
        s.tw.step(1, kFrame);
        // The timer leaves in the same step as its third call, so it is looked for only while
        // calls are still due.
        if (callTimes.size() < 3) {
            EXPECT_TRUE(CInvoker::HasTimer("pulse"));
        }
    }
    ASSERT_EQ(callTimes.size(), 3u);
    // Calls happen on whole frames, so a gap may be off by up to one frame.
    EXPECT_NEAR(callTimes[1] - callTimes[0], 1.0, kFrame + 1e-6);
    EXPECT_NEAR(callTimes[2] - callTimes[1], 1.0, kFrame + 1e-6);
    EXPECT_FALSE(CInvoker::HasTimer("pulse")) << "gone at the step of the third call";
    s.tw.step(20, kFrame);
    EXPECT_EQ(callTimes.size(), 3u);
}

TEST(CInvoker, ZeroRepetitionsNeverCallAndLeaveAtTheStepThatActivatesThem) {
    Started s;
    int calls = 0;
    CInvoker::InvokeDelayedRepeating([&] { ++calls; }, 0.0f, 0, "never");
    s.tw.step(1, kFrame);
    EXPECT_FALSE(CInvoker::HasTimer("never"));
    s.tw.step(5, kFrame);
    EXPECT_EQ(calls, 0);
}

TEST(CInvoker, CancelStopsActiveCallsSharingAnIdButNotPendingOnes) {
    Started s;
    int shared = 0;
    int pending = 0;
    CInvoker::InvokeDelayed([&] { ++shared; }, 1.0f, "same");
    CInvoker::InvokeDelayed([&] { ++shared; }, 2.0f, "same");
    // This step makes both "same" calls active. "late" is asked for afterwards and stays pending,
    // which is why cancelling cannot find it.
    s.tw.step(1, kFrame);
    CInvoker::InvokeDelayed([&] { ++pending; }, 0.5f, "late");
    EXPECT_FALSE(CInvoker::CancelInvoke("late")) << "a pending call is not searched";
    EXPECT_TRUE(CInvoker::CancelInvoke("same"));
    EXPECT_FALSE(CInvoker::CancelInvoke("nobody"));
    s.tw.advance(3.0, kFrame);
    EXPECT_EQ(shared, 0);
    EXPECT_EQ(pending, 1);
}

TEST(CInvoker, ACallbackCanGiveItselfMoreRepetitionsOrCancelTheCallsAfterIt) {
    Started s;
    int self = 0;
    CInvoker::InvokeDelayedRepeating(
        [&] {
            // The repetitions are added during the last planned call, so the invoker has to look
            // at the remaining count after the callback returns, not before.
            if (++self == 1) CInvoker::AddRepetitions("grow", 2);
        },
        0.2f, 1, "grow");
    int later = 0;
    CInvoker::InvokeDelayed([] { CInvoker::CancelAll(); }, 3.0f, "stopper");
    // Both calls have the same delay and fall due in one frame, where the earlier one is reached
    // first.
    CInvoker::InvokeDelayed([&] { ++later; }, 3.0f, "after");
    s.tw.advance(2.0, kFrame);
    EXPECT_EQ(self, 3) << "one planned call and two added";
    s.tw.advance(2.0, kFrame);
    EXPECT_EQ(later, 0) << "CancelAll from an earlier callback stops the later items of the walk";
}

TEST(CInvoker, CancelableCallsHaveFreshIdsAndHandlesThatFollowThem) {
    Started s;
    int calls = 0;
    CallHandle first = CInvoker::InvokeDelayedCancelable([&] { ++calls; }, 0.5f, 5);
    CallHandle second = CInvoker::InvokeDelayedCancelable([] {}, 0.5f);
    const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    EXPECT_TRUE(std::regex_match(first.id, guid)) << first.id;
    EXPECT_NE(first.id, second.id);
    EXPECT_FALSE(first.IsValid());
    s.tw.step(1, kFrame);
    EXPECT_TRUE(first.IsValid());
    // 0.55 s rounds up to six frames, which is enough for one call at this spacing but not for
    // two.
    s.tw.advance(0.55, kFrame);
    EXPECT_EQ(calls, 1);
    first.AddRepetitions(-3);
    s.tw.advance(0.55, kFrame);
    EXPECT_EQ(calls, 2) << "five planned, one made, three taken away: one left";
    first.Cancel();
    s.tw.advance(2.0, kFrame);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(first.IsValid());
}

TEST(CInvoker, RunsOnRealTimeWhileTheGameIsPausedAndAcrossSceneLoads) {
    engine::test::TestWorld tw;
    tw.buildScene(R"({"objects": [{"name": "Level"}]})");
    tw.step();
    // With the game clock stopped, any delay measured in game time would never run out.
    engine::time::setScale(0.0f);
    int calls = 0;
    CInvoker::InvokeDelayedRepeating([&] { ++calls; }, 1.0f, 5);
    tw.advance(5.05, kFrame);
    EXPECT_EQ(calls, 5) << "five real seconds while the game clock stands still";
    EXPECT_TRUE(tw.world().findObject("_QuorvelInvoker")->survivesSceneChanges());
}

TEST(CInvoker, AFailingCallIsReportedAndDoesNotHoldUpTheOthers) {
    Started s;
    int after = 0;
    CInvoker::InvokeDelayed([] { throw std::runtime_error("no such panel"); });
    // Due in the same frame as the call that throws and queued behind it, so it runs only if the
    // exception is caught per call.
    CInvoker::InvokeDelayed([&] { ++after; });
    s.tw.step(3, kFrame);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(s.tw.log().contains(engine::log::Level::Error, "no such panel"));
}

TEST(CInvoker, ADestroyedInvokerIsReplacedByAFreshOne) {
    Started s;
    int calls = 0;
    CInvoker& first = CInvoker::Instance();
    CInvoker::InvokeDelayed([&] { ++calls; }, 1.0f);
    engine::destroyNow(first.object());
    CInvoker& second = CInvoker::Instance();
    EXPECT_NE(&first, &second);
    s.tw.advance(2.0, kFrame);
    EXPECT_EQ(calls, 0) << "the calls of the destroyed invoker are lost";
}

}  // namespace
