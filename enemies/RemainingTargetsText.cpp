#include "enemies/RemainingTargetsText.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "flow/UIManager.h"

namespace {

bool warned = false;
engine::StaticReset resetWarned{[] { warned = false; }};

}  // namespace

void ShowRemainingTargets(int32_t totalTargets) {
    if (UIManager::instance == nullptr || !UIManager::instance->totalTargetsRemaining) {
        // Said once per run: scenes without the gameplay screen (tests, previews) have no counter.
        if (!warned) {
            engine::log::warning(
                "WARNING: no remaining-targets text is on screen; give the gameplay scene's UIManager "
                "a totalTargetsRemaining text");
            warned = true;
        }
        return;
    }
    UIManager::instance->totalTargetsRemaining->text = std::to_string(totalTargets);
}
