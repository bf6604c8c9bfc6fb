#include "app/autopilot/Autopilot.h"

#include "app/autopilot/Controls.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/input/Feed.h"
#include "flow/GameController.h"
#include "flow/LevelManager.h"
#include "health/HealthManager.h"

namespace app::autopilot {

namespace {

// A level nobody finishes in this much game time is given up.
constexpr double kLevelLimitSeconds = 600.0;
// How long to wait for a next-level control before reloading as the level-end controls do.
constexpr int64_t kNextControlFrames = 300;

// The controls that move on after a level, in the order a player would pick them.
constexpr std::string_view kNextLevelControls[] = {"ReloadSceneSimply", "ReloadScene", "RestartButton"};

}  // namespace

bool Autopilot::beforeFrame(engine::World& world) {
    switch (state_) {
        case State::WaitingForPlay: waitForPlay(world); break;
        case State::Playing: play(world); break;
        case State::BetweenLevels: betweenLevels(world); break;
        case State::Done: return false;
    }
    return state_ != State::Done;
}

void Autopilot::waitForPlay(engine::World& world) {
    std::optional<glm::vec2> playControl = findButton(world, "TapToPlay");
    if (!playControl) return;
    engine::input::tap(*playControl);
    current_ = {};
    current_.mission = world.preferences().getInt("LevelNumber", 0) + 1;
    levelStart_ = world.clock().time;
    targetsAtStart_ = -1;
    state_ = State::Playing;
    engine::log::info("Autopilot: pressed play for Mission " + std::to_string(current_.mission));
}

void Autopilot::play(engine::World& world) {
    if (targetsAtStart_ < 0 && LevelManager::Instance != nullptr)
        targetsAtStart_ = LevelManager::Instance->currentLevel.totalTargets;
    if (GameController* controller = world.findFirst<GameController>()) {
        if (controller->gameState == GameState::Complete) return finishLevel(world, "won");
        if (controller->gameState == GameState::Fail) return finishLevel(world, "lost");
    }
    if (world.clock().time - levelStart_ > kLevelLimitSeconds) return finishLevel(world, "unfinished");
    if (mode_ == Mode::Idle) return;
    // FIXME: aim at the nearest live enemy by dragging and fire through the fire control once
    // the guns can fire; until then "play" watches like "idle".
}

void Autopilot::finishLevel(engine::World& world, const std::string& outcome) {
    current_.outcome = outcome;
    current_.gameSeconds = world.clock().time - levelStart_;
    if (LevelManager::Instance != nullptr && targetsAtStart_ >= 0)
        current_.kills = targetsAtStart_ - LevelManager::Instance->currentLevel.totalTargets;
    if (HealthManager* health = world.findFirst<HealthManager>())
        current_.playerHealth = health->playerCurrentHealth;
    report_.levels.push_back(current_);
    engine::log::info("Autopilot: Mission " + std::to_string(current_.mission) + " " + outcome + " after " +
                      std::to_string(static_cast<int>(current_.gameSeconds)) + " s, " +
                      std::to_string(current_.kills) + " kills, player health " +
                      std::to_string(current_.playerHealth));
    framesWaiting_ = 0;
    state_ = static_cast<int>(report_.levels.size()) >= levelsWanted_ ? State::Done : State::BetweenLevels;
}

void Autopilot::betweenLevels(engine::World& world) {
    ++framesWaiting_;
    for (std::string_view control : kNextLevelControls) {
        if (std::optional<glm::vec2> at = findButton(world, control)) {
            engine::input::tap(*at);
            state_ = State::WaitingForPlay;
            return;
        }
    }
    if (framesWaiting_ < kNextControlFrames) return;
    // FIXME: the level-end reward screens will show a control for this; until then reload the
    // gameplay scene, as their controls do.
    engine::scenes::load("Gameplay");
    state_ = State::WaitingForPlay;
}

}  // namespace app::autopilot
