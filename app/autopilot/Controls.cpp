/*
 * Turns what the world's UI components hold into things a player can act on: press points, label
 * texts, amounts and yes-or-no signs. Controls are matched by the operation name in their
 * bindings, and nothing here presses one. The free lookups search the world anew on each call,
 * while ButtonMemory keeps the loaded scene's buttons by operation and rechecks at each look
 * whether they can be pressed. An empty result means that nothing fits at this moment, so a caller
 * can ask again in a later frame.
 */
#include "app/autopilot/Controls.h"

#include <algorithm>
#include <exception>
#include <string>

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

// A button without a text still gives its press point, with an empty label for which readAmount
// returns nothing.
std::optional<ReadableButton> findButtonWithLabel(engine::World& world, std::string_view operation) {
    for (engine::Button* button : world.findAll<engine::Button>()) {
        if (!button->isActiveAndEnabled() || !button->interactable) continue;
        auto* rect = dynamic_cast<engine::RectTransform*>(&button->transform());
        if (rect == nullptr) continue;
        for (const auto& binding : button->onClick.bindings()) {
            if (binding.operation != operation) continue;
            const engine::Text* text = button->object().getInChildren<engine::Text>();
            return ReadableButton{rect->screenRect().center(), text != nullptr ? text->text : std::string()};
        }
    }
    return std::nullopt;
}

std::optional<int> readAmount(std::string_view shown) {
    // The wallet's short form: "250$" below a thousand, "1.5K" or "2.15M" above.
    const size_t digit = shown.find_first_of("0123456789");
    if (digit == std::string_view::npos) return std::nullopt;
    shown = shown.substr(digit);
    double amount = 0.0;
    size_t used = 0;
    try {
        // Digits alone can still name a number too large for a double, which stod reports by
        // throwing.
        amount = std::stod(std::string(shown), &used);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // stod stops at the first character that is no part of the number: "1.5K" uses three, leaves
    // "K" and gives 1500, while the "$" of "250$" matches no suffix.
    const std::string_view rest = shown.substr(used);
    if (rest.starts_with("K")) amount *= 1e3;
    if (rest.starts_with("M")) amount *= 1e6;
    if (rest.starts_with("B")) amount *= 1e9;
    // Capped below the largest int, since converting a double out of range is undefined: "5B"
    // comes back as 2000000000.
    return static_cast<int>(std::min(amount, 2e9));
}

std::optional<glm::vec2> ButtonMemory::find(engine::World& world, std::string_view operation) {
    const engine::Scene* scene = &world.scenes().activeScene();
    if (scene != scene_) {
        scene_ = scene;
        // Remembered candidates hold plain rect pointers into the former scene, so they must go
        // with it.
        operations_.clear();
        world.findAll(found_, true);
        all_.assign(found_.begin(), found_.end());
    }
    for (const Candidate& candidate : remembered(operation).buttons) {
        engine::Button* button = candidate.button.get();
        // The same checks as findButton's, whose search only meets live buttons on active objects.
        if (button == nullptr || button->isDestroyed() || !button->object().activeInHierarchy()) continue;
        if (!button->isActiveAndEnabled() || !button->interactable) continue;
        // The rect is a plain pointer taken from this button's transform, so it is read only once
        // the button has proved alive.
        return candidate.rect->screenRect().center();
    }
    return std::nullopt;
}

// Fills an operation's list the first time it is asked for; one that no button does keeps an empty
// list, so asking again costs no search. The reference points into operations_ and holds only
// until another new name is added or the scene changes.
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
        // A card due for destruction can still be listed; skipping it avoids offering a close
        // control that is about to go.
        if (card->object().isDestroyPending() || !card->closeButton) continue;
        auto* rect = dynamic_cast<engine::RectTransform*>(&card->closeButton->transform());
        if (rect == nullptr) continue;
        const std::string shown = card->countdownLabel ? card->countdownLabel->text : "";
        // Only an exact match with one of the two end texts counts as over.
        return AdvertOnScreen{rect->screenRect().center(),
                              shown == AdvertCard::kRewardEarned || shown == AdvertCard::kCanClose};
    }
    return std::nullopt;
}

bool scopeShown(engine::World& world) {
    for (ZoomSystem* fireControl : world.findAll<ZoomSystem>()) {
        if (fireControl->SnipperUI && fireControl->SnipperUI->activeInHierarchy()) return true;
    }
    return false;
}

}  // namespace app::autopilot
