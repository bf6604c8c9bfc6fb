#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace engine {
class Component;
class SceneObject;
class Transform;
}  // namespace engine

// Creates an enemy's bullet, bomb, rocket or explosion from the template a field of `owner`
// names, at a world pose (under parent when given). Returns nullptr, with an error naming the
// object and the field, when the field is empty or no such template exists.
engine::SceneObject* SpawnFromTemplate(const engine::TemplateRef& source, const glm::vec3& position,
                                       const glm::quat& rotation, const engine::Component& owner,
                                       std::string_view field, engine::Transform* parent = nullptr);

// The same, then scales the new object to `factor` times the scale its template gives it.
engine::SceneObject* SpawnScaled(const engine::TemplateRef& source, const glm::vec3& position,
                                 const glm::quat& rotation, float factor, const engine::Component& owner,
                                 std::string_view field);
