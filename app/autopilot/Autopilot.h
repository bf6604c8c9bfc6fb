#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/autopilot/Aim.h"
#include "app/autopilot/Report.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class World;
}

namespace app::autopilot {

// How the autopilot plays: "play" aims and fires like a person, "idle" presses play and
// never fires.
enum class Mode { Play, Idle };

// Plays the game through input only, as a person would: it looks at the screen (which
// buttons are shown, where the enemies are) and presses, drags and releases. It never calls
// the game's code to aim, hit or win; it reads the game's state only to report.
// States: waiting for the play control -> playing a level -> waiting for the next level -> done.
class Autopilot {
public:
    Autopilot(Mode mode, int levels) : mode_(mode), levelsWanted_(levels) {}

    // Runs before each frame; false once the wanted levels have been played.
    bool beforeFrame(engine::World& world);

    const Report& report() const { return report_; }
    bool done() const { return state_ == State::Done; }

private:
    enum class State { WaitingForPlay, Playing, BetweenLevels, Done };

    void waitForPlay(engine::World& world);
    void play(engine::World& world);
    void betweenLevels(engine::World& world);
    void finishLevel(engine::World& world, const std::string& outcome);
    // Aiming and firing while a level is played.
    void fight(engine::World& world);
    void trackTarget(engine::World& world);
    void fireAsTheGunWants(engine::World& world);
    void pressFire(engine::World& world);
    void releaseFire();
    // The frame just run applied the last drag: what it did to the view teaches the feel.
    void learnFromView(const engine::World& world);
    void stopTouching();
    void noteEnemies();

    Mode mode_;
    int levelsWanted_;
    State state_ = State::WaitingForPlay;
    Report report_;
    LevelResult current_;
    double levelStart_ = 0.0;
    // Every enemy target the level has listed so far: kills are counted among these, so a target
    // whose template was missing (never created) is never counted as shot down.
    std::vector<engine::Ref<engine::SceneObject>> enemiesSeen_;
    int64_t framesWaiting_ = 0;

    // The hand on the screen: where the pointer is, whether it is down, and for what.
    enum class Hand { Up, Aiming, HoldingFire };
    Hand hand_ = Hand::Up;
    glm::vec2 pointer_{0.0f};
    glm::vec2 strokeStart_{0.0f};
    glm::vec2 lastMove_{0.0f};
    double fireHeldSince_ = 0.0;
    double strokeStartedAt_ = 0.0;
    // The thumb lifted to press the fire control in the next frame.
    bool firePressWaiting_ = false;
    double lastShotAt_ = -10.0;
    int gun_ = 0;
    std::optional<Sight> sight_;
    // The target followed last frame, to see how fast it moves and aim where it will be.
    const void* lastTargetId_ = nullptr;
    glm::vec3 lastTargetPosition_{0.0f};
    glm::vec3 targetVelocity_{0.0f};
    DragFeel feel_;
    // The view's heading and pitch last frame, in degrees, to learn how drags turn it.
    std::optional<glm::vec2> lastView_;
};

}  // namespace app::autopilot
