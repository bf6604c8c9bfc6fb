/*
 * Plays the menu and mission music in a world with a game controller and a health manager, and
 * judges it by the voices the mixer reports. The tests change the game state or the health values,
 * advance the clock past or partway through a fade, and compare the volume of each clip. The
 * player is given neither manager directly, so all three have to be in the same world. The level
 * each mission layer aims for is also checked on its own, straight from its inputs.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/media/AudioSystem.h"
#include "feedback/MusicPlayer.h"
#include "flow/GameController.h"
#include "health/HealthManager.h"
#include "tests/feedback/FeedbackScene.h"

namespace {

using engine::audio::Bus;

struct MusicPlayerTest : FeedbackScene {
    void SetUp() override {
        FeedbackScene::SetUp();
        controller = &tw.create("GameController").add<GameController>();
        health = &tw.create("HealthManager").add<HealthManager>();
        music = &tw.create("Music").add<MusicPlayer>();
        // The fields can still be filled in after the component is added, because the first step
        // comes only when a test advances the world.
        music->menuTheme = engine::AudioClipRef{{"music_menu"}};
        // The position in this list is the layer number used by layerTarget: 0 base, 1 action, 2
        // tension.
        for (const char* layer : {"music_mission_base", "music_mission_action", "music_mission_tension"})
            music->missionLayers.push_back(engine::AudioClipRef{{layer}});
        // At full volume a voice's volume equals its layer's level. A one-second fade makes 2
        // seconds enough to settle and 0.25 seconds worth a change of 0.25.
        music->volume = 1.0f;
        music->fadeSeconds = 1.0f;
    }

    // The playing music by clip name and its volume.
    std::map<std::string, float> playing() {
        std::map<std::string, float> result;
        for (const auto& voice : engine::AudioSystem::of(tw.world()).mixer().playingVoices()) {
            if (voice.bus != Bus::Music) continue;
            // Checked on every call, so music that would run out instead of looping fails
            // whichever test is listening.
            EXPECT_TRUE(voice.loop) << voice.clip;
            result[voice.clip] = voice.volume;
        }
        return result;
    }

    GameController* controller = nullptr;
    HealthManager* health = nullptr;
    MusicPlayer* music = nullptr;
};

TEST_F(MusicPlayerTest, TheMenuThemeGivesWayToTheMissionWhoseLayersFollowTheAction) {
    tw.advance(2.0);
    EXPECT_EQ(playing(), (std::map<std::string, float>{{"music_menu", 1.0f}}))
        << "faded in on the home screen";

    controller->ChangeGameState(GameState::Gameplay);
    tw.advance(2.0);
    // Silent layers are still listed, at volume 0: all three run from the start and only their
    // volumes change.
    EXPECT_EQ(playing(), (std::map<std::string, float>{{"music_mission_base", 1.0f},
                                                       {"music_mission_action", 0.0f},
                                                       {"music_mission_tension", 0.0f}}))
        << "the theme has stopped; only the first layer sounds before any kill";

    health->opponentCurrentHealth = 0.5f;
    tw.advance(0.25);
    EXPECT_NEAR(playing()["music_mission_action"], 0.25f, 0.02f) << "it fades in, it does not jump";
    tw.advance(2.0);
    EXPECT_NEAR(playing()["music_mission_action"], music->layerTarget(1, 0.5f, 1.0f), 1e-5f);

    health->playerCurrentHealth = 0.15f;
    tw.advance(2.0);
    EXPECT_FLOAT_EQ(playing()["music_mission_tension"], 1.0f) << "low health brings the tension in";

    controller->ChangeGameState(GameState::Fail);
    tw.advance(2.0);
    // A layer may either have stopped, and so be missing from the list, or still run at zero; both
    // count as silence.
    for (const auto& [clip, volume] : playing()) EXPECT_EQ(volume, 0.0f) << clip << " falls away at the end";
}

TEST_F(MusicPlayerTest, LayerLevelsFollowTargetsAndHealth) {
    struct Case {
        std::size_t layer;
        float destroyed, health, level;
    };
    // Tension is silent at health 0.5 and full at 0.15, as the test above hears it, so 0.325,
    // halfway between, gives 0.5. The action layer ignores a destroyed share as small as 0.004,
    // but a quarter already lifts it to 0.5875.
    const Case cases[] = {
        {0, 0.0f, 1.0f, 1.0f},     {0, 1.0f, 0.1f, 1.0f},    // the base layer always plays
        {1, 0.0f, 1.0f, 0.0f},     {1, 0.004f, 1.0f, 0.0f},  // no kill yet (a residue is none)
        {1, 0.25f, 1.0f, 0.5875f}, {1, 1.0f, 1.0f, 1.0f},    // grows with the kills
        {2, 0.5f, 0.9f, 0.0f},     {2, 0.5f, 0.5f, 0.0f},    // healthy: no tension
        {2, 0.0f, 0.325f, 0.5f},   {2, 0.0f, 0.0f, 1.0f},    // rises to full when low
        {2, 0.0f, -0.5f, 1.0f},    {1, 2.0f, 1.0f, 1.0f},    // out-of-range inputs stay in 0..1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "layer " << c.layer << " destroyed " << c.destroyed << " health " << c.health);
        EXPECT_NEAR(music->layerTarget(c.layer, c.destroyed, c.health), c.level, 1e-5f);
    }
}

TEST_F(MusicPlayerTest, MusicVolumeIsItsOwnAndTheSceneEndStopsIt) {
    engine::AudioSystem::of(tw.world()).mixer().setBusVolume(Bus::Effects, 0.0f);
    tw.advance(2.0);
    EXPECT_EQ(playing().size(), 1u) << "silent effects leave the music playing";
    // The component goes with its object, so music must not be used after this. The step then lets
    // the mixer drop the voice.
    engine::destroyNow(music->object());
    tw.step();
    EXPECT_TRUE(playing().empty());
}

}  // namespace
