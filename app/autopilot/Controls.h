#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace engine::services {
class AdvertCard;
}

namespace engine {
class RectTransform;
class Scene;
class World;
}  // namespace engine

namespace app::autopilot {

// Where on the screen (window pixels from the bottom left) the player would press to reach
// the visible, interactable button whose click does the named operation; nothing when no
// such button is on screen. This is what a person sees, not a way into the game's code.
std::optional<glm::vec2> findButton(engine::World& world, std::string_view operation);

// A control as a person reads it: where to press, and the words on it.
struct ReadableButton {
    glm::vec2 at{0.0f};
    std::string label;
};
// findButton, with the text the button shows.
std::optional<ReadableButton> findButtonWithLabel(engine::World& world, std::string_view operation);
// An amount as the screens write it ("250$", "1.5K", "+ 300$"), or nothing when it does not read.
std::optional<int> readAmount(std::string_view shown);

// findButton for a player who looks at the same screens again and again: the buttons of the
// loaded scene and the operations they do are remembered, so that a look checks only the
// buttons that do the operation asked for (in the order findButton would meet them), not every
// button in the world. A new scene (a reload too) is looked through afresh. Buttons come with
// the scene: one made later by code would not be seen.
class ButtonMemory {
public:
    std::optional<glm::vec2> find(engine::World& world, std::string_view operation);

private:
    struct Candidate {
        engine::Ref<engine::Button> button;
        engine::RectTransform* rect = nullptr;
    };
    struct Operation {
        std::string name;
        std::vector<Candidate> buttons;
    };
    const Operation& remembered(std::string_view operation);

    // The scene the buttons were read from; loaded scenes are never reused.
    const engine::Scene* scene_ = nullptr;
    // Every button of the scene, on or off, as the world lists them.
    std::vector<engine::Ref<engine::Button>> all_;
    std::vector<engine::Button*> found_;
    std::vector<Operation> operations_;
};

// The screen point of the visible control whose press does the named operation (a fire
// button's pointer-down binding); nothing when it is not on screen.
std::optional<glm::vec2> findPressControl(engine::World& world, std::string_view operation);

// What an advert card on the screen shows: nothing when there is none; else where its close
// control is and whether its countdown has ended (the label a player reads).
struct AdvertOnScreen {
    glm::vec2 close{0.0f};
    bool countdownOver = false;
};
// The search goes into a list the caller keeps, so that a look every frame allocates nothing.
std::optional<AdvertOnScreen> advertOnScreen(engine::World& world,
                                             std::vector<engine::services::AdvertCard*>& cards);

// Whether the sniper scope's overlay is on the screen: the sign that a held shot is ready.
bool scopeShown(engine::World& world);

}  // namespace app::autopilot
