#include "enemies/RemainingTargetsText.h"

#include <string>

#include "engine/core/Log.h"

void ShowRemainingTargets(int32_t totalTargets) {
    if (!RemainingTargetsText::label) {
        // Said once per run: scenes without the gameplay screen (tests, previews) have no counter.
        if (!RemainingTargetsText::warned_) {
            engine::log::warning(
                "WARNING: no remaining-targets text is on screen; the gameplay screen publishes "
                "RemainingTargetsText::label");
            RemainingTargetsText::warned_ = true;
        }
        return;
    }
    RemainingTargetsText::label->text = std::to_string(totalTargets);
}
