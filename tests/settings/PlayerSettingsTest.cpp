/*
 * Checks how player settings are loaded, repaired, saved and applied, and when the frame-rate
 * counter shows a number. Bad saved values are written straight into a world's preferences and
 * then loaded, with the log telling how many warnings that caused. The restart test uses a real
 * file and two worlds in turn, the second reading what the first wrote. The frame-rate test
 * advances a world in frames of a chosen length and reads the text back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <string>

#include "engine/core/Preferences.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/media/AudioSystem.h"
#include "engine/media/Haptics.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "settings/FrameRateText.h"
#include "settings/PlayerSettings.h"
#include "tests/support/TestWorld.h"

namespace {

int warnings(engine::test::TestWorld& tw) {
    int count = 0;
    for (const engine::log::Line& line : tw.log().lines())
        if (line.level == engine::log::Level::Warning) ++count;
    return count;
}

TEST(PlayerSettings, SavedValuesOutOfRangeOrOfTheWrongKindAreMendedWithOneWarningEach) {
    struct Case {
        const char* key;
        // `save` writes the bad value under the given key and `holds` tells whether the loaded
        // settings carry the mended one. Both are plain function pointers, so the lambdas in the
        // table cannot capture.
        void (*save)(engine::Preferences&, const char*);
        bool (*holds)(const PlayerSettings&);
    };
    // Static, so that a lambda without captures can use it.
    static const float savedNan = std::numeric_limits<float>::quiet_NaN();
    // Numbers outside a range move to its nearer end: 3.0 becomes 1.0 for volume, -1 becomes 0 for
    // sea detail. A value of the wrong kind, or NaN, is not converted but replaced, so a float 1.0
    // does not turn invertY on. A frame cap of 75 becomes 60 rather than being kept, and a
    // vibration of 7 ends up on.
    const Case cases[] = {
        {"settings.musicVolume", [](engine::Preferences& p, const char* k) { p.setFloat(k, 3.0f); },
         [](const PlayerSettings& s) { return s.musicVolume == 1.0f; }},
        {"settings.effectsVolume", [](engine::Preferences& p, const char* k) { p.setString(k, "loud"); },
         [](const PlayerSettings& s) { return s.effectsVolume == 1.0f; }},
        {"settings.scopeSensitivity", [](engine::Preferences& p, const char* k) { p.setFloat(k, -2.0f); },
         [](const PlayerSettings& s) { return s.scopeSensitivity == PlayerSettings::kMinSensitivity; }},
        {"settings.aimSensitivity.machineGun",
         [](engine::Preferences& p, const char* k) { p.setFloat(k, 40.0f); },
         [](const PlayerSettings& s) { return s.aimSensitivity[2] == PlayerSettings::kMaxSensitivity; }},
        {"settings.renderScale", [](engine::Preferences& p, const char* k) { p.setFloat(k, savedNan); },
         [](const PlayerSettings& s) { return s.renderScale == 1.0f; }},
        {"settings.vibration", [](engine::Preferences& p, const char* k) { p.setInt(k, 7); },
         [](const PlayerSettings& s) { return s.vibration; }},
        {"settings.invertY", [](engine::Preferences& p, const char* k) { p.setFloat(k, 1.0f); },
         [](const PlayerSettings& s) { return !s.invertY; }},
        {"settings.frameCap", [](engine::Preferences& p, const char* k) { p.setInt(k, 75); },
         [](const PlayerSettings& s) { return s.frameCap == 60; }},
        {"settings.particleDensity", [](engine::Preferences& p, const char* k) { p.setInt(k, 9); },
         [](const PlayerSettings& s) { return s.particleDensity == PlayerSettings::kMaxQuality; }},
        {"settings.seaDetail", [](engine::Preferences& p, const char* k) { p.setInt(k, -1); },
         [](const PlayerSettings& s) { return s.seaDetail == 0; }},
    };
    for (const Case& c : cases) {
        engine::test::TestWorld tw;
        engine::Preferences& prefs = tw.world().preferences();
        c.save(prefs, c.key);
        const PlayerSettings loaded = PlayerSettings::load(prefs);
        EXPECT_TRUE(c.holds(loaded)) << c.key;
        EXPECT_EQ(warnings(tw), 1) << c.key;
        EXPECT_TRUE(tw.log().contains(engine::log::Level::Warning, c.key)) << "the warning names " << c.key;
    }

    // Zero volume and a zero frame cap are legitimate choices: they must come back as 0 and not be
    // taken for missing or bad values.
    engine::test::TestWorld fine;
    PlayerSettings chosen;
    chosen.musicVolume = 0.0f;
    chosen.frameCap = 0;
    chosen.invertX = true;
    chosen.aimSensitivity = {0.1f, 3.0f, 1.5f};
    chosen.save(fine.world().preferences());
    EXPECT_EQ(PlayerSettings::load(fine.world().preferences()), chosen)
        << "values in range come back as saved";
    EXPECT_EQ(warnings(fine), 0);
    // rfind with position 0 can match only at the start, so a result of 0 means the key begins
    // with the prefix.
    for (const std::string& key : fine.world().preferences().keys())
        EXPECT_EQ(key.rfind("settings.", 0), 0u) << key << " is not one of the settings' own keys";
}

TEST(PlayerSettings, ChangesAreSavedAtOnceSurviveARestartAndApplyToSoundAndVibration) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / ("settings-" + std::to_string(::getpid()));
    // A folder may be left from an earlier process with the same id, for instance when the ASSERT
    // below ended the test before its own cleanup.
    std::filesystem::remove_all(folder);
    const std::filesystem::path file = folder / "prefs.db";
    PlayerSettings chosen;
    chosen.effectsVolume = 0.25f;
    chosen.musicVolume = 0.6f;
    chosen.vibration = false;
    chosen.scopeSensitivity = 0.5f;
    chosen.frameCap = 120;
    chosen.particleDensity = 0;
    {
        engine::WorldDesc desc;
        desc.preferences = engine::Preferences::open(file);
        engine::World world(std::move(desc));
        changeSettings(chosen);
        const engine::audio::Mixer& mixer = engine::AudioSystem::of(world).mixer();
        EXPECT_FLOAT_EQ(mixer.busVolume(engine::audio::Bus::Effects), 0.25f);
        EXPECT_FLOAT_EQ(mixer.busVolume(engine::audio::Bus::Music), 0.6f) << "the music volume works";
        engine::haptics::play(engine::haptics::HapticType::HeavyImpact);
        engine::haptics::vibrate();
        ASSERT_NE(engine::haptics::recorder(), nullptr);
        EXPECT_TRUE(engine::haptics::recorder()->played().empty()) << "vibration is off";
        // A kill right now would keep them: they were written, not just held in memory.
        const auto onDisk = engine::Preferences::open(file);
        EXPECT_EQ(PlayerSettings::load(*onDisk), chosen);
    }
    {
        // The first world is gone by now. Nothing calls changeSettings here, so building the world
        // has to load the file and apply it to sound, vibration and particles.
        engine::WorldDesc desc;
        desc.preferences = engine::Preferences::open(file);
        engine::World world(std::move(desc));
        EXPECT_EQ(currentSettings(), chosen) << "the next run starts with the saved settings";
        const engine::audio::Mixer& mixer = engine::AudioSystem::of(world).mixer();
        EXPECT_FLOAT_EQ(mixer.busVolume(engine::audio::Bus::Effects), 0.25f);
        EXPECT_FLOAT_EQ(mixer.busVolume(engine::audio::Bus::Music), 0.6f);
        EXPECT_FALSE(engine::haptics::isEnabled());
        EXPECT_FLOAT_EQ(engine::ParticleSystem::density(), 0.25f) << "low particles: a quarter of them";
    }
    std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

TEST(FrameRateText, CountsRealFramesAndStaysEmptyWhereTheHostDrivesTheClock) {
    struct Case {
        const char* name;
        bool virtualFrames;
        double frameSeconds;
        const char* shown;
    };
    // Over 2 seconds, 50 a second means 100 frames of 0.02 s and 20 a second means 40 of 0.05 s.
    // The third case runs at a steady 60 but must show nothing, because its frames are virtual.
    const Case cases[] = {
        {"a window making 50 frames a second", false, 1.0 / 50.0, "50 FPS"},
        {"a window making 20 frames a second", false, 1.0 / 20.0, "20 FPS"},
        {"a screenshot or headless run", true, 1.0 / 60.0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::test::TestWorld tw;
        showFrameRateForRun();
        tw.world().clock().virtualFrames = c.virtualFrames;
        engine::SceneObject& counter = tw.world().createObject("FrameRate");
        engine::Text& text = counter.add<engine::Text>();
        counter.add<FrameRateText>();
        tw.advance(2.0, c.frameSeconds);
        EXPECT_EQ(text.text, c.shown);
    }
}

}  // namespace
