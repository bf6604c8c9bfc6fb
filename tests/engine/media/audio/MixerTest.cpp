/*
 * Checks the audio mixer by mixing small clips in memory and comparing single samples, with no
 * sound device. Clips hold a constant level, a ramp or a few chosen samples, so an expected value
 * follows from clip level, voice volume, bus volume and master volume multiplied together and
 * added up over the voices. Each mix moves unpaused voices on, so the order of calls in a test
 * decides which sample comes next. A recorder, where one is attached, notes the plays with the
 * stamp set last.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/media/audio/Mixer.h"
#include "engine/media/audio/Recorder.h"

namespace engine::audio {
namespace {

ClipRef constantClip(float level, std::size_t frames, const char* name = "constant") {
    auto clip = std::make_shared<Clip>();
    clip->name = name;
    clip->samples.assign(frames, level);
    return clip;
}

// Mixes `frames` frames and returns the left channel (both channels carry the same mono sum).
std::vector<float> mixLeft(Mixer& mixer, std::size_t frames) {
    std::vector<float> stereo(frames * Mixer::kChannels);
    mixer.mix(stereo.data(), frames);
    std::vector<float> left(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]);
        left[i] = stereo[2 * i];
    }
    return left;
}

TEST(Mixer, OverlappingOneShotsAreBothHeard) {
    Mixer mixer;
    mixer.playOneShot(constantClip(0.2f, 100));
    mixer.playOneShot(constantClip(0.3f, 100), 0.5f);
    EXPECT_FLOAT_EQ(mixLeft(mixer, 10)[0], 0.35f);
    EXPECT_EQ(mixer.playingCount(), 2u);
}

TEST(Mixer, FinishedVoicesAreRemovedAndFallSilent) {
    Mixer mixer;
    mixer.playOneShot(constantClip(0.5f, 100));
    const VoiceId voice = mixer.play(constantClip(0.1f, 100));
    EXPECT_TRUE(mixer.isPlaying(voice));

    // Mixes past the end of both 100-frame clips: frame 99 still has 0.5 + 0.1, and frame 100 is
    // exact silence.
    const std::vector<float> out = mixLeft(mixer, 150);
    EXPECT_FLOAT_EQ(out[99], 0.6f);
    EXPECT_EQ(out[100], 0.0f);
    EXPECT_FALSE(mixer.isPlaying(voice));
    EXPECT_EQ(mixer.playingCount(), 0u);
}

TEST(Mixer, LoopRunsOnPastItsEndWithoutAGap) {
    auto ramp = std::make_shared<Clip>();
    for (int i = 0; i < 10; ++i) ramp->samples.push_back(0.05f * static_cast<float>(i));
    Mixer mixer;
    const VoiceId voice = mixer.play(ramp, 1.0f, /*loop=*/true);

    const std::vector<float> out = mixLeft(mixer, 25);
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_FLOAT_EQ(out[i], ramp->samples[i % 10]) << "frame " << i;
    // Moves the loop on without output: 25 + 1001 = 1026 frames are played, and 1026 % 10 = 6 is
    // the sample that comes next.
    mixer.advance(1001);
    EXPECT_TRUE(mixer.isPlaying(voice));
    EXPECT_FLOAT_EQ(mixLeft(mixer, 1)[0], ramp->samples[6]);
}

TEST(Mixer, StopFadesOutQuicklyAndEndsTheVoice) {
    Mixer mixer;
    const VoiceId voice = mixer.play(constantClip(0.5f, 48000), 1.0f, /*loop=*/true);
    mixLeft(mixer, 10);
    mixer.stop(voice);
    // The voice counts as ended at once, though it is still heard in the block below while it
    // fades. Its clip loops, so nothing but the stop can end it.
    EXPECT_FALSE(mixer.isPlaying(voice));

    const std::vector<float> out = mixLeft(mixer, 480);
    EXPECT_GT(out[0], 0.4f);
    EXPECT_LT(out[100], out[0]);
    EXPECT_EQ(out[479], 0.0f);
    EXPECT_EQ(mixer.playingCount(), 0u);
}

TEST(Mixer, MasterVolumeScalesAndMuteSilencesWhileVoicesGoOn) {
    Mixer mixer;
    auto clip = std::make_shared<Clip>();
    // The muted frame uses up the second 0.4, so the third mix reads 0.2 and gives 0.2 * 0.5 =
    // 0.1. Had the voice stood still under the mute, it would give 0.2.
    clip->samples = {0.4f, 0.4f, 0.2f, 0.2f};
    mixer.play(clip);

    mixer.setMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(mixLeft(mixer, 1)[0], 0.2f);
    mixer.setMuted(true);
    EXPECT_EQ(mixLeft(mixer, 1)[0], 0.0f);
    mixer.setMuted(false);
    EXPECT_FLOAT_EQ(mixLeft(mixer, 1)[0], 0.1f);
}

