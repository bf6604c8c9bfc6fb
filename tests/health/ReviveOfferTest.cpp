/*
 * Drives the player-health component through the revive offer that stands between an empty health
 * bar and a lost level. One UpdatePlayerHealth call empties the bar and opens the offer with game
 * time stopped; GiveHealth or FailLevel then closes it and lets time run again. The tests step the
 * world clock by hand and read the panel, the digits, the time scale and the fail count after each
 * step. A scripted ad network stands in for real videos, so a single flag decides how a video
 * ends.
 */
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/services/AdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/health/OutcomeScene.h"
#include "tests/support/ScriptedAdNetwork.h"

namespace {

struct ReviveOfferTest : OutcomeScene {
    void SetUp() override {
        OutcomeScene::SetUp();
        start(3, 1250.0f);  // one hit takes the whole bar
        // The network gets the flag's address, so a test can change the outcome after SetUp, up to
        // the moment it calls GiveHealth.
        engine::services::AdNetwork::setCurrent(std::make_unique<engine::test::ScriptedAdNetwork>(&watch));
        health->RevivePanel = &tw->create("RevivePanel");
        // Starts hidden, so that a visible panel later proves the offer opened it.
        health->RevivePanel->setActive(false);
        health->ReviveButton = &tw->create("ReviveButton");
        health->ReviveButton->add<engine::Button>();
        engine::SceneObject& holder = tw->create("Countdown");
        // The digits need a parent object: at zero it is the parent that gets hidden, not the text
        // itself.
        health->CounterText = &tw->create("Digits", &holder.transform()).add<engine::Text>();
    }

    float timeScale() { return tw->world().clock().timeScale; }

    bool watch = true;
};

TEST_F(ReviveOfferTest, RunningOutOfHealthPausesUnderTheOfferWhichCountsDownInRealSeconds) {
    health->UpdatePlayerHealth();
    EXPECT_TRUE(health->RevivePanel->activeSelf());
    EXPECT_FALSE(health->hasDecissionMade) << "the defeat waits for the player's choice";
    EXPECT_EQ(fails, 0);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(health->CounterText->text, "5");

    // Game time stands at 0 here, so only a count on unscaled time can move: ticks at 1 s and 2 s
    // take 5 to 3.
    tw->advance(2.05);
    EXPECT_EQ(health->CounterText->text, "3");
    tw->advance(4.0);
    EXPECT_EQ(health->CounterText->text, "0");
    EXPECT_EQ(tw->log().count("Timer reached zero!"), 1u);
    EXPECT_TRUE(health->RevivePanel->activeSelf()) << "zero waits for the player too";
    EXPECT_EQ(timeScale(), 0.0f);
}

TEST_F(ReviveOfferTest, AWatchedVideoGivesHalfTheHealthBackAndPlayGoesOn) {
    health->UpdatePlayerHealth();
    // One tick has passed and 4 shows, so the 5.0 expected below proves a reset and not an
    // untouched timer.
    tw->advance(1.5);
    health->GiveHealth();
    EXPECT_FLOAT_EQ(health->playerCurrentHealth, 0.5f);
    EXPECT_FLOAT_EQ(health->playerHealth->fillAmount(), 0.5f);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(health->RevivePanel->activeSelf());
    EXPECT_FALSE(health->hasDecissionMade);
    EXPECT_FLOAT_EQ(health->countdownTimer, 5.0f);

    // Enemies hurt again, and a second empty bar offers the revive again.
    health->UpdatePlayerHealth();
    EXPECT_TRUE(health->RevivePanel->activeSelf());
    EXPECT_EQ(fails, 0);
}

TEST_F(ReviveOfferTest, TheNextOfferAfterAWatchedVideoCountsFromFiveAgain) {
    health->UpdatePlayerHealth();
    tw->advance(1.5);  // "4" shows, and the next tick is due half a second on
    health->GiveHealth();
    health->UpdatePlayerHealth();  // the bar runs out again at once
    EXPECT_EQ(health->CounterText->text, "5");
    // A tick left over from the first offer would fire at 0.5 s and show 4 too early; the new
    // offer's own first tick comes at 1 s.
    tw->advance(0.7);
    EXPECT_EQ(health->CounterText->text, "5") << "the old offer's tick counted on the new one";
    EXPECT_FLOAT_EQ(health->countdownTimer, 5.0f);
    tw->advance(0.4);
    EXPECT_EQ(health->CounterText->text, "4");
    tw->advance(4.0);
    EXPECT_EQ(health->CounterText->text, "0");
    EXPECT_EQ(tw->log().count("Timer reached zero!"), 1u);
}

TEST_F(ReviveOfferTest, AtZeroTheCountdownGivesWayToWhatTheTwoChoicesDo) {
    engine::SceneObject& prompt = tw->create("Choose");
    prompt.setActive(false);
    health->reviveChoicePrompt = &prompt;
    engine::SceneObject& holder = health->CounterText->object().transform().parent()->object();
    health->UpdatePlayerHealth();
    EXPECT_TRUE(holder.activeSelf());
    EXPECT_FALSE(prompt.activeSelf());
    // Four ticks leave 1 on display; the fifth falls inside the next 0.2 s.
    tw->advance(4.9);
    EXPECT_TRUE(holder.activeSelf()) << "the count still runs at 1";
    tw->advance(0.2);
    EXPECT_FALSE(holder.activeSelf());
    EXPECT_TRUE(prompt.activeSelf());
    EXPECT_TRUE(health->ReviveButton->activeSelf()) << "both choices stay";
    EXPECT_EQ(timeScale(), 0.0f) << "and the game waits for one";

    health->GiveHealth();
    EXPECT_FALSE(prompt.activeSelf());
    health->UpdatePlayerHealth();
    EXPECT_TRUE(holder.activeSelf()) << "the next offer counts again";
    EXPECT_FALSE(prompt.activeSelf());
}

TEST_F(ReviveOfferTest, AVideoClosedEarlyKeepsThePauseAndGivingUpLosesTheLevel) {
    health->UpdatePlayerHealth();
    // From here a video ends without its reward, so GiveHealth must change nothing and the offer
    // stays open for another choice.
    watch = false;
    health->GiveHealth();
    EXPECT_LE(health->playerCurrentHealth, 0.0f);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(health->RevivePanel->activeSelf());

    health->FailLevel();
    EXPECT_TRUE(health->hasDecissionMade);
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(health->RevivePanel->activeSelf());
    EXPECT_FALSE(aimer->enabled());
}

TEST_F(ReviveOfferTest, WithoutARevivePanelTheDefeatIsDecidedAtOnce) {
    // With no panel there is nothing to press that could lift a pause, so the same call must end
    // the level and leave time running.
    health->RevivePanel = nullptr;
    health->UpdatePlayerHealth();
    EXPECT_TRUE(health->hasDecissionMade);
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(timeScale(), 1.0f);
}

}  // namespace
