#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace engine::physics::detail {

// A body of the collision world; 0 is no body. Ids are never reused within one world.
struct BodyId {
    uint32_t value = 0;

    explicit operator bool() const { return value != 0; }
    friend bool operator==(BodyId, BodyId) = default;
};

enum class ShapeKind { Box, Sphere, Capsule };

// One collision shape in the body's own space, before the body's scale.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 centre{0.0f};
    glm::vec3 size{1.0f};  // box edge lengths
    float radius = 0.5f;   // sphere and capsule
    float height = 2.0f;   // capsule, end to end along its Y axis, caps included

    friend bool operator==(const ShapeDesc&, const ShapeDesc&) = default;
};

// Where a body is: the pose of its owner, whose lossy scale stretches the shape.
struct BodyPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

// The simulated part of a body; a body without one never moves by itself.
struct RigidDesc {
    float mass = 1.0f;  // kilograms
    bool isKinematic = false;
    bool useGravity = true;

    friend bool operator==(const RigidDesc&, const RigidDesc&) = default;
};

struct BodyDesc {
    ShapeDesc shape;
    BodyPose pose;
    int layer = 0;  // 0..31, matched against ray cast layer masks
    bool isTrigger = false;
    std::optional<RigidDesc> rigid;
    // Bodies of one group (one moving object made of several colliders) never touch each
    // other; 0 is no group.
    uint32_t group = 0;
    void* userData = nullptr;  // handed back with hits, untouched by the world
};

}  // namespace engine::physics::detail