TEST(Mixer, EachBusHasItsOwnVolumeAndMuteSilencesBoth) {
    Mixer mixer;
    mixer.play(constantClip(0.2f, 100, "shot"), 1.0f, false, Bus::Effects);
    mixer.play(constantClip(0.4f, 100, "tune"), 1.0f, true, Bus::Music);

    mixer.setBusVolume(Bus::Music, 0.25f);
    EXPECT_FLOAT_EQ(mixLeft(mixer, 1)[0], 0.2f + 0.1f) << "only the music is lowered";
    mixer.setBusVolume(Bus::Effects, 0.0f);
    EXPECT_FLOAT_EQ(mixLeft(mixer, 1)[0], 0.1f) << "effects off, music still heard";
    mixer.setMuted(true);
    EXPECT_EQ(mixLeft(mixer, 1)[0], 0.0f) << "mute silences the music too";
    EXPECT_FLOAT_EQ(mixer.busVolume(Bus::Music), 0.25f);
}

TEST(Mixer, LayersPlayedTogetherStayInStep) {
    auto ramp = [](float scale, const char* name) {
        auto clip = std::make_shared<Clip>();
        clip->name = name;
        for (int i = 0; i < 8; ++i) clip->samples.push_back(scale * static_cast<float>(i));
        return ClipRef(clip);
    };
    Mixer mixer;
    Recorder recorder;
    mixer.setRecorder(&recorder);
    const ClipRef clips[] = {ramp(0.01f, "low"), nullptr, ramp(0.02f, "high")};
    // Returns one id per clip in the same order, with kNoVoice holding the place of the missing
    // one, so ids[2] is still the third layer.
    const std::vector<VoiceId> ids = mixer.playTogether(clips, 0.5f, Bus::Music);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_NE(ids[0], kNoVoice);
    EXPECT_EQ(ids[1], kNoVoice) << "a missing clip starts nothing";
    EXPECT_NE(ids[2], kNoVoice);

    // Both ramps start on the same sample and loop together: the sum is 0.015 × the step.
    const std::vector<float> out = mixLeft(mixer, 20);
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_NEAR(out[i], 0.015f * static_cast<float>(i % 8), 1e-6f) << i;
    mixer.setVolume(ids[2], 0.0f);
    // 20 frames are played, so this is step 20 % 8 = 4 of the low ramp alone: 0.01 * 0.5 * 4 =
    // 0.02.
    EXPECT_NEAR(mixLeft(mixer, 1)[0], 0.005f * 4.0f, 1e-6f)
        << "one layer faded out, the other goes on in step";
    ASSERT_EQ(recorder.plays().size(), 2u);
    EXPECT_TRUE(recorder.plays()[0].loop);
}

TEST(Mixer, APauseHoldsEveryVoiceWhereItIsAndResumesOnTheSameSample) {
    Mixer mixer;
    auto clip = std::make_shared<Clip>();
    clip->samples = {0.1f, 0.2f, 0.3f, 0.4f};
    const VoiceId voice = mixer.play(clip);
    EXPECT_FLOAT_EQ(mixLeft(mixer, 1)[0], 0.1f);
    mixer.setPaused(true);
    // Both mix and advance cover 64 frames, far more than the clip's four, and neither may move it
    // on.
    EXPECT_EQ(mixLeft(mixer, 64), std::vector<float>(64, 0.0f));
    mixer.advance(64);
    EXPECT_TRUE(mixer.isPlaying(voice)) << "a one-shot does not run out while paused";
    mixer.setPaused(false);
    EXPECT_EQ(mixLeft(mixer, 3), (std::vector<float>{0.2f, 0.3f, 0.4f}));
}

TEST(Mixer, OutputStaysWithinFullScale) {
    struct Case {
        float sum;
        float low;
        float high;
    };
    // Quiet sums pass unchanged; loud ones bend towards 1 without reaching past it.
    const Case cases[] = {{0.5f, 0.5f, 0.5f},  {-0.5f, -0.5f, -0.5f},   {0.9f, 0.8f, 0.95f},
                          {4.0f, 0.99f, 1.0f}, {-32.0f, -1.0f, -0.99f}, {NAN, 0.0f, 0.0f}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.sum);
        Mixer mixer;
        // The limit works on the sum, so the level is spread over 16 voices: 4.0 is made of
        // sixteen voices at 0.25. Dividing by 16 is exact in floating point, so 0.5 can be
        // expected back unchanged.
        for (int i = 0; i < 16; ++i) mixer.playOneShot(constantClip(test.sum / 16.0f, 4));
        const float out = mixLeft(mixer, 1)[0];
        EXPECT_GE(out, test.low);
        EXPECT_LE(out, test.high);
    }
}

