#pragma once

#include "engine/core/ComponentRegistry.h"

// Registers the toolkit's component types by the names scene data uses.
void registerToolkitComponents(engine::ComponentRegistry& registry);
