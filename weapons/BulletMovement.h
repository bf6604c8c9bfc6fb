#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// A thrower's bullet ("BulletPrefab"): glides toward its point, covering speed x frame time of
// the remaining way each frame, and on arrival lowers the health of the base it was aimed at
// and the player's health, unless it is a dummy.
class BulletMovement : public engine::Component {
public:
    // Where the bullet glides to.
    glm::vec3 targetPosition{0.0f};
    // Share of the remaining way covered per second.
    float speed = 0.0f;
    // The object whose base loses health on arrival.
    engine::Ref<engine::SceneObject> targetgGO;
    // A dummy: its arrival hurts nobody.
    bool Stopdamaging = false;

    void reflect(engine::Reflector& r) override;

    // Arms the bullet.
    void SetTarget(const glm::vec3& position, engine::SceneObject* target, float glideSpeed);

    // Glides one frame; arrives within 0.1 units of its point.
    void onUpdate() override;

    static constexpr float kArrivalDistance = 0.1f;

private:
    void arrive();
};
