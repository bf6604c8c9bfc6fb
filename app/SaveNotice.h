#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class World;
}

namespace app {

// The small notice in a corner of the screen while the player's progress cannot be saved
// ("progress not saved: the disk is full"); an empty text while saving works. It goes when a
// later save succeeds.
class SaveNotice : public engine::Component {
public:
    // Follows the preferences' save problem.
    void onUpdate() override;

    // The notice's text for a save problem, "" for none.
    static std::string textFor(const std::string& problem);

private:
    std::string shownProblem_;
};

// Puts the save notice over every scene of the run (it is kept across scene loads).
void showSaveNotice(engine::World& world);

}  // namespace app
