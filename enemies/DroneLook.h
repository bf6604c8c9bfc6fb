#pragma once

#include "engine/core/Component.h"

// Keeps its object facing the gun in play (the level's soldier).
class DroneLook : public engine::Component {
public:
    // Turns toward the gun every frame.
    void onUpdate() override;
};
