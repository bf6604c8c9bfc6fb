#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "engine/physics/detail/BodyDesc.h"

class btCollisionShape;

namespace engine::physics::detail {

// Builds the Bullet shape of a collider, its dimensions stretched by the owner's lossy scale.
// Negative, zero or non-finite dimensions are logged and replaced by small positive ones.
std::unique_ptr<btCollisionShape> createShape(const ShapeDesc& shape, const glm::vec3& scale);

// The shape's centre in the owner's space once scaled, i.e. where the body sits relative to it.
glm::vec3 getScaledCentre(const ShapeDesc& shape, const glm::vec3& scale);

}  // namespace engine::physics::detail
