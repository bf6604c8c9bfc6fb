#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

// Hooks for scene events (animation events, buttons) that play the effects manager's slots of
// the same names.
class FXEvent : public engine::Component {
public:
    void MakeHitParticle(const glm::vec3& position);
    void MakeCollectStartEffect(const glm::vec3& position);
    void MakeCollectEndEffect(const glm::vec3& position);
};
