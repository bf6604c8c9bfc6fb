/*
 * Checks how a sound source turns play calls into records and voices while no sound device is
 * present. The tests start sounds from scene data or from a source the fixture makes, then read
 * the recorder for what was asked for, and the mixer or the source for what is still sounding.
 * Advancing the world's time moves the voices on until a device is attached, so clip lengths can
 * be tested by stepping frames.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSource.h"
#include "engine/media/AudioSystem.h"
#include "engine/media/SoundAndAnimation.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::AudioClipRef;
using engine::AudioSource;
using engine::AudioSystem;

struct AudioSourceTest : ::testing::Test {
    void SetUp() override { engine::media::registerSoundAndAnimation(engine::ComponentRegistry::global()); }

    AudioSource& source(const std::string& clip, bool loop = false) {
        auto& s = tw.create("Gun").add<AudioSource>();
        // Nothing sounds until a test asks for it, so the recorder holds just the test's own
        // plays.
        s.playOnAwake = false;
        s.clip = AudioClipRef{{clip}};
        s.loop = loop;
        return s;
    }
    AudioSystem& audio() { return AudioSystem::of(tw.world()); }

    engine::test::TestWorld tw;
};

TEST_F(AudioSourceTest, ALoopFromSceneDataPlaysOnAwakeUntilStoppedByName) {
    tw.buildScene(R"({"objects": [{"name": "Plane", "components": [
        {"type": "AudioSource", "clip": "plane_engine", "volume": 0.4, "loop": true}]}]})");
    auto* engineSound = tw.world().findObject("Plane")->get<AudioSource>();
    ASSERT_NE(engineSound, nullptr);

    ASSERT_EQ(audio().recorder().plays().size(), 1u);
    const auto& play = audio().recorder().plays().front();
    EXPECT_EQ(play.clip, "plane_engine");
    EXPECT_FLOAT_EQ(play.volume, 0.4f);
    EXPECT_TRUE(play.loop);
    EXPECT_FALSE(play.oneShot);

    tw.advance(5.0);
    EXPECT_TRUE(engineSound->isPlaying()) << "a loop outlasts its 2 s clip";
    // Stop and Play are reached by name through call, which returns true when it found them. The
    // second start adds a record to the one made on awake, hence the count of 2 below.
    EXPECT_TRUE(engineSound->call("Stop"));
    EXPECT_FALSE(engineSound->isPlaying());
    EXPECT_TRUE(engineSound->call("Play"));
    EXPECT_TRUE(engineSound->isPlaying());
    EXPECT_EQ(audio().recorder().count("plane_engine"), 2u);
}

TEST_F(AudioSourceTest, OneShotsOverlapAreStampedAndEndOnTheirOwn) {
    AudioSource& gun = source("shot_sniper");
    gun.volume = 0.8f;
    // Frames pass first, so the frame stamped on the records is not simply the one the world began
    // with.
    tw.step(3);
    // The scale multiplies the source's own volume: 0.8 * 0.5 gives the 0.4 checked below.
    for (int shot = 0; shot < 3; ++shot) gun.playOneShot(gun.clip, 0.5f);

    EXPECT_EQ(audio().recorder().count("shot_sniper"), 3u) << "the shot sound played 3 times";
    for (const auto& play : audio().recorder().plays()) {
        EXPECT_TRUE(play.oneShot);
        EXPECT_FLOAT_EQ(play.volume, 0.4f);
        EXPECT_EQ(play.frame, tw.world().clock().frameCount);
    }
    EXPECT_EQ(audio().mixer().playingCount(), 3u) << "rapid shots overlap";
    EXPECT_FALSE(gun.isPlaying()) << "one-shots are not the source's own clip";

    tw.advance(1.6);
    EXPECT_EQ(audio().mixer().playingCount(), 0u) << "the 1.4 s shots ended without a device";
}

TEST_F(AudioSourceTest, APlayedClipEndsUnlessADeviceDrivesTheMixer) {
    AudioSource& reload = source("reload");
    reload.play();
    EXPECT_TRUE(reload.isPlaying());
    tw.advance(0.6);
    EXPECT_FALSE(reload.isPlaying()) << "the 0.5 s clip has ended";
    EXPECT_TRUE(audio().clip("reload")->silent()) << "nobody hears it: only its length is made";

    // Attaching a device affects a clip that was already made, so the clip is asked for again
    // instead of being kept from above.
    audio().setDeviceAttached(true);
    EXPECT_FALSE(audio().clip("reload")->silent()) << "a device hears the clip made again in full";
    reload.play();
    tw.advance(0.6);
    EXPECT_TRUE(reload.isPlaying()) << "an attached device, not the frames, moves the voices on";
}

TEST_F(AudioSourceTest, PlayingWithoutAClipSaysSo) {
    AudioSource& silent = source("");
    silent.play();
    silent.playOneShot(AudioClipRef{});
    EXPECT_TRUE(tw.log().contains(engine::log::Level::Warning, "has no clip to play"));
    EXPECT_TRUE(tw.log().contains(engine::log::Level::Warning, "one-shot without a clip"));
    // A refused play must leave no record, or the counts would include sounds that never started.
    EXPECT_TRUE(audio().recorder().plays().empty());
}

}  // namespace
