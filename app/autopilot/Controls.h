#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string_view>

namespace engine {
class World;
}

namespace app::autopilot {

// Where on the screen (window pixels from the bottom left) the player would press to reach
// the visible, interactable button whose click does the named operation; nothing when no
// such button is on screen. This is what a person sees, not a way into the game's code.
std::optional<glm::vec2> findButton(engine::World& world, std::string_view operation);

// The screen point of the visible control whose press does the named operation (a fire
// button's pointer-down binding); nothing when it is not on screen.
std::optional<glm::vec2> findPressControl(engine::World& world, std::string_view operation);

// What an advert card on the screen shows: nothing when there is none; else where its close
// control is and whether its countdown has ended (the label a player reads).
struct AdvertOnScreen {
    glm::vec2 close{0.0f};
    bool countdownOver = false;
};
std::optional<AdvertOnScreen> advertOnScreen(engine::World& world);

// Whether the sniper scope's overlay is on the screen: the sign that a held shot is ready.
bool scopeShown(engine::World& world);

}  // namespace app::autopilot
