#pragma once

#include <optional>

#include "engine/core/Math.h"

// FIXME: stand-in for the gun store's `VehicleSelection` shared instance until the store exists:
// replace the body with `VehicleSelection::instance->Rotations` (when there is an instance).
// The store's preview pose (Euler angles, degrees) that a test-firing gun turns to; none for now.
std::optional<glm::vec3> storePreviewRotations();
