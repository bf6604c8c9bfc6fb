/*
 * Tests the gun's burst of shot sounds and the named vibration pulses by reading back what the
 * audio and haptics recorders noted. The sound tests make a gun with a chosen number of shots, let
 * the world run and compare the recorded times. The haptics test calls the pulses in a row and
 * compares the whole record, so both the types and their order count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/media/AudioSource.h"
#include "engine/media/AudioSystem.h"
#include "engine/media/Haptics.h"
#include "feedback/HapticTouch.h"
#include "feedback/SFXplayer.h"
#include "tests/feedback/FeedbackScene.h"

namespace {

using engine::haptics::HapticRecord;
using engine::haptics::HapticType;

struct ShotSound : FeedbackScene {
    SFXplayer& gun(int shots) {
        engine::SceneObject& object = tw.create("Gun");
        auto& source = object.add<engine::AudioSource>();
        // The source must not play by itself, or the recorder could hold a play that was not part
        // of a burst.
        source.playOnAwake = false;
        source.clip.name = "shot_sniper";
        SFXplayer& player = object.add<SFXplayer>();
        player.shootSound = source;
        player.val = shots;
        return player;
    }
    std::vector<double> shotTimes() {
        std::vector<double> times;
        for (const auto& play : engine::AudioSystem::of(tw.world()).recorder().plays()) {
            // Filters by clip name and by one-shot, so a normal play of the same source is not
            // counted as a shot.
            if (play.clip == "shot_sniper" && play.oneShot) times.push_back(play.seconds);
        }
        return times;
    }
};

TEST_F(ShotSound, ABurstPlaysOneShotsATenthApartAndSaysPlayed) {
    SFXplayer& player = gun(3);
    tw.step(1, 0.001);
    // Read after the first frame, and the shot times are measured from here: about 0, 0.1 and 0.2
    // seconds for a burst of three.
    const double start = tw.world().clock().time;
    player.PlayReload();
    // Frames of a millisecond keep the rounding of each shot to a frame well within the tolerance
    // of 0.005 seconds.
    tw.advance(1.0, 0.001);
    const std::vector<double> times = shotTimes();
    ASSERT_EQ(times.size(), 3u);
    for (size_t k = 0; k < times.size(); ++k) EXPECT_NEAR(times[k] - start, 0.1 * k, 0.005) << "shot " << k;
    EXPECT_EQ(tw.log().count("played"), 1u);
}

TEST_F(ShotSound, NoShotsOrNoSourcePlaysNothing) {
    // Both guns share one world, so the single empty list of shot times below covers the gun
    // without shots and the one without a source.
    gun(0).PlayReload();
    SFXplayer& silent = gun(2);
    silent.shootSound = nullptr;
    silent.PlayReload();
    tw.advance(1.0, 0.01);
    EXPECT_TRUE(shotTimes().empty());
    EXPECT_TRUE(tw.log().contains(engine::log::Level::Warning, "has no shootSound"));
}

TEST(HapticPulses, EachNamedPulseFiresItsType) {
    engine::test::TestWorld tw;
    HapticTouch::SimpleVibrate();
    HapticTouch::RigidVibration();
    HapticTouch::LightVibration();
    HapticTouch::WinVibration();
    HapticTouch::FailVibration();
    HapticTouch::ContinuousVibration();
    HapticTouch::StopContinuousVibration();
    ASSERT_NE(engine::haptics::recorder(), nullptr);
    // Seven calls leave five records: starting and stopping the continuous vibration adds none.
    // The simple vibration is the one with no type and the flag set, and the rigid one is recorded
    // as a medium impact.
    EXPECT_EQ(engine::haptics::recorder()->played(),
              (std::vector<HapticRecord>{{HapticType::None, true},
                                         {HapticType::MediumImpact, false},
                                         {HapticType::LightImpact, false},
                                         {HapticType::Success, false},
                                         {HapticType::Failure, false}}));
}

}  // namespace
