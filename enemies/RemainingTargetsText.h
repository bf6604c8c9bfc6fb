#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"
#include "engine/ui/Text.h"

// The gameplay screen's remaining-targets counter as the enemies see it.
// FIXME: UIManager's `totalTargetsRemaining` replaces this hook: once the screens exist,
// ShowRemainingTargets writes UIManager::instance->totalTargetsRemaining and the screen no
// longer needs to publish its text here.
struct RemainingTargetsText {
    // The counter's text label; the gameplay screen publishes it when it is created.
    inline static engine::Ref<engine::Text> label;

private:
    inline static bool warned_ = false;
    inline static engine::StaticReset reset_{[] {
        label = nullptr;
        warned_ = false;
    }};
    friend void ShowRemainingTargets(int32_t totalTargets);
};

// Writes the level's remaining target count on the gameplay screen.
void ShowRemainingTargets(int32_t totalTargets);
