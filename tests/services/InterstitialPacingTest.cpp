/*
 * Checks when a level-end interstitial is granted, and what happens to its callback and to the
 * pacing state afterwards. The tests set the level, the remote values and AdManager's static time
 * and request count directly, then make a request and look at the callback, the log and the state
 * left behind. A refused request calls back before ShowInterstitial returns; a granted one leaves
 * its callback in AdManager for the network. Later tests add the countdown panel and the repeated
 * reading of the remote flags.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ServicesScene.h"
#include "engine/core/SceneObject.h"
#include "engine/services/DemoAdNetwork.h"
#include "engine/ui/Text.h"
#include "services/AdManager.h"
#include "services/SDKManager.h"
#include "toolkit/UICountdown.h"

namespace {

using services_test::ServicesScene;

// Remote switches use this name in lower case, as the two placement rows of the table below show.
const AdVariantReference kLevelComplete("Level Complete");

// Asks for the level-end interstitial; true when it was granted (a refusal calls back at once).
bool requestGranted() {
    bool refused = false;
    // The false asks for the advert without a countdown, so the answer is known as soon as the
    // call returns.
    AdManager::ShowInterstitial(kLevelComplete, false, [&] { refused = true; });
    return !refused;
}

TEST(InterstitialPacing, TheRulesDecideInTheirOrder) {
    struct Case {
        const char* what;
        int level;
        std::map<std::string, std::string, std::less<>> remote;
        int seconds;   // counted since the last reset
        int requests;  // made before this one
        bool reviewMode;
        bool granted;
    };
    // By default both rules must hold: 20 s and one request, the present one included. With a
    // frequency of 3, one earlier request makes 2 and is refused, while two make 3 and are
    // granted. With the dependency at "0" either rule is enough, but the defaults are then 3600 s
    // or 2 requests. The first row has ample time and requests, so that its refusal can come from
    // the level alone.
    const std::vector<Case> cases = {
        {"the first level never shows one", 0, {}, 100000, 50, false, false},
        {"19 s are not enough by default", 1, {}, 19, 0, false, false},
        {"20 s and this request are", 1, {}, 20, 0, false, true},
        {"review mode shows none", 1, {}, 100, 5, true, false},
        {"switched off remotely", 1, {{"INTERSTITIALS_ACTIVE", "false"}}, 100, 5, false, false},
        {"this placement switched off",
         1,
         {{"interstitials_disabled_level complete", "true"}},
         100,
         5,
         false,
         false},
        {"the key is the lower-cased name",
         1,
         {{"interstitials_disabled_Level Complete", "true"}},
         100,
         5,
         false,
         true},
        {"a longer remote time", 1, {{"INTERSTITIAL_AD_TIME_INTERVAL", "30"}}, 25, 5, false, false},
        {"both rules: too few requests",
         1,
         {{"INTERSTITIAL_AD_FREQUENCY_INTERVAL", "3"}},
         20,
         1,
         false,
         false},
        {"both rules: enough requests", 1, {{"INTERSTITIAL_AD_FREQUENCY_INTERVAL", "3"}}, 20, 2, false, true},
        {"either rule: one request is not enough",
         1,
         {{"INTERSTITIAL_AD_INTERVAL_DEPENDENCY", "0"}},
         0,
         0,
         false,
         false},
        {"either rule: the second request suffices",
         1,
         {{"INTERSTITIAL_AD_INTERVAL_DEPENDENCY", "0"}},
         0,
         1,
         false,
         true},
        {"either rule: an hour suffices",
         1,
         {{"INTERSTITIAL_AD_INTERVAL_DEPENDENCY", "0"}},
         3600,
         0,
         false,
         true},
        {"either rule: 3599 s do not",
         1,
         {{"INTERSTITIAL_AD_INTERVAL_DEPENDENCY", "0"}},
         3599,
         0,
         false,
         false},
        {"either rule with a remote time",
         1,
         {{"INTERSTITIAL_AD_INTERVAL_DEPENDENCY", "0"}, {"INTERSTITIAL_AD_TIME_INTERVAL", "10"}},
         10,
         0,
         false,
         true},
        {"an unreadable value keeps its default",
         1,
         {{"INTERSTITIAL_AD_TIME_INTERVAL", "soon"}},
         20,
         0,
         false,
         true},
    };
    for (const Case& c : cases) {
        ServicesScene s;
        s.setLevel(c.level);
        s.remote->values = c.remote;
        // Static state, set anew for each case so that the result does not hang on the row before.
        AdManager::setTimeFromLastInterstitial(c.seconds);
        AdManager::interstitialCount = c.requests;
        SDKManager::reviewMode = c.reviewMode;
        EXPECT_EQ(requestGranted(), c.granted) << c.what;
        // The missing callback shows just that the request was not refused; the log line shows
        // that an advert went up, and once.
        EXPECT_EQ(s.tw.log().count("Interstitial Show"), c.granted ? 1u : 0u) << c.what;
    }
}

TEST(InterstitialPacing, AShownInterstitialStartsThePacingAfresh) {
    ServicesScene s;
    s.setLevel(3);
    AdManager::setTimeFromLastInterstitial(25);
    EXPECT_TRUE(requestGranted());
    EXPECT_TRUE(s.tw.log().contains("Resetting Interstitial, time too? True"));
    EXPECT_EQ(AdManager::timeFromLastInterstitial(), 0);
    EXPECT_EQ(s.tw.world().preferences().getInt("ads.timeSinceLastInterstitial", -1), 0) << "saved";
    EXPECT_EQ(AdManager::interstitialCount, 0);
    // A refused request still counts: the count goes from 0 to 1, but 0 s have passed of the 20
    // needed.
    EXPECT_FALSE(requestGranted()) << "the next level end comes too soon";
    EXPECT_EQ(AdManager::interstitialCount, 1);

    // Either rule: refused, granted, then refused again after the reset, with no time passing.
    s.remote->values = {{"INTERSTITIAL_AD_INTERVAL_DEPENDENCY", "0"}};
    // Starts the count again, without which the request made above would make the next one the
    // second. From 0, the first request makes 1 of the 2 needed, the second reaches 2 and resets
    // the count, and the third is back at 1.
    AdManager::ResetInterstitialTracking(false);
    EXPECT_FALSE(requestGranted());
    EXPECT_TRUE(requestGranted());
    EXPECT_FALSE(requestGranted());
}

// Follows one counter through both outcomes: the refusal raises it to 1 at once, and the granted
// request leaves it at 1 until the demo network closes its advert.
TEST(InterstitialPacing, ARefusedCallbackIsCalledAndForgottenAGrantedOneWaitsForTheClose) {
    ServicesScene s;
    auto owned = std::make_unique<engine::services::DemoAdNetwork>(2.0);
    engine::services::DemoAdNetwork& demo = *owned;
    engine::services::AdNetwork::setCurrent(std::move(owned));
    int calls = 0;
    AdManager::ShowInterstitial(kLevelComplete, false, [&] { ++calls; });
    EXPECT_EQ(calls, 1) << "level 0: refused, called at once";
    EXPECT_FALSE(AdManager::interstitialAdCallback);

    s.setLevel(1);
    AdManager::setTimeFromLastInterstitial(20);
    AdManager::ShowInterstitial(kLevelComplete, false, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(AdManager::interstitialAdCallback) << "kept for the network";
    // Moves the demo network on by the same 2.0 it was built with before the advert is closed.
    demo.update(2.0);
    demo.close();
    EXPECT_EQ(calls, 2) << "the network calls it when the player closes the advert";
}

// Level 1 and 20 s satisfy the pacing rules, so it is the missing display that keeps the advert
// back. No SDKManager component is created here, unlike in the next test.
TEST(InterstitialPacing, ACountdownWithoutADisplayIsReportedAndShowsNothing) {
    ServicesScene s;
    s.setLevel(1);
    AdManager::setTimeFromLastInterstitial(20);
    AdManager::ShowInterstitial(kLevelComplete, true);
    EXPECT_TRUE(s.tw.log().contains(
        engine::log::Level::Error,
        "Tried to show UI Timer for ad but one has not been assigned to the SDKManager!"));
    EXPECT_FALSE(s.tw.log().contains("Interstitial Show"));
}

// The SDK manager's countdown panel is up for five seconds of game time before the advert; while
// it counts, a second request is refused (and called back) instead of stacking another advert.
TEST(InterstitialPacing, ACountdownRequestShowsTheDisplayThenTheAdvert) {
    ServicesScene s;
    s.setLevel(1);
    engine::SceneObject& panel = s.tw.create("AdCountdown");
    auto& countdown = panel.add<UICountdown>();
    countdown.timer = &s.tw.create("Timer", &panel.transform()).add<engine::Text>();
    // This is the display a countdown request looks for; the step after it lets the new components
    // run before the request is made.
    s.tw.create("SDKManager").add<SDKManager>().adUITimer = countdown;
    s.tw.step();
    AdManager::setTimeFromLastInterstitial(20);

    int closed = 0;
    AdManager::ShowInterstitial(kLevelComplete, true, [&] { ++closed; });
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(countdown.isShowing);
    EXPECT_EQ(countdown.timer->text, ":05");
    // Puts the time back to the required 20 s, so that the refusal can come from the running
    // countdown and not from the pacing.
    AdManager::setTimeFromLastInterstitial(20);
    EXPECT_FALSE(requestGranted()) << "no second advert while the countdown runs";

    // After 4 of the 5 seconds the text reads ":01"; the 1.3 s further down bring the total to
    // 5.3, just past the end.
    s.tw.advance(4.0, 0.1);
    EXPECT_EQ(countdown.timer->text, ":01");
    EXPECT_FALSE(s.tw.log().contains("Interstitial Show")) << "the advert waits for the countdown";
    s.tw.advance(1.3, 0.1);
    EXPECT_TRUE(s.tw.log().contains("Interstitial Show"));
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(countdown.isShowing);
    EXPECT_EQ(closed, 0) << "the advert is up; its callback waits for the network";
    // An ASSERT, because the callback is called on the next line.
    ASSERT_TRUE(AdManager::interstitialAdCallback) << "the refused request did not take its place";
    // Stands in for the network closing the advert. That closed becomes 1 proves this is the first
    // request's callback, since the refused one never touches that counter.
    AdManager::interstitialAdCallback();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(s.tw.log().contains(engine::log::Level::Error, "UI Timer"));
}

TEST(InterstitialPacing, TheRemoteFlagsAreReadAgainEverySecondUntilTheServiceAnswers) {
    ServicesScene s;
    s.remote->answers = false;
    AdManager::Init();
    // Long enough for two retries a second apart, both without an answer, so the flag keeps its
    // default.
    s.tw.advance(2.5);
    EXPECT_FALSE(AdManager::resetInterstitialInterval);
    s.remote->answers = true;
    // The two spellings, "true" and "True", must both be read as true.
    s.remote->values = {{"RESET_INTERSTITIAL_INTERVAL", "true"}, {"RV_RESET_INT_QUEUE", "True"}};
    // Slightly more than the one-second interval, so that a retry falls after the service begins
    // to answer.
    s.tw.advance(1.1);
    EXPECT_TRUE(AdManager::resetInterstitialInterval);
    EXPECT_TRUE(AdManager::resetInterstitialQueue);
    // With the values gone, another read would put the flag back to its default, false. It is
    // still true 3 s later, which shows that the retries have ended.
    s.remote->values.clear();
    s.tw.advance(3.0);
    EXPECT_TRUE(AdManager::resetInterstitialInterval) << "answered once, no more retries";
}

}  // namespace
