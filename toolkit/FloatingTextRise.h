#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

// Carries a floating text over the interface: the label stands where its world position shows
// on screen, rises `riseHeight` world units over `lifetime` seconds of game time while fading,
// then removes itself. Put it on the floating-text effect's template with a Text.
class FloatingTextRise : public engine::Component {
public:
    void reflect(engine::Reflector& r) override;
    void onCreate() override;
    void onUpdate() override;

    float riseHeight = 1.5f;  // world units
    float lifetime = 1.2f;    // seconds

private:
    void place();
    glm::vec3 anchor_{0.0f};
    float age_ = 0.0f;
    float startAlpha_ = 1.0f;
};
