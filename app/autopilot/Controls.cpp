/*
 * Turns what the game's screens show into points to press and yes-or-no signs for the autopilot;
 * nothing here presses. The control lookups match a binding by its operation name and give the
 * centre of the control's screen rectangle. ButtonMemory splits that work: which buttons do an
 * operation is worked out once per scene, while whether one can be pressed now is checked at each
 * look. The other lookups search the world afresh on each call.
 */
#include "app/autopilot/Controls.h"

#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/services/AdvertCard.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "weapons/ZoomSystem.h"

namespace app::autopilot {

std::optional<glm::vec2> findButton(engine::World& world, std::string_view operation) {
    for (engine::Button* button : world.findAll<engine::Button>()) {
        if (!button->isActiveAndEnabled() || !button->interactable) continue;
        auto* rect = dynamic_cast<engine::RectTransform*>(&button->transform());
        if (rect == nullptr) continue;
        for (const auto& binding : button->onClick.bindings()) {
            if (binding.operation == operation) return rect->screenRect().center();
        }
    }
    return std::nullopt;
}

std::optional<glm::vec2> ButtonMemory::find(engine::World& world, std::string_view operation) {
    const engine::Scene* scene = &world.scenes().activeScene();
    if (scene != scene_) {
        scene_ = scene;
        // The remembered candidates hold plain rect pointers from the previous scene, so they must
        // go before a look in the new one.
        operations_.clear();
        world.findAll(found_, true);
        all_.assign(found_.begin(), found_.end());
    }
    for (const Candidate& candidate : remembered(operation).buttons) {
        engine::Button* button = candidate.button.get();
        // The same checks as findButton's, whose search only meets live buttons on active objects.
        if (button == nullptr || button->isDestroyed() || !button->object().activeInHierarchy()) continue;
        if (!button->isActiveAndEnabled() || !button->interactable) continue;
        // The rect is a plain pointer to the button's own transform, so it is read only after the
        // checks above have shown the button still exists.
        return candidate.rect->screenRect().center();
    }
    return std::nullopt;
}

// An operation that no button does is kept too, with an empty list, so asking again costs no new
// search. The returned reference holds only until another new name grows operations_.
const ButtonMemory::Operation& ButtonMemory::remembered(std::string_view operation) {
    for (const Operation& known : operations_)
        if (known.name == operation) return known;
    Operation& made = operations_.emplace_back();
    made.name = operation;
    for (const engine::Ref<engine::Button>& live : all_) {
        engine::Button* button = live.get();
        if (button == nullptr || button->isDestroyed()) continue;
        auto* rect = dynamic_cast<engine::RectTransform*>(&button->transform());
        if (rect == nullptr) continue;
        for (const auto& binding : button->onClick.bindings()) {
            if (binding.operation != operation) continue;
            // One entry is enough for a button that binds the operation twice.
            made.buttons.push_back({button, rect});
            break;
        }
    }
    return made;
}

std::optional<glm::vec2> findPressControl(engine::World& world, std::string_view operation) {
    for (engine::PointerEvents* control : world.findAll<engine::PointerEvents>()) {
        if (!control->isActiveAndEnabled()) continue;
        auto* rect = dynamic_cast<engine::RectTransform*>(&control->transform());
        if (rect == nullptr) continue;
        for (const auto& binding : control->onPointerDown.bindings()) {
            if (binding.operation == operation) return rect->screenRect().center();
        }
    }
    return std::nullopt;
}

std::optional<AdvertOnScreen> advertOnScreen(engine::World& world,
                                             std::vector<engine::services::AdvertCard*>& cards) {
    using engine::services::AdvertCard;
    world.findAll(cards);
    for (AdvertCard* card : cards) {
        // A card already due to be destroyed is passed over, so a closed advert is not tapped
        // again while it goes away.
        if (card->object().isDestroyPending() || !card->closeButton) continue;
        auto* rect = dynamic_cast<engine::RectTransform*>(&card->closeButton->transform());
        if (rect == nullptr) continue;
        const std::string shown = card->countdownLabel ? card->countdownLabel->text : "";
        return AdvertOnScreen{rect->screenRect().center(),
                              shown == AdvertCard::kRewardEarned || shown == AdvertCard::kCanClose};
    }
    return std::nullopt;
}

bool scopeShown(engine::World& world) {
    // The overlay counts as shown only if its parents are active too.
    for (ZoomSystem* fireControl : world.findAll<ZoomSystem>()) {
        if (fireControl->SnipperUI && fireControl->SnipperUI->activeInHierarchy()) return true;
    }
    return false;
}

}  // namespace app::autopilot
