#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class World;

// A burst of light from a blast: for a moment it lights every surface of the scene from all
// sides, warmest at once and fading fast, stronger the nearer it is to the camera. The scene's
// light adds the glow of every flash still burning to its ambient light. It starts when its
// object is shown.
class LightFlash : public Component {
public:
    Color color{1.0f, 0.62f, 0.28f, 1.0f};
    // Added ambient light at its peak, for a blast at `range` units from the camera; nearer is
    // brighter (up to twice), further dimmer.
    float strength = 0.8f;
    float range = 120.0f;
    // Seconds of game time it burns.
    float seconds = 0.35f;

    void reflect(Reflector& r) override;
    void onEnable() override;
    void onUpdate() override;

    // Its glow now, seen from a camera at `eye`.
    glm::vec3 glow(const glm::vec3& eye) const;

    // The glow of every flash of the world now, seen from `eye`, to add to the ambient light.
    static glm::vec3 totalGlow(World& world, const glm::vec3& eye);

private:
    float age_ = 0.0f;
};

}  // namespace engine
