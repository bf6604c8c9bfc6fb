#pragma once

#include <functional>

#include "engine/core/Component.h"

// Marks an effect copy that belongs to a pool: when its particles stop (the callback stop
// action) it switches itself off and goes back to the pool it came from.
class ParticlePoolRelease : public engine::Component {
public:
    void onParticlesStopped() override;

    // Set by the pool that handed the copy out.
    std::function<void(engine::SceneObject&)> release;
};
