#pragma once

#include <string>

namespace engine {
class World;
}

namespace app {

// Puts a scene-load failure on the screen, over whatever scene is still showing: the game
// cannot go on, and the player (or the content author) sees why and which file to mend.
void showLoadError(engine::World& world, const std::string& message);

}  // namespace app
