/*
 * Tests the effects manager in two groups: coin images that fly from a start point to a target,
 * and particle effects placed in the world. The coin tests build a pool of switched-off images,
 * start a transfer and step the world in small frames to see which image goes when and where it
 * ends. The particle tests check placement, playing state and lifetime right after a call and
 * again around the moment of removal. The last test repeats the coin flight with its references
 * loaded from scene data instead of being set in code.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/media/Camera.h"
#include "feedback/FXManager.h"
#include "tests/feedback/FeedbackScene.h"

namespace {

using engine::Ref;
using engine::SceneObject;

// Coins start at (100, 100), well away from the target, so a position between the two shows a
// flight in progress.
struct CoinFlight : FeedbackScene {
    // An FXManager with a pool of coin images, all off, and a target at (1000, 900).
    FXManager& manager(int poolSize, int coins) {
        FXManager& fx = tw.create("FX").add<FXManager>();
        fx.numberOfCoins = coins;
        fx.coinsTarget = &element("CoinIcon", {1000, 900}).object();
        for (int k = 0; k < poolSize; ++k) {
            SceneObject& coin = element("Coin" + std::to_string(k), {100, 100}).object();
            coin.setActive(false);
            fx.coinImages.push_back(&coin);
        }
        return fx;
    }
    // The cast to a reference throws if the object has a plain transform, so a wrongly built
    // object fails the test instead of being read as a rectangle.
    static engine::RectTransform& rectOf(const Ref<SceneObject>& object) {
        return dynamic_cast<engine::RectTransform&>(object->transform());
    }
};

TEST_F(CoinFlight, UsesThePoolInTurnStartingWithTheSecondImage) {
    FXManager& fx = manager(5, 8);
    fx.TransferCoinsFromUIToUI({0, 0, 0});
    std::vector<int> sent;
    // Steps one frame at a time, 1.2 seconds in total, and notes the value after each change. Two
    // changes within one frame would be seen as one, so the frames must stay shorter than the gap
    // between coins.
    for (int frame = 0; frame < 120; ++frame) {
        const int before = fx.i;
        tw.step(1, 0.01);
        if (fx.i != before) sent.push_back(fx.i);
    }
    // Eight coins over five images wrap round after image 4 and use 1, 2 and 3 a second time.
    EXPECT_EQ(sent, (std::vector<int>{1, 2, 3, 4, 0, 1, 2, 3}));
}

TEST_F(CoinFlight, FirstCoinLeavesAfterTwoTenthsAndArrivesOnRealTimeThenGoesOff) {
    FXManager& fx = manager(3, 1);
    // With a single coin the image in use is number 1, not 0, and the Ref keeps hold of it for the
    // checks after the flight.
    const Ref<SceneObject> coin = fx.coinImages[1];
    fx.TransferCoinsFromUIToUI({0, 0, 0});
    tw.advance(0.15, 0.01);
    EXPECT_FALSE(coin->activeSelf()) << "nothing is sent before 0.2 s";
    tw.advance(0.1, 0.01);
    ASSERT_TRUE(coin->activeSelf());
    EXPECT_FALSE(fx.coinImages[0]->activeSelf());

    // The flight goes on while the game is paused.
    tw.world().clock().timeScale = 0.0f;
    tw.advance(0.3, 0.01);
    const glm::vec2 halfway = rectOf(coin).anchoredPosition();
    EXPECT_GT(halfway.x, 100.0f);
    EXPECT_LT(halfway.x, 1000.0f);
    // This brings the total to 0.95 seconds since the transfer was asked for, past the end of the
    // flight.
    tw.advance(0.4, 0.01);
    EXPECT_FALSE(coin->activeSelf()) << "switched off when its flight ends";
    EXPECT_EQ(rectOf(coin).anchoredPosition(), glm::vec2(1000, 900));
}

TEST_F(CoinFlight, NoCoinsOrNoPoolSendsNothing) {
    FXManager& none = manager(5, 0);
    none.TransferCoinsFromUIToUI({0, 0, 0});
    tw.advance(1.0, 0.01);
    EXPECT_EQ(none.i, 0);
    for (const auto& coin : none.coinImages) EXPECT_FALSE(coin->activeSelf());

    // This manager has coins to send but no images, which must end in a warning and not in an
    // index into an empty pool.
    FXManager& empty = tw.create("EmptyFX").add<FXManager>();
    empty.numberOfCoins = 2;
    empty.TransferCoins({0, 0, 0}, true);
    EXPECT_TRUE(tw.log().contains(engine::log::Level::Warning, "has no coinImages"));
}

TEST_F(CoinFlight, AWorldTransferStartsAtTheScreenPointOfThePosition) {
    SceneObject& eye = tw.create("Camera");
    // The tag is what marks this camera as the main one for turning a world position into a screen
    // point.
    eye.setTag("MainCamera");
    eye.add<engine::Camera>();
    FXManager& fx = manager(2, 1);
    fx.TransferCoins({0, 0, 10}, false);
    // Read without stepping a frame, so the image must be placed at its start during the call
    // itself. A point straight ahead of the camera falls in the middle of a 1920x1080 window, at
    // (960, 540).
    const engine::Rect shown = rectOf(fx.coinImages[1]).screenRect();
    EXPECT_NEAR(shown.center().x, 960.0f, 0.01f);
    EXPECT_NEAR(shown.center().y, 540.0f, 0.01f);
}

struct ParticleEffects : FeedbackScene {};

TEST_F(ParticleEffects, ACopyPlaysAtTheHitUnderTheManagerAndGoesAfterItsTime) {
    // The template does not play by itself, so a playing copy shows that the manager started it,
    // and its 90 degree turn shows whether the copy keeps the template's rotation.
    tw.world().resources().addTemplate(
        "Sparks", {{"name", "Sparks"},
                   {"transform", {{"rotation", {0, 90, 0}}}},
                   {"components", {{{"type", "ParticleSystem"}, {"main", {{"playOnAwake", false}}}}}}});
    struct Case {
        bool destroyParticles;
        double goneAfter;
    };
    for (const Case c : {Case{true, 2.0}, Case{false, 8.0}}) {
        FXManager& fx = tw.create("FX").add<FXManager>();
        // The manager stands away from the origin so that a position wrongly taken as relative to
        // the parent would show up as (6, 2, 3).
        fx.transform().setPosition({5, 0, 0});
        fx.PlayParticles(engine::TemplateRef{"Sparks"}, {1, 2, 3}, c.destroyParticles);
        ASSERT_EQ(fx.transform().childCount(), 1u);
        // The Ref turns false once the copy is destroyed, which is how the lifetime is checked
        // below without touching a dead object.
        const Ref<SceneObject> copy(&fx.transform().child(0)->object());
        EXPECT_EQ(copy->transform().position(), glm::vec3(1, 2, 3));
        EXPECT_NEAR(copy->transform().eulerAngles().y, 90.0f, 1e-3f) << "keeps the template's rotation";
        EXPECT_TRUE(copy->get<engine::ParticleSystem>()->isPlaying());
        // Samples 0.1 seconds before and after the expected end: with destroyParticles the copy is
        // there at 1.9 seconds and gone at 2.1, without it there at 7.9 and gone at 8.1.
        tw.advance(c.goneAfter - 0.1, 0.05);
        EXPECT_TRUE(copy) << "destroyParticles " << c.destroyParticles;
        tw.advance(0.2, 0.05);
        EXPECT_FALSE(copy) << "destroyParticles " << c.destroyParticles;
        engine::destroyNow(fx.object());
    }
}

TEST_F(ParticleEffects, ConfettiPlaysAboveAndUpgradeBelowTheObject) {
    FXManager& fx = tw.create("FX").add<FXManager>();
    fx.confetti = tw.create("Confetti").add<engine::ParticleSystem>();
    fx.upgradeParticles = tw.create("Upgrade").add<engine::ParticleSystem>();
    // Both systems are stopped first, so that finding them playing later can come only from the
    // two calls below.
    fx.confetti->stop(true);
    fx.upgradeParticles->stop(true);
    SceneObject& player = tw.create("Player");
    player.transform().setPosition({2, 5, 0});
    fx.PlayConfettiParticles(player);
    fx.PlayUpgradeParticles(player);
    // The player stands at height 5, so confetti goes one unit up to 6 and the upgrade effect one
    // unit down to 4.
    EXPECT_EQ(fx.confetti->transform().position(), glm::vec3(2, 6, 0));
    EXPECT_EQ(fx.upgradeParticles->transform().position(), glm::vec3(2, 4, 0));
    EXPECT_TRUE(fx.confetti->isPlaying());
    EXPECT_TRUE(fx.upgradeParticles->isPlaying());
}

TEST_F(ParticleEffects, AMissingTemplateIsReportedAndNothingIsMade) {
    FXManager& fx = tw.create("FX").add<FXManager>();
    fx.PlayParticles(engine::TemplateRef{"NoSuchEffect"}, {0, 0, 0}, true);
    EXPECT_EQ(fx.transform().childCount(), 0u);
    EXPECT_TRUE(tw.log().contains(engine::log::Level::Error, "NoSuchEffect"));
}

}  // namespace

// The objects are named by their path from the root, and the manager must resolve those paths to
// the same objects that findObject gives.
TEST_F(CoinFlight, ThePoolTargetAndEffectsComeFromSceneData) {
    tw.buildScene(R"({"objects": [
      {"name": "Canvas", "transform": {"type": "RectTransform"}, "components": [{"type": "Canvas"}],
       "children": [
         {"name": "CoinIcon", "transform": {"type": "RectTransform", "anchoredPosition": [800, 500]}},
         {"name": "Coin0", "active": false, "transform": {"type": "RectTransform"}, "components": [{"type": "Image"}]},
         {"name": "Coin1", "active": false, "transform": {"type": "RectTransform"}, "components": [{"type": "Image"}]}]},
      {"name": "Confetti", "components": [{"type": "ParticleSystem", "main": {"playOnAwake": false}}]},
      {"name": "FX", "components": [{"type": "FXManager", "numberOfCoins": 3, "coinsTarget": "Canvas/CoinIcon",
                                     "coinImages": ["Canvas/Coin0", "Canvas/Coin1"], "confetti": "Confetti"}]}
    ]})");
    auto* fx = tw.world().findObject("FX")->get<FXManager>();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(FXManager::instance, fx);
    // Stops here on a wrong pool size, since the checks below read image 1.
    ASSERT_EQ(fx->coinImages.size(), 2u);
    EXPECT_EQ(fx->coinImages[1].get(), tw.world().findObject("Canvas/Coin1"));
    EXPECT_TRUE(fx->confetti);
    fx->TransferCoinsFromUIToUI({0, 0, 0});
    tw.advance(0.45, 0.01);
    EXPECT_EQ(fx->i, 1) << "three coins: images 1, 0, 1";
    tw.advance(1.0, 0.01);
    EXPECT_EQ(rectOf(fx->coinImages[1]).anchoredPosition(), glm::vec2(800, 500));
    EXPECT_FALSE(fx->coinImages[1]->activeSelf());
    // A reference that could not be resolved or a missing pool would leave a warning, so the log
    // must hold none.
    for (const auto& line : tw.log().lines()) EXPECT_NE(line.level, engine::log::Level::Warning) << line.text;
}
