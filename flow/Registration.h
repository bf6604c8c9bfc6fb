#pragma once

#include "engine/core/ComponentRegistry.h"

// Registers the game-flow component types (state machine, levels, boot, tutorial, gun loading).
void registerFlowComponents(engine::ComponentRegistry& registry);
