#pragma once

#include "engine/core/Component.h"

// Removes its own object 3 s of game time after its first frame (spent effects, debris).
class AutoDestroyer : public engine::Component {
public:
    // Schedules the object's destruction.
    void onStart() override;
};
