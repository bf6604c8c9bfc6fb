#pragma once

#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/tween/Path.h"
#include "engine/tween/Tween.h"

// Tweens of a transform, made on the tween manager of the transform's world. Their target
// (for killAll) is the transform; once its object is destroyed they are killed quietly.
// Chain .setRelative() to make the end an offset from the value at start.
namespace engine::tween {

// Which pose a transform tween changes.
enum class Space : uint8_t { World, Local };

// Moves to a world position (Space::Local: local position).
Tween move(Transform& transform, const glm::vec3& end, float duration, Space space = Space::World);
Tween moveLocal(Transform& transform, const glm::vec3& end, float duration);
// Moves along one axis only, leaving the other two to whoever else moves the object.
Tween moveX(Transform& transform, float end, float duration, Space space = Space::World);
Tween moveY(Transform& transform, float end, float duration, Space space = Space::World);
Tween moveZ(Transform& transform, float end, float duration, Space space = Space::World);
// Turns to Euler angles (degrees) in world space (see RotateMode for which way round).
Tween rotate(Transform& transform, const glm::vec3& endDegrees, float duration,
             RotateMode mode = RotateMode::Fast);
Tween rotateLocal(Transform& transform, const glm::vec3& endDegrees, float duration,
                  RotateMode mode = RotateMode::Fast);
// Turns by Euler angles (degrees), combining with the other blendable rotations of the object.
Tween rotateBlendable(Transform& transform, const glm::vec3& byDegrees, float duration,
                      Space space = Space::World);
// Turns to face a world point.
Tween lookAt(Transform& transform, const glm::vec3& point, float duration);
// Scales the local scale to end.
Tween scale(Transform& transform, const glm::vec3& end, float duration);
Tween scale(Transform& transform, float end, float duration);
// Moves the transform along a path starting at its world position (Space::Local: its local
// position, with the waypoints in its parent's space).
Tween path(Transform& transform, const PathDesc& path, float duration, const PathFacing& facing = {},
           Space space = Space::World);

}  // namespace engine::tween
