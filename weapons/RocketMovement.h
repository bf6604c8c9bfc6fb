#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"

// A launcher's missile ("Missile1"). It steers at its enemy's first child (the aim point),
// which is thrown aside and slides back onto the enemy over 3 s; close in it stops steering,
// doubles its speed and vanishes, and at the end of the slide (or on reaching the point) it
// explodes, lowering a base's health when the enemy sits under one. Touching a "Helicopter"
// blows it up there.
class RocketMovement : public engine::Component {
public:
    // The enemy fired at; its first child is the moving aim point.
    engine::Ref<engine::SceneObject> targetgGO;
    // Forward speed, units per second, and twice that for the last stretch.
    float speed = 0.0f;
    float boostedSpeed = 0.0f;
    // Turns toward the aim point every frame.
    bool shouldLookAt = false;
    // The explosion.
    engine::TemplateRef explosionParticle;
    // A child effect left in the scene when the missile goes.
    engine::Ref<engine::SceneObject> ParticlePrefab;
    // Carries the visible mesh.
    engine::Ref<engine::SceneObject> rocketMesh;

    void reflect(engine::Reflector& r) override;

    // Arms the missile at an enemy (the position is not used: it aims at the enemy's first child).
    void SetTarget(const glm::vec3& position, engine::SceneObject* target, float flightSpeed);
    // Blows up at g's position and removes the missile.
    void DestroyParticles(engine::SceneObject& g);

    // Takes the boosted speed.
    void onStart() override;
    // Flies one frame.
    void onUpdate() override;
    // A "Helicopter" touched: the missile blows up there.
    void onContact(const engine::Contact& contact) override;

    // Seconds over which the thrown-aside aim point slides back onto its enemy.
    static constexpr float kAimSlideSeconds = 3.0f;

private:
    engine::Transform* aimPoint() const;
    void hitBase();
    void hideMesh();
    engine::Sequence slideWithoutAimPoint();

    bool exploded_ = false;
};
