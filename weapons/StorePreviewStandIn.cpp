/*
 * Returns an empty optional on every call, so callers must handle having no pose.
 */
#include "weapons/StorePreviewStandIn.h"

std::optional<glm::vec3> storePreviewRotations() { return std::nullopt; }
