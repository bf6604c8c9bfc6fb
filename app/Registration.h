#pragma once

namespace app {

// Registers every component type the game's scenes may name: the engine's and the game's.
void registerAllComponents();

}  // namespace app
