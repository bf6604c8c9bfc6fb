/*
 * Checks SDKManager through what it leaves behind: static fields, log lines and saved counters,
 * along with VersionNumber's ordering and the one-time start of the social SDK. A manager begins
 * its review-mode read and counts a play in its first frame, so remote texts, the application
 * version and saved values are set before startManager. Time then passes through the test world,
 * which drives the retries, the first-play limit and the gameplay timer.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "ServicesScene.h"
#include "engine/core/Clock.h"
#include "engine/core/Preferences.h"
#include "engine/core/World.h"
#include "engine/services/SocialSdk.h"
#include "flow/GameController.h"
#include "services/AdManager.h"
#include "services/SDKManager.h"
#include "services/SDK_Initialization.h"
#include "services/VersionNumber.h"

namespace {

using services_test::ServicesScene;

// Adds a manager and steps one frame so its start work has run. A second call in the same scene
// makes another manager, which counts as a further play.
SDKManager& startManager(ServicesScene& s) {
    SDKManager& manager = s.tw.create("SDKManager").add<SDKManager>();
    s.tw.step();
    return manager;
}

TEST(SDKManager, ReviewModeIsOnFromTheRemoteVersionOn) {
    struct Case {
        const char* remote;
        const char* application;
        bool reviewMode;
    };
    // Review mode is on when the application version is not below the remote one. Components
    // compare as numbers, so 1.10 is above 1.9, and a missing component ranks below a written 0:
    // 1.4.0 is above 1.4, but 1.2 is below 1.2.0.
    const std::vector<Case> cases = {
        {"1.4", "1.4.0", true}, {"1.4", "1.3.9", false},    {"1.2.0", "1.2", false},     {"1.2", "1.2", true},
        {"1.9", "1.10", true},  {"10.0", "9.9.9.9", false}, {"1.4.0.1", "1.4.0", false}, {"0.1", "0.1", true},
    };
    for (const Case& c : cases) {
        ServicesScene s;
        s.remote->values = {{"REVIEW_MODE", c.remote}};
        SDKManager::applicationVersion = c.application;
        startManager(s);
        EXPECT_EQ(SDKManager::reviewMode, c.reviewMode) << c.application << " against " << c.remote;
        EXPECT_TRUE(s.tw.log().contains(std::string("Review mode: ") + c.remote));
    }
}

TEST(SDKManager, ATextThatIsNoVersionLeavesReviewModeAsItWas) {
    struct Case {
        const char* remote;
        bool warned;
    };
    // "yes" and the empty text pass without a warning; a half-written version such as "1." or one
    // with five components logs one. None of them may change the flag.
    const std::vector<Case> cases = {
        {"", false}, {"yes", false}, {"1.x", true}, {"1.", true}, {"1.2.3.4.5", true}};
    for (const Case& c : cases) {
        ServicesScene s;
        // Starts as true, so a text wrongly read as a high version would show by turning it off.
        SDKManager::reviewMode = true;
        s.remote->values = {{"REVIEW_MODE", c.remote}};
        startManager(s);
        EXPECT_TRUE(SDKManager::reviewMode) << c.remote;
        EXPECT_TRUE(s.tw.log().contains(std::string("Review mode: ") + c.remote)) << c.remote;
        EXPECT_EQ(s.tw.log().contains(engine::log::Level::Warning, "review mode left on"), c.warned)
            << c.remote;
    }
}

TEST(SDKManager, VersionsCompareComponentByComponent) {
    EXPECT_FALSE(VersionNumber::parse("1").has_value());
    EXPECT_FALSE(VersionNumber::parse("-1.2").has_value());
    EXPECT_FALSE(VersionNumber::parse("1.2 ").has_value());
    EXPECT_LT(*VersionNumber::parse("1.2"), *VersionNumber::parse("1.2.0"));
    EXPECT_LT(*VersionNumber::parse("1.2.9"), *VersionNumber::parse("1.10"));
}

TEST(SDKManager, TheReviewModeReadRetriesUntilAnsweredAndStopsWithItsManager) {
    ServicesScene s;
    s.remote->answers = false;
    SDKManager& manager = startManager(s);
    s.tw.advance(2.5);
    EXPECT_FALSE(s.tw.log().contains("Review mode: "));
    s.remote->answers = true;
    s.tw.advance(1.0);
    EXPECT_EQ(s.tw.log().count("Review mode: "), 1u);

    s.remote->answers = false;
    // Starts a second read that cannot be answered yet, then destroys the manager while it waits;
    // the answer that comes later must not add a log line.
    manager.SetRemoteParameters();
    engine::destroyNow(manager.object());
    s.remote->answers = true;
    s.tw.advance(3.0);
    EXPECT_EQ(s.tw.log().count("Review mode: "), 1u) << "a destroyed manager asks no more";
}

TEST(SDKManager, CountsPlaysAndMarksTheFirstTwoMinutesOfTheFirstPlay) {
    ServicesScene s;
    startManager(s);
    EXPECT_TRUE(SDKManager::isFirstPlay);
    EXPECT_EQ(s.tw.world().preferences().getInt("TimesPlayed", 0), 1);
    s.tw.advance(119.0, 0.5);
    EXPECT_TRUE(SDKManager::isFirstPlay);
    // 119 + 1.5 = 120.5 seconds, just past the two-minute limit, where the flag drops.
    s.tw.advance(1.5, 0.5);
    EXPECT_FALSE(SDKManager::isFirstPlay);

    startManager(s);
    EXPECT_FALSE(SDKManager::isFirstPlay);
    EXPECT_EQ(SDKManager::timesPlayed(), 2);
}

TEST(SDKManager, TheGameTimerCountsGameplaySecondsOnGameTime) {
    ServicesScene s;
    SDKManager& manager = startManager(s);
    for (int i = 0; i < 3; ++i) manager.CountGameTime();
    EXPECT_EQ(s.tw.world().preferences().getInt("_game_timeInGame", 0), 3);
    EXPECT_EQ(s.tw.world().preferences().getInt("ads.timeSinceLastInterstitial", 0), 3);

    s.tw.advance(5.0);
    EXPECT_EQ(SDKManager::timeInGame(), 3) << "nothing counts on the home screen";
    GameController::onGameplay.invoke();
    // The extra 0.05 s leaves room for the fifth one-second tick: 3 + 5 = 8.
    s.tw.advance(5.05);
    EXPECT_EQ(SDKManager::timeInGame(), 8);
    engine::time::setScale(0.0f);
    s.tw.advance(5.0);
    EXPECT_EQ(SDKManager::timeInGame(), 8) << "paused with the game";
    engine::time::setScale(1.0f);
    GameController::onLevelComplete.invoke();
    s.tw.advance(5.0);
    EXPECT_EQ(SDKManager::timeInGame(), 8) << "stopped when the level is decided";
    EXPECT_EQ(AdManager::timeFromLastInterstitial(), 8);
}

// Every saved counter stops at the largest int: a start and a counted second at 2147483647
// leave the counters there instead of wrapping them to a negative number.
TEST(SDKManager, SavedCountersStopAtTheLargestInt) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    for (const char* key : {"TimesPlayed", "_game_timeInGame", "ads.timeSinceLastInterstitial"}) {
        SCOPED_TRACE(key);
        ServicesScene s;
        engine::Preferences& saved = s.tw.world().preferences();
        // Saved before the start, since starting already adds one to TimesPlayed.
        saved.setInt(key, kLargest);
        SDKManager& manager = startManager(s);
        for (int i = 0; i < 3; ++i) manager.CountGameTime();
        EXPECT_EQ(saved.getInt(key), kLargest);
        EXPECT_GT(saved.getInt("TimesPlayed"), 0);
        EXPECT_GT(saved.getInt("_game_timeInGame"), 0);
        EXPECT_GT(saved.getInt("ads.timeSinceLastInterstitial"), 0);
    }
}

TEST(SDKManager, TheSocialSdkStartsOncePerRun) {
    engine::test::TestWorld tw;
    tw.create("SDK").add<SDK_Initialization>();
    tw.step();
    EXPECT_TRUE(engine::services::SocialSdk::current().isInitialized());
    EXPECT_TRUE(tw.world().findObject("SDK")->survivesSceneChanges());
    engine::SceneObject& second = tw.create("SDK again");
    // Taken before the component is added, because that call already destroys the object; the Ref
    // then tests false, while `second` must no longer be used.
    engine::Ref<engine::SceneObject> secondRef(second);
    second.add<SDK_Initialization>();
    EXPECT_FALSE(secondRef) << "a later starter removes its whole object at once";
    EXPECT_EQ(tw.log().count("Social SDK initialised"), 1u);
}

}  // namespace
