#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/ForceMode.h"
#include "engine/physics/Ray.h"
#include "engine/physics/detail/BodyDesc.h"

namespace engine::physics::detail {

enum class TouchKind { Trigger, Contact };

// Two bodies that started touching during the last step.
struct TouchEntry {
    TouchKind kind = TouchKind::Contact;
    BodyId a;
    BodyId b;
    glm::vec3 point{0.0f};             // deepest contact point, world space, on b's surface
    glm::vec3 normal{0.0f};            // world space, from b towards a
    glm::vec3 relativeVelocity{0.0f};  // a's velocity minus b's as the step began, metres per second
};

// The nearest body a ray met.
struct BodyHit {
    BodyId body;
    void* userData = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

// The physics of one game world: bodies, fixed steps, touch entries and ray casts.
// Poses set on bodies apply at once, so steps and ray casts always see the latest ones.
class CollisionWorld {
public:
    CollisionWorld();
    ~CollisionWorld();
    CollisionWorld(const CollisionWorld&) = delete;
    CollisionWorld& operator=(const CollisionWorld&) = delete;

    // Adds a body; bad sizes, masses or layers are logged and replaced by usable values.
    BodyId createBody(const BodyDesc& desc);
    // Removes a body and forgets every touch it took part in.
    void destroyBody(BodyId id);
    bool hasBody(BodyId id) const;
    size_t getBodyCount() const;
    void* getUserData(BodyId id) const;

    // Teleports a body (objects moved by transforms or tweens); a changed scale reshapes it.
    void setPose(BodyId id, const BodyPose& pose);
    // The owner's pose implied by the body, e.g. a dynamic body after a step.
    BodyPose getPose(BodyId id) const;
    void setShape(BodyId id, const ShapeDesc& shape);
    void setLayer(BodyId id, int layer);
    void setTrigger(BodyId id, bool isTrigger);
    void setGroup(BodyId id, uint32_t group);
    // Keeps two bodies from touching (no contact, no trigger entry) until asked again or one
    // of them is removed; ray casts still meet both.
    void setPairIgnored(BodyId a, BodyId b, bool ignored);
    // Gives a body simulation, changes it, or (with nullopt) takes it away.
    void setRigid(BodyId id, const std::optional<RigidDesc>& rigid);
    bool hasRigid(BodyId id) const;

    glm::vec3 getLinearVelocity(BodyId id) const;
    void setLinearVelocity(BodyId id, const glm::vec3& velocity);
    glm::vec3 getAngularVelocity(BodyId id) const;  // radians per second
    void setAngularVelocity(BodyId id, const glm::vec3& velocity);
    // A one-off push on a dynamic body; kinematic bodies ignore pushes by design.
    void addForce(BodyId id, const glm::vec3& force, ForceMode mode);

    // Advances the simulation by one fixed step of `seconds` game time.
    void step(float seconds);
    // The touches that began in the steps since the last call, oldest first.
    std::vector<TouchEntry> takeEntries();

    // The nearest body along the ray within maxDistance whose layer is in layerMask;
    // an infinite maxDistance reaches as far as the world goes.
    std::optional<BodyHit> raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                                   bool hitTriggers) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine::physics::detail
