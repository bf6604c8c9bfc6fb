/*
 * Plays haptic pulses singly, rate-limited or as a delayed series, all of them through Haptic().
 */
#include "toolkit/HapticUtil.h"

#include "engine/core/Clock.h"
#include "engine/core/StaticReset.h"
#include "toolkit/CInvoker.h"

namespace {
engine::StaticReset resetLastHaptic([] { HapticUtil::lastLimitedHaptic = 0.0f; });
}

float HapticUtil::lastLimitedHaptic = 0.0f;

void HapticUtil::Haptic(HapticTypes haptic) { engine::haptics::play(haptic); }

void HapticUtil::LimitedHaptic(float frequency, HapticTypes haptic) {
    const float now = static_cast<float>(engine::time::now());
    // With frequency 0.2 and the last pulse at 10.0, a call at 10.1 is dropped; lastLimitedHaptic
    // stays 10.0, so dropped calls do not lengthen the wait.
    if (now - lastLimitedHaptic < frequency) return;
    lastLimitedHaptic = now;
    Haptic(haptic);
}

void HapticUtil::SuccessHaptic(HapticTypes haptic) {
    constexpr int kPulses = 6;
    constexpr float kSpacing = 0.25f;  // seconds of real time
    for (int i = 0; i < kPulses; ++i) CInvoker::InvokeDelayed([haptic] { Haptic(haptic); }, i * kSpacing);
}
