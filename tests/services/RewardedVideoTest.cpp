/*
 * Exercises AdManager's rewarded-video calls against a fake remote configuration, with or without
 * a DemoAdNetwork installed as the current network. A test sets remote texts and static switches,
 * asks for a video, then lets time pass and closes the card. Callbacks append to local vectors or
 * counters, so a comparison checks how often and in what order they ran. Switches have to be in
 * place before the request, because several outcomes arrive before ShowRewarded returns.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ServicesScene.h"
#include "engine/core/Clock.h"
#include "engine/services/AdvertCard.h"
#include "engine/services/DemoAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/AdManager.h"
#include "services/SDKManager.h"

namespace {

using engine::services::AdvertCard;
using engine::services::DemoAdNetwork;
using services_test::ServicesScene;

// The capitals matter: the remote switch for this placement is keyed in lower case, as in
// "rewarded_disabled_gun unlocked", while the no-fill record uses the name as written here.
const AdVariantReference kGunUnlocked("Gun Unlocked");

// A scene with the demo network installed, its videos lasting `seconds` of real time.
struct DemoScene : ServicesScene {
    // Borrowed pointer: ownership goes to AdNetwork::setCurrent, so it holds good only while the
    // network stays installed.
    DemoAdNetwork* demo = nullptr;
    explicit DemoScene(double seconds = 5.0, int fillPercent = 100) {
        auto owned =
            std::make_unique<DemoAdNetwork>(engine::services::DemoAdSettings{seconds, seconds, fillPercent});
        demo = owned.get();
        engine::services::AdNetwork::setCurrent(std::move(owned));
    }

    // Skips cards already marked for destruction, so a card on its way out does not count as shown
    // and null means no live card.
    AdvertCard* card() {
        for (AdvertCard* found : tw.world().findAll<AdvertCard>()) {
            if (!found->object().isDestroyPending()) return found;
        }
        return nullptr;
    }

    // Presses the card's close control where the player sees it.
    void pressClose() {
        AdvertCard* shown = card();
        ASSERT_NE(shown, nullptr) << "no advert card on screen";
        auto* rect = dynamic_cast<engine::RectTransform*>(&shown->closeButton->transform());
        ASSERT_NE(rect, nullptr);
        tw.tap(rect->screenRect().center());
    }
};

TEST(RewardedVideo, AvailabilityFollowsTheRemoteSwitchesAndKeepsTheNoFillRecord) {
    struct Case {
        const char* what;
        std::map<std::string, std::string, std::less<>> remote;
        bool reviewMode;
        bool available;
        bool recorded;  // in isPlacementShown afterwards
    };
    // Absent switches leave videos available, and a switch's value may be in capitals, as "TRUE"
    // shows. A record is expected only where once-per-variant is on and check_no_fill has not been
    // turned off; with both texts set, nothing is recorded.
    const std::vector<Case> cases = {
        {"defaults", {}, false, true, false},
        {"review mode", {}, true, false, false},
        {"videos switched off", {{"video_active", "false"}}, false, false, false},
        {"this placement switched off", {{"rewarded_disabled_gun unlocked", "TRUE"}}, false, false, false},
        {"another placement switched off",
         {{"rewarded_disabled_revive player health", "true"}},
         false,
         true,
         false},
        {"no no-fill check",
         {{"check_no_fill", "false"}, {"check_no_fill_once_per_variant", "true"}},
         false,
         true,
         false},
        {"once per placement", {{"check_no_fill_once_per_variant", "true"}}, false, true, true},
    };
    for (const Case& c : cases) {
        ServicesScene s;
        s.remote->values = c.remote;
        SDKManager::reviewMode = c.reviewMode;
        EXPECT_EQ(AdManager::IsRewardedAvailable(kGunUnlocked), c.available) << c.what;
        // The second question runs after the first may have left its record, and must still get
        // the same answer.
        EXPECT_EQ(AdManager::IsRewardedAvailable(kGunUnlocked), c.available) << c.what << ", asked again";
        EXPECT_EQ(AdManager::isPlacementShown.count("Gun Unlocked"), c.recorded ? 1u : 0u) << c.what;
        EXPECT_EQ(AdManager::isPlacementShown.count("gun unlocked"), 0u)
            << "the record keeps the name's case";
    }
}

TEST(RewardedVideo, WithoutANetworkTheVideoEndsUnwatchedBeforeTheCallReturns) {
    ServicesScene s;
    std::vector<std::string> calls;
    // No step is taken after this call, so both callbacks must have run inside it. The outcome
    // comes first and "started" second, so callers cannot count on the start callback to prepare
    // for the outcome.
    AdManager::ShowRewarded(
        kGunUnlocked, [&](bool watched) { calls.push_back(watched ? "watched" : "not watched"); }, "",
        [&] { calls.push_back("started"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"not watched", "started"}));
}

TEST(RewardedVideo, TheDemoCardIsDrivenByPressesToWatchedAndToNotWatched) {
    DemoScene s(5.0);
    std::vector<bool> outcomes;
    AdManager::ShowRewarded(kGunUnlocked, [&](bool watched) { outcomes.push_back(watched); });
    s.tw.step();
    ASSERT_NE(s.card(), nullptr);
    EXPECT_EQ(s.card()->placementLabel->text, "placement: Gun Unlocked");
    EXPECT_EQ(s.card()->countdownLabel->text, "Reward in 5 s");
    s.tw.advance(5.0);
    EXPECT_EQ(s.card()->countdownLabel->text, AdvertCard::kRewardEarned);
    EXPECT_TRUE(outcomes.empty()) << "the video waits for the player to close it";
    s.pressClose();
    s.tw.step();
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_EQ(s.card(), nullptr) << "the card goes with its video";

    AdManager::ShowRewarded(kGunUnlocked, [&](bool watched) { outcomes.push_back(watched); });
    // 2 of the 5 seconds pass before the press. The 6 seconds after it run past the 3 that were
    // left, so a countdown still alive would add a second outcome.
    s.tw.advance(2.0);
    s.pressClose();
    s.tw.advance(6.0);
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false})) << "closed early: not watched, once";
    EXPECT_EQ(s.card(), nullptr);
}

TEST(RewardedVideo, AVideoAskedForWhileVideosAreOffShowsNoCardAndEndsUnwatchedAtOnce) {
    struct Case {
        const char* what;
        std::map<std::string, std::string, std::less<>> remote;
        bool reviewMode;
    };
    const Case cases[] = {
        {"review mode", {}, true},
        {"videos switched off", {{"video_active", "false"}}, false},
        {"this placement switched off", {{"rewarded_disabled_gun unlocked", "true"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DemoScene s(5.0);
        s.remote->values = c.remote;
        SDKManager::reviewMode = c.reviewMode;
        std::vector<bool> outcomes;
        // Stays false here, unlike the case with no network, where the start callback does run.
        bool started = false;
        AdManager::ShowRewarded(
            kGunUnlocked, [&](bool watched) { outcomes.push_back(watched); }, "", [&] { started = true; });
        EXPECT_EQ(outcomes, std::vector<bool>{false});
        EXPECT_FALSE(started);
        EXPECT_FALSE(s.demo->isShowing());
        s.tw.step();
        EXPECT_EQ(s.card(), nullptr);
    }
}

TEST(RewardedVideo, TheCardSaysWhatWatchingGivesAndAnInterstitialIsJustAnAdvert) {
    DemoScene s(5.0);
    AdManager::ShowRewarded(
        kGunUnlocked, [](bool) {}, "", {}, "Triple your coins");
    s.tw.step();
    ASSERT_NE(s.card(), nullptr);
    EXPECT_EQ(s.card()->titleLabel->text, "Triple your coins");
    EXPECT_EQ(s.card()->placementLabel->text, "placement: Gun Unlocked");
    EXPECT_LT(s.card()->placementLabel->fontSize, s.card()->titleLabel->fontSize)
        << "the placement is small print";
    s.demo->close();
    s.tw.step();

    s.setLevel(3);
    s.demo->showInterstitial("Level Complete");
    s.tw.step();
    ASSERT_NE(s.card(), nullptr);
    EXPECT_EQ(s.card()->titleLabel->text, "Advert");
}

TEST(RewardedVideo, TheCardCountsRealTimeWhileTheGameIsPaused) {
    DemoScene s(3.0);
    s.tw.step();
    engine::time::setScale(0.0f);
    int watched = 0;
    // One number holds both kind and count: a single watched end gives 1, an unwatched one 100,
    // two watched ones 2.
    AdManager::ShowRewarded(kGunUnlocked, [&](bool w) { watched += w ? 1 : 100; });
    s.tw.advance(3.1);
    s.pressClose();
    EXPECT_EQ(watched, 1);
}

TEST(RewardedVideo, AnUnfilledVideoIsNotWatchedAndShowsNoCard) {
    DemoScene s(5.0, 0);
    std::vector<bool> outcomes;
    AdManager::ShowRewarded(kGunUnlocked, [&](bool watched) { outcomes.push_back(watched); });
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    s.tw.step();
    EXPECT_EQ(s.card(), nullptr);
}

TEST(RewardedVideo, AWatchedVideoResetsWhatTheRemoteFlagsSay) {
    struct Case {
        bool interval;
        bool queue;
        int secondsAfter;
        int requestsAfter;
    };
    // The two flags act separately: the interval flag takes the 50 saved seconds to 0, the queue
    // flag takes the count of 3 to 0, and a value whose flag is off is kept.
    const std::vector<Case> cases = {
        {false, false, 50, 3},
        {true, false, 0, 3},
        {false, true, 50, 0},
        {true, true, 0, 0},
    };
    for (const Case& c : cases) {
        DemoScene s(1.0);
        AdManager::resetInterstitialInterval = c.interval;
        AdManager::resetInterstitialQueue = c.queue;
        AdManager::setTimeFromLastInterstitial(50);
        AdManager::interstitialCount = 3;
        AdManager::ShowRewarded(kGunUnlocked, [](bool) {});
        s.demo->close();
        EXPECT_EQ(AdManager::timeFromLastInterstitial(), 50) << "not watched: nothing resets";
        AdManager::ShowRewarded(kGunUnlocked, [](bool) {});
        // Runs the one-second video to its end directly on the network, without stepping the
        // world, so the close that follows counts as watched.
        s.demo->update(1.0);
        s.demo->close();
        EXPECT_EQ(AdManager::timeFromLastInterstitial(), c.secondsAfter) << c.interval << c.queue;
        EXPECT_EQ(AdManager::interstitialCount, c.requestsAfter) << c.interval << c.queue;
    }
}

TEST(RewardedVideo, AFetchPollsEverySecondOfRealTimeAndCallsBackOnce) {
    ServicesScene s;
    s.tw.step();
    engine::time::setScale(0.0f);
    s.remote->values = {{"video_active", "false"}};
    engine::SceneObject& button = s.tw.create("ReviveButton");
    int ready = 0;
    int dropped = 0;
    AdManager::FetchRV(&button, kGunUnlocked, [&] { ++ready; });
    // A separate reference with the same name is the same placement, so this request is dropped
    // and its callback never runs.
    AdManager::FetchRV(&button, AdVariantReference("Gun Unlocked"), [&] { ++dropped; });
    EXPECT_EQ(AdManager::activeRvFetches.size(), 1u) << "the same owner and placement wait once";
    s.tw.advance(3.0);
    EXPECT_EQ(ready, 0);
    // With the switch gone the default applies and videos are available; 1.1 seconds is enough for
    // one poll at the one-second pace.
    s.remote->values.clear();
    s.tw.advance(1.1);
    EXPECT_EQ(ready, 1);
    s.tw.advance(3.0);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(dropped, 0);
    EXPECT_TRUE(AdManager::activeRvFetches.empty());

    s.remote->values = {{"video_active", "false"}};
    AdManager::FetchRV(&button, kGunUnlocked, [&] { ++ready; });
    // The owner dies while its fetch waits. The next poll finds it gone, logs that and drops the
    // entry without calling back, so `ready` stays 1.
    engine::destroyNow(button);
    s.tw.advance(1.1);
    EXPECT_TRUE(s.tw.log().contains("owner is null"));
    EXPECT_TRUE(AdManager::activeRvFetches.empty());
    EXPECT_EQ(ready, 1);
}

}  // namespace
