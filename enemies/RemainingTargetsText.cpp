#include "enemies/RemainingTargetsText.h"

#include <string>

#include "enemies/LevelTargets.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "flow/LevelInfo.h"
#include "flow/UIManager.h"

namespace {

bool warned = false;
engine::StaticReset resetWarned{[] { warned = false; }};

}  // namespace

void ShowRemainingTargets(const LevelInfo& level) {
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
    // The level's totalTargets only counts down in the first-run tutorial; the targets still
    // flying are what is left to shoot in every level. A target going down is off the count
    // at once, as the kill line says, not when its wreck has fallen.
    UIManager::instance->totalTargetsRemaining->text = std::to_string(TargetsStillFlying(level));
}
