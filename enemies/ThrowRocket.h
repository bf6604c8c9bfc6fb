#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"

// An enemy rocket thrower: while the player's camera is within range it aims at a random
// player base for a random pause, then launches a physics-driven rocket at it from one of its
// launch points. Each launch takes one step off the first listed base's bar. The cycle ends
// for good when no base is listed.
class ThrowRocket : public engine::Component {
public:
    // The rocket; it carries a rigid body.
    engine::TemplateRef bulletPrefab;
    // Launch points; one is chosen at random per shot.
    std::vector<engine::Ref<engine::Transform>> firePoint;
    // Range of the aiming pause before each shot, seconds.
    float minDelay = 0.0f;
    float maxDelay = 0.0f;
    // Force given to the rocket along its forward axis.
    float speed = 500.0f;
    // Turn toward the target during the pause.
    bool shouldLookBeforeShoot = false;

    // The thrower fires only while the main camera is nearer than this, units.
    static constexpr float kRange = 2100.0f;

    void reflect(engine::Reflector& r) override;
    // Starts the firing cycle.
    void onStart() override;

    // Launches one rocket at the point; false when no base is listed or nothing can be launched.
    bool Shoot(glm::vec3 targetPosition);

private:
    engine::Sequence fireCycle();
    bool cameraInRange() const;
};
