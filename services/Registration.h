#pragma once

#include "engine/core/ComponentRegistry.h"

// Registers the ads-and-services component types (SDK manager, ad placements, service starters).
void registerServicesComponents(engine::ComponentRegistry& registry);
