/*
 * Checks when and how often advertising callbacks are called, first with no network installed and
 * then with the demo network, whose clock moves only when the tests update it. A rewarded video
 * reports one outcome, watched or not, and an interstitial reports its closing. Requests that
 * replace a running video, come from inside a callback or are not filled are covered too, since
 * those are where an outcome could be lost or doubled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/services/AdNetwork.h"
#include "engine/services/DemoAdNetwork.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::services::AdNetwork;
using engine::services::DemoAdNetwork;

TEST(AdNetwork, WithoutANetworkARewardedVideoEndsUnwatchedBeforeTheCallReturns) {
    engine::test::TestWorld tw;
    AdNetwork& network = AdNetwork::current();
    std::vector<std::string> calls;
    network.showRewarded(
        "REVIVE PLAYER HEALTH", [&](bool watched) { calls.push_back(watched ? "watched" : "not watched"); },
        [&] { calls.push_back("started"); });
    // The order matters as well as the content: the outcome comes first and the start second, both
    // before the call returns.
    EXPECT_EQ(calls, (std::vector<std::string>{"not watched", "started"}));

    EXPECT_TRUE(network.isRewardedAvailable("Gun Unlocked")) << "the pacing rules alone decide";
    EXPECT_TRUE(network.isInterstitialAvailable("Level Complete"));
    bool closed = false;
    network.showInterstitial("Level Complete", [&] { closed = true; });
    EXPECT_TRUE(tw.log().contains(engine::log::Level::Info, "Interstitial Show"));
    EXPECT_FALSE(closed) << "the caller's callback is kept for a network to call";
}

TEST(AdNetwork, TheDemoReportsEachOutcomeExactlyOnceWhenItsVideoIsClosed) {
    engine::test::TestWorld tw;
    auto owned = std::make_unique<DemoAdNetwork>(5.0);
    // Ownership moves to the network registry on the next line, so this reference is good only
    // while the demo remains the current network.
    DemoAdNetwork& demo = *owned;
    AdNetwork::setCurrent(std::move(owned));
    ASSERT_EQ(&AdNetwork::current(), &demo);

    std::vector<bool> outcomes;
    auto record = [&](bool watched) { outcomes.push_back(watched); };
    AdNetwork::current().showRewarded("RV Store Unlocked", record);
    EXPECT_EQ(demo.showing(), DemoAdNetwork::Showing::Rewarded);
    EXPECT_EQ(demo.placement(), "RV Store Unlocked");
    // 4.9 falls just short of the 5 second length and the next 0.2 passes it. The further 10
    // seconds show that time alone never reports an outcome.
    demo.update(4.9);
    EXPECT_FALSE(demo.hasPlayedToEnd());
    demo.update(0.2);
    demo.update(10.0);
    EXPECT_TRUE(outcomes.empty()) << "a video that has played to its end waits for its close";
    EXPECT_TRUE(demo.close());
    EXPECT_FALSE(demo.close());
    EXPECT_EQ(outcomes, std::vector<bool>{true}) << "watched to the end, reported once";
    EXPECT_FALSE(demo.isShowing());

    outcomes.clear();
    demo.showRewarded("Gun Unlocked", record);
    demo.update(4.0);
    demo.close();
    // Neither more time nor a second close may report the video again.
    demo.update(10.0);
    demo.close();
    EXPECT_EQ(outcomes, std::vector<bool>{false}) << "closed early: not watched, once";

    outcomes.clear();
    demo.showRewarded("Gun Unlocked", record);
    demo.showRewarded("REVIVE PLAYER HEALTH", record);
    EXPECT_EQ(outcomes, std::vector<bool>{false}) << "a second video ends the first unwatched";
    // An outcome handler that asks for the next video at once, as the store's flow does.
    demo.close();
    // The handler runs inside close and starts another video there, so close must have finished
    // with the old video before calling it, or the new one would be wiped out.
    demo.showRewarded("Gun Unlocked", [&](bool watched) {
        outcomes.push_back(watched);
        demo.showRewarded("Gun Unlocked", record);
    });
    demo.update(5.0);
    demo.close();
    // The first false is the replaced video, the second the one closed at once, and true the one
    // played for its full 5 seconds. The video started by the handler has no outcome yet.
    EXPECT_EQ(outcomes, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(demo.isShowing()) << "the video asked for from the handler is showing";

    engine::test::TestWorld next;
    EXPECT_EQ(dynamic_cast<DemoAdNetwork*>(&AdNetwork::current()), nullptr)
        << "every new world starts without a network";
}

TEST(AdNetwork, TheDemoInterstitialClosesOnlyAfterItsCountdown) {
    engine::test::TestWorld tw;
    // The second setting is the interstitial's countdown of 3 seconds. After 2 it refuses to
    // close, and at exactly 3 it closes.
    DemoAdNetwork demo(engine::services::DemoAdSettings{5.0, 3.0, 100});
    int closed = 0;
    demo.showInterstitial("Level Complete", [&] { ++closed; });
    EXPECT_TRUE(tw.log().contains(engine::log::Level::Info, "Interstitial Show"));
    demo.update(2.0);
    EXPECT_FALSE(demo.canClose());
    EXPECT_FALSE(demo.close());
    demo.update(1.0);
    EXPECT_TRUE(demo.close());
    EXPECT_EQ(closed, 1);
}

TEST(AdNetwork, TheDemoFillsItsShareOfRequestsAndAnUnfilledVideoIsNotWatched) {
    struct Case {
        int fillPercent;
        std::vector<bool> filled;  // request by request
    };
    // Filled requests are spread evenly, beginning with the first: at 50 percent the first and
    // third, at 25 percent the first and fifth. Each case makes its own demo, so the count starts
    // afresh.
    const std::vector<Case> cases = {
        {100, {true, true, true, true}},
        {0, {false, false, false, false}},
        {50, {true, false, true, false}},
        {25, {true, false, false, false, true}},
    };
    for (const Case& c : cases) {
        engine::test::TestWorld tw;
        DemoAdNetwork demo(engine::services::DemoAdSettings{1.0, 1.0, c.fillPercent});
        std::vector<bool> filled;
        for (size_t i = 0; i < c.filled.size(); ++i) {
            int outcomes = 0;
            bool started = false;
            // An unwatched outcome adds 1 and a watched one adds 100, so a total of exactly 1
            // rules out a missing, repeated or wrong report with a single comparison.
            demo.showRewarded(
                "Gun Unlocked", [&](bool watched) { outcomes += watched ? 100 : 1; },
                [&] { started = true; });
            filled.push_back(demo.isShowing());
            if (!demo.isShowing()) {
                EXPECT_EQ(outcomes, 1) << "no fill: not watched, once, before the call returns";
                EXPECT_FALSE(started);
            }
            // Plays out and closes a filled video before the next request, which would otherwise
            // replace it.
            demo.update(1.0);
            demo.close();
        }
        EXPECT_EQ(filled, c.filled) << c.fillPercent << " percent";
    }
}

}  // namespace
