#pragma once

#include "engine/core/ComponentRegistry.h"

// Registers the player settings' component types.
void registerSettingsComponents(engine::ComponentRegistry& registry);
