#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/physics/detail/BodyDesc.h"

namespace engine {
class Rigidbody;
}

namespace engine::physics::detail {

// What the physics scene last told Bullet about one collider, so that a sync only passes on
// what changed since.
struct ColliderState {
    BodyId body;
    int slot = -1;  // index in the scene's list of colliders, -1 while not in the physics
    uint64_t poseVersion = std::numeric_limits<uint64_t>::max();
    ShapeDesc shape;
    bool isTrigger = false;
    int layer = 0;
    std::optional<RigidDesc> rigid;
    uint32_t group = 0;
    // The rigid body that moves this collider (on its object or above it), if any.
    Ref<Rigidbody> rigidbody;
    // Whether this collider is the one its rigid body simulates; the others follow it.
    bool drivesRigidbody = false;
};

}  // namespace engine::physics::detail
