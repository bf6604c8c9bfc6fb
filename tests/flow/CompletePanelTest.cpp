/*
 * Plays the loaded gameplay scene to a won level and checks what the complete panel offers, what
 * it pays and when the unlock bar shows. Each case makes its own world with freshGame, writes
 * saved preferences next, and only then calls winAndWaitForThePanel, because the scene is loaded
 * in there. After that the tests tap controls by their path and advance game time past the coin
 * flight before they read the wallet, the labels and the bar.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/CoinsManager.h"
#include "economy/Registration.h"
#include "engine/core/Preferences.h"
#include "engine/services/AdNetwork.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/LevelManager.h"
#include "services/Registration.h"
#include "services/SDKManager.h"
#include "store_weapons/Registration.h"
#include "tests/flow/GameplaySceneTest.h"
#include "tests/services/ServicesScene.h"
#include "tests/support/ScriptedAdNetwork.h"

namespace {

constexpr const char* kPanel = "Canvas/Complete";
constexpr const char* kUnlock = "Canvas/Complete/Box/Unlock";
constexpr const char* kTripled = "Canvas/Complete/Box/Cash3XButton";
constexpr const char* kPlain = "Canvas/Complete/Box/NoBonusButton";

// The real gameplay scene at the end of a won Mission 1 (100 coins a level, three won levels to
// the next store gun), with an ad network whose videos are always watched.
class CompletePanelTest : public flow_test::GameplaySceneTest {
protected:
    void SetUp() override {
        GameplaySceneTest::SetUp();
        auto& registry = engine::ComponentRegistry::global();
        registerServicesComponents(registry);
        registerEconomyComponents(registry);
        registerStoreWeaponsComponents(registry);
    }

    // A fresh world whose remote service holds the given values.
    std::unique_ptr<services_test::ServicesScene> freshGame(
        const std::map<std::string, std::string, std::less<>>& remoteValues = {}) {
        auto game = std::make_unique<services_test::ServicesScene>();
        game->remote->values = remoteValues;
        // The network is given the address of watch rather than its value, so it follows the
        // fixture's flag.
        engine::services::AdNetwork::setCurrent(std::make_unique<engine::test::ScriptedAdNetwork>(&watch));
        return game;
    }

    // Plays Mission 1, wins it and runs until the frame in which the complete panel shows.
    void winAndWaitForThePanel(engine::test::TestWorld& tw) {
        loadSecondRun(tw);
        tapOn(tw, "Canvas/Home/PlayButton");
        // The ASSERT macros return from the enclosing function, so this helper has to return void.
        ASSERT_TRUE(isOn(tw, "Canvas/Gameplay"));
        GameController::changeGameState.invoke(GameState::Complete);
        // At most 6 * 60 = 360 frames. The loop steps one frame at a time and stops in the very
        // frame that turns the panel on, so a tap right after this helper hits the panel as it
        // first appears.
        for (int frame = 0; frame < 6 * 60 && !isOn(tw, kPanel); ++frame) tw.step();
        ASSERT_TRUE(isOn(tw, kPanel));
    }

    static int coins() { return CoinsManager::instance->coins; }
    static std::string progressLabel(engine::test::TestWorld& tw) {
        // The std::string is needed for the join, as two C strings cannot be added.
        return tw.world().findObject(kUnlock + std::string("/Label"))->get<engine::Text>()->text;
    }
    static float barFill(engine::test::TestWorld& tw) {
        return tw.world().findObject(kUnlock + std::string("/Bar/Fill"))->get<engine::Image>()->fillAmount();
    }

    bool watch = true;
};

TEST_F(CompletePanelTest, WithVideosSwitchedOffTheTripledRewardTakesNoPressEvenInItsFirstFrame) {
    struct Case {
        const char* name;
        std::map<std::string, std::string, std::less<>> remote;
        bool reviewMode;
    };
    const Case cases[] = {
        {"videos off", {{"video_active", "false"}}, false},
        {"the tripled reward's placement off", {{"rewarded_disabled_gun unlocked", "true"}}, false},
        {"review mode", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto game = freshGame(c.remote);
        engine::test::TestWorld& tw = game->tw;
        winAndWaitForThePanel(tw);
        // Set once the scene is loaded and the panel is up, and before the tap whose effect it
        // decides.
        SDKManager::reviewMode = c.reviewMode;
        // The player's finger is already there as the panel comes up.
        tapOn(tw, kTripled);
        // A plain payment arrives 1.8 s after its tap, so after 4 s an empty wallet means that no
        // payment began, not that one is still in flight.
        tw.advance(4.0);
        EXPECT_EQ(coins(), 0) << "no video may be shown, so nothing is tripled";
        EXPECT_TRUE(isOn(tw, kPlain)) << "the plain reward is still offered";

        tapOn(tw, kPlain);
        tw.advance(2.0);
        EXPECT_EQ(coins(), 100);
    }
}

TEST_F(CompletePanelTest, TheUnlockBarShowsOnlyAfterThePaymentAndReadsTheSavedProgressInWholePercents) {
    struct Case {
        const char* name;
        float savedProgress;
        bool gunOwned;
        const char* firstLabel;  // "" when the bar never shows
        float firstFill;
        const char* lastLabel;
    };
    // Three wins fill the bar, so one saved win reads 1/3 = 33% and the win being paid takes it to
    // 2/3, rounded up to 67%. Five saved wins would be 167%, but label and fill stop at 100% and
    // 1.0.
    const Case cases[] = {
        {"no progress yet", 0.0f, false, "PROGRESS: 0%", 0.0f, "PROGRESS: 33%"},
        {"one win saved", 1.0f, false, "PROGRESS: 33%", 1.0f / 3.0f, "PROGRESS: 67%"},
        {"two wins saved", 2.0f, false, "PROGRESS: 67%", 2.0f / 3.0f, "GUN UNLOCKED"},
        {"more saved than the total", 5.0f, false, "PROGRESS: 100%", 1.0f, "GUN UNLOCKED"},
        {"the level's gun is owned", 1.0f, true, "", 0.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto game = freshGame();
        engine::test::TestWorld& tw = game->tw;
        // Saved before the scene is loaded, so the level starts with this progress already in the
        // preferences.
        tw.world().preferences().setFloat(LevelManager::kUnlockProgressKey, c.savedProgress);
        if (c.gunOwned) tw.world().preferences().setString("VehicleStatusId2", "Unlocked");
        winAndWaitForThePanel(tw);
        EXPECT_FALSE(isOn(tw, kUnlock)) << "the bar waits for the reward";

        tapOn(tw, kPlain);
        // 1.75 s is just short of the payment at 1.8 s. The 0.45 s that follow make 2.2 s, just
        // past the bar's appearance at 2.1 s, early enough to still read the old progress.
        tw.advance(1.75);
        EXPECT_FALSE(isOn(tw, kUnlock)) << "nor is it there during the coin flight";
        tw.advance(0.45);  // paid at 1.8 s, the bar at 2.1 s
        if (c.gunOwned) {
            EXPECT_FALSE(isOn(tw, kUnlock)) << "an owned gun reloads without the bar";
            // The case saved 1.0, so 0 proves a reset, and the default of -1 tells a stored 0 from
            // a missing key.
            EXPECT_FLOAT_EQ(tw.world().preferences().getFloat(LevelManager::kUnlockProgressKey, -1), 0.0f);
            continue;
        }
        ASSERT_TRUE(isOn(tw, kUnlock));
        EXPECT_EQ(progressLabel(tw), c.firstLabel);
        EXPECT_NEAR(barFill(tw), c.firstFill, 1e-5f);
        tw.advance(2.5);
        EXPECT_EQ(progressLabel(tw), c.lastLabel);
    }
}

TEST_F(CompletePanelTest, BothRewardControlsSayWhatTheyPayBeforeThePlayerChooses) {
    struct Case {
        int coinLevel;
        const char* tripledLabel;
        const char* plainLabel;
        int plainPays;
    };
    // The pay is 100 times the coin level: level 3 gives 300 plain and 900 tripled. Only the plain
    // control is tapped, so the tripled amount is checked by its label alone.
    const Case cases[] = {
        {1, "CLAIM 3X +300", "NO, THANKS  +100", 100},
        {3, "CLAIM 3X +900", "NO, THANKS  +300", 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coinLevel);
        auto game = freshGame();
        engine::test::TestWorld& tw = game->tw;
        tw.world().preferences().setInt("CoinLevel", c.coinLevel);
        winAndWaitForThePanel(tw);
        auto label = [&](const std::string& control) {
            return tw.world().findObject(control + "/Label")->get<engine::Text>()->text;
        };
        EXPECT_EQ(label(kTripled), c.tripledLabel);
        EXPECT_EQ(label(kPlain), c.plainLabel);
        tapOn(tw, kPlain);
        tw.advance(2.0);
        EXPECT_EQ(coins(), c.plainPays) << "the label said what the control pays";
    }
}

}  // namespace