TEST(Mixer, NewSoundReplacesTheOldestOneShotWhenAllVoicesAreBusy) {
    Mixer mixer;
    mixer.playOneShot(constantClip(0.5f, 100));
    // Silent loops take the remaining places, so what is heard shows who holds the last one: 0.25
    // means that the new voice replaced the one-shot, 0.5 would mean that the old one stayed.
    for (std::size_t i = 1; i < Mixer::kMaxVoices; ++i)
        mixer.play(constantClip(0.0f, 100), 1.0f, /*loop=*/true);
    const VoiceId newest = mixer.play(constantClip(0.25f, 100));
    EXPECT_TRUE(mixer.isPlaying(newest));
    EXPECT_EQ(mixer.playingCount(), Mixer::kMaxVoices);
    EXPECT_FLOAT_EQ(mixLeft(mixer, 1)[0], 0.25f);

    log::Capture capture;
    mixer.stop(newest);
    // Lets the fade of the stopped voice run out, which frees its place for one more loop. Then
    // loops hold all places, and as they are not replaced, the next play is refused.
    mixLeft(mixer, 1000);
    mixer.play(constantClip(0.0f, 100), 1.0f, /*loop=*/true);
    EXPECT_EQ(mixer.play(constantClip(0.0f, 100, "one_too_many")), kNoVoice);
    EXPECT_TRUE(capture.contains(log::Level::Warning, "one_too_many is not played"));
}

TEST(Mixer, MisuseIsReportedAndPlayGoesOn) {
    Mixer mixer;
    log::Capture capture;
    EXPECT_EQ(mixer.play(nullptr), kNoVoice);
    EXPECT_TRUE(capture.contains(log::Level::Warning, "play was given no clip"));
    EXPECT_EQ(mixer.play(std::make_shared<Clip>()), kNoVoice);

    mixer.playOneShot(constantClip(0.5f, 10), 3.0f);
    EXPECT_TRUE(capture.contains(log::Level::Warning, "Audio volume 3 is outside 0..1; using 1"));
    EXPECT_FLOAT_EQ(mixLeft(mixer, 1)[0], 0.5f);
    mixer.stop(kNoVoice);
    EXPECT_FALSE(mixer.isPlaying(12345));
}

TEST(Mixer, GameThreadCanPlayWhileTheDeviceMixes) {
    Mixer mixer;
    const ClipRef clip = constantClip(0.1f, 64);
    // The two threads share the mixer with no lock of the test's own, so mix, play, playOneShot
    // and stop must be able to overlap. Every third play loops and only those with an even index
    // are stopped, so stopAll has to end any loops left over.
    std::thread device([&] {
        std::vector<float> stereo(256 * Mixer::kChannels);
        for (int block = 0; block < 2000; ++block) {
            mixer.mix(stereo.data(), 256);
            for (float sample : stereo) ASSERT_LE(std::abs(sample), 1.0f);
        }
    });
    for (int i = 0; i < 2000; ++i) {
        const VoiceId voice = mixer.play(clip, 0.5f, i % 3 == 0);
        mixer.playOneShot(clip);
        if (i % 2 == 0) mixer.stop(voice);
    }
    // The device thread must be done before the final count, as it uses the same mixer; the long
    // advance then lets the fades after stopAll run out.
    device.join();
    mixer.stopAll();
    mixer.advance(Mixer::kMaxVoices * 1000);
    EXPECT_EQ(mixer.playingCount(), 0u);
}

TEST(Recorder, NotesEveryPlayWithItsStamp) {
    Mixer mixer;
    Recorder recorder;
    mixer.setRecorder(&recorder);
    const ClipRef shot = constantClip(0.1f, 10, "shot_sniper");
    // A stamp stays until the next one is set, so the looping clip played after these three still
    // carries frame 3.
    for (std::int64_t frame = 1; frame <= 3; ++frame) {
        recorder.setStamp(frame, static_cast<double>(frame) / 60.0);
        mixer.playOneShot(shot, 0.8f);
    }
    mixer.play(constantClip(0.1f, 10, "plane_engine"), 0.3f, /*loop=*/true);

    EXPECT_EQ(recorder.count("shot_sniper"), 3u);
    EXPECT_EQ(recorder.count("plane_engine"), 1u);
    ASSERT_EQ(recorder.plays().size(), 4u);
    const PlayRecord& second = recorder.plays()[1];
    EXPECT_EQ(second.frame, 2);
    EXPECT_DOUBLE_EQ(second.seconds, 2.0 / 60.0);
    EXPECT_FLOAT_EQ(second.volume, 0.8f);
    EXPECT_TRUE(second.oneShot);
    const PlayRecord& engine = recorder.plays()[3];
    EXPECT_FALSE(engine.oneShot);
    EXPECT_TRUE(engine.loop);
    EXPECT_EQ(engine.frame, 3);
}

}  // namespace
}  // namespace engine::audio
