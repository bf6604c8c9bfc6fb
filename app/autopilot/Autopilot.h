#pragma once

#include <cstdint>
#include <string>

#include "app/autopilot/Report.h"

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

    Mode mode_;
    int levelsWanted_;
    State state_ = State::WaitingForPlay;
    Report report_;
    LevelResult current_;
    double levelStart_ = 0.0;
    int targetsAtStart_ = 0;
    int64_t framesWaiting_ = 0;
};

}  // namespace app::autopilot
