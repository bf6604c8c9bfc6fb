/*
 * Turns each named pulse into one call to the haptics library. The pulses are static and never
 * read instance, so they work with no component in the scene.
 */
#include "feedback/HapticTouch.h"

#include "engine/core/StaticReset.h"
#include "engine/media/Haptics.h"

namespace {

const engine::StaticReset resetInstance([] { HapticTouch::instance = nullptr; });

}  // namespace

void HapticTouch::onCreate() { instance = this; }

void HapticTouch::onDestroy() {
    // Withdraws the pointer just when it still names this component, not one created later.
    if (instance == this) instance = nullptr;
}

void HapticTouch::SimpleVibrate() { engine::haptics::vibrate(); }

void HapticTouch::RigidVibration() { engine::haptics::play(engine::haptics::HapticType::MediumImpact); }

void HapticTouch::LightVibration() { engine::haptics::play(engine::haptics::HapticType::LightImpact); }

void HapticTouch::WinVibration() { engine::haptics::play(engine::haptics::HapticType::Success); }

void HapticTouch::FailVibration() { engine::haptics::play(engine::haptics::HapticType::Failure); }

void HapticTouch::ContinuousVibration() {}

void HapticTouch::StopContinuousVibration() {}
