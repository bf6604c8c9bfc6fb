/*
 * Covers small helpers: haptic pulses, text and sizing functions, a countdown panel and the game's
 * settings record. The haptic tests count pulses in a recording backend and set the time scale to
 * zero to tell game time from real time. The others call a helper and read the result from the
 * object it changed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/media/Haptics.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"
#include "toolkit/GameSettings.h"
#include "toolkit/GameUtil.h"
#include "toolkit/HapticUtil.h"
#include "toolkit/UICountdown.h"

namespace {

using engine::haptics::HapticType;

// Installs a recording backend for the length of one test. The world is built before the
// constructor body and torn down after the destructor body, so the backend is swapped only while
// the world exists.
struct HapticWorld {
    engine::test::TestWorld tw;
    HapticWorld() { engine::haptics::setBackend(std::make_unique<engine::haptics::RecorderBackend>()); }
    ~HapticWorld() { engine::haptics::setBackend(nullptr); }
    size_t played() const { return engine::haptics::recorder()->played().size(); }
};

TEST(HapticUtil, LimitedHapticPlaysAtMostOncePerSpacingOfGameTime) {
    HapticWorld w;
    // Sixty steps are one second of game time, so a spacing of 0.1 s allows about ten pulses; the
    // range of 9 to 10 leaves room for rounding to whole frames.
    for (int i = 0; i < 60; ++i) {
        HapticUtil::LimitedHaptic(0.1f);
        w.tw.step();
    }
    EXPECT_GE(w.played(), 9u);
    EXPECT_LE(w.played(), 10u);
    // Empties the record so that the paused half counts from zero. One pulse may still come, if
    // the spacing since the last one has already run out.
    engine::haptics::recorder()->clear();
    engine::time::setScale(0.0f);
    for (int i = 0; i < 60; ++i) {
        HapticUtil::LimitedHaptic(0.1f);
        w.tw.step();
    }
    EXPECT_LE(w.played(), 1u) << "game time does not move while paused";
    // The scale is not a member of the world, so it is put back by hand.
    engine::time::setScale(1.0f);
}

TEST(HapticUtil, SuccessHapticPlaysSixPulsesOnRealTimeEvenWhilePaused) {
    HapticWorld w;
    w.tw.step();
    engine::time::setScale(0.0f);
    HapticUtil::SuccessHaptic();
    w.tw.advance(1.2);
    EXPECT_EQ(w.played(), 5u) << "the sixth pulse comes at 1.25 s";
    // Brings the total to 1.5 s of real time, past the sixth pulse at 1.25 s, although the game
    // time scale is still zero.
    w.tw.advance(0.3);
    EXPECT_EQ(w.played(), 6u);
    EXPECT_EQ(engine::haptics::recorder()->played().back().type, HapticType::Success);
    engine::time::setScale(1.0f);
}

TEST(GameUtil, TextUtilities) {
    EXPECT_EQ(GameUtil::PluralString("Coin", 2), "Coins");
    EXPECT_EQ(GameUtil::PluralString("Boss", 3), "Boss's");
    EXPECT_EQ(GameUtil::PluralString("Coin", 1), "Coin");
    // The rest of the word is lowered too, but a single letter comes back unchanged, as the next
    // check shows.
    EXPECT_EQ(GameUtil::CapitlizeFirstLetter("gUN"), "Gun");
    EXPECT_EQ(GameUtil::CapitlizeFirstLetter("g"), "g");
    EXPECT_EQ(GameUtil::CapitlizeFirstLetter(""), "");
}

TEST(GameUtil, SizingScalesUniformlyAndPlacingRestsTheBottomOnTheFloor) {
    engine::test::TestWorld tw;
    engine::SceneObject& box = tw.create("crate");
    box.add<engine::MeshFilter>();
    box.add<engine::MeshRenderer>();
    box.transform().setLocalScale(glm::vec3(2.0f, 1.0f, 0.5f));
    // The x scale of 2 becomes 1, a factor of 0.5, and the same factor takes y from 1 to 0.5.
    GameUtil::SizeObjectToFixedWorldSize(box, 1.0f);
    EXPECT_NEAR(box.transform().localScale().x, 1.0f, 1e-5);
    EXPECT_NEAR(box.transform().localScale().y, 0.5f, 1e-5) << "all axes by the same factor";
    GameUtil::SizeObjectToFixedWorldSizeY(box, 2.0f);
    EXPECT_NEAR(GameUtil::GetObjectBoundingBoxSize(box).y, 2.0f, 1e-4);
    // The requested point sets x, while the height is chosen so that the bottom of the bounds, not
    // the pivot, ends at 0.
    GameUtil::PositionObjectOnFloor(box, glm::vec3(3, 0, 0));
    EXPECT_NEAR(GameUtil::objectBounds(box).min().y, 0.0f, 1e-4);
    EXPECT_NEAR(box.transform().position().x, 3.0f, 1e-4);
}

TEST(UICountdown, AFiveSecondCountdownShowsZeroPaddedSecondsThenCallsBackAndHides) {
    engine::test::TestWorld tw;
    engine::SceneObject& panel = tw.create("Countdown");
    engine::SceneObject& label = tw.create("Timer", &panel.transform());
    auto& countdown = panel.add<UICountdown>();
    // The label has to be set before ShowCountdown, which writes the first text at once, without
    // waiting for a step.
    countdown.timer = &label.add<engine::Text>();
    EXPECT_FALSE(panel.activeSelf()) << "hidden when created";
    int called = 0;
    countdown.ShowCountdown(5.0f, [&] { ++called; });
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(countdown.timer->text, ":05");
    // Runs 0.2 s past the end in steps of 0.1 s, so the count of 1 also shows that later frames do
    // not call back again.
    tw.advance(5.2, 0.1);
    EXPECT_EQ(countdown.timer->text, ":00");
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(panel.activeSelf());
    // With 12 and 9 there is no leading zero, unlike the \":05\" above, so the padding does not
    // apply to every countdown.
    EXPECT_EQ(UICountdown::CountdownText(12.0f, 9.0f), ":9");
}

TEST(GameSettings, TheGamesRecordCarriesTheTransferFlightSettings) {
    engine::test::TestWorld tw;
    const GameSettings* settings = GameSettings::instance();
    ASSERT_NE(settings, nullptr);
    // These numbers come from the game's own record, so a change to its flight settings has to be
    // matched here.
    EXPECT_FLOAT_EQ(settings->transferAnimationTime, 1.5f);
    EXPECT_FLOAT_EQ(settings->transferAnimationHeight, 4.0f);
    EXPECT_FLOAT_EQ(settings->transferAnimationRotation, 180.0f);
}

}  // namespace
