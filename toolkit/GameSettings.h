#pragma once

#include "engine/core/Reflect.h"
#include "toolkit/SafeInstancedRecord.h"

// The toolkit's settings, one record per game ("GameSettings" among the loadable records).
struct GameSettings : SafeInstancedRecord<GameSettings> {
    void reflect(engine::Reflector& r) {
        r.field("transferAnimationTime", transferAnimationTime);
        r.field("transferAnimationHeight", transferAnimationHeight);
        r.field("transferAnimationRotation", transferAnimationRotation);
    }

    float transferAnimationTime = 1.5f;        // seconds of one flying item's flight
    float transferAnimationHeight = 4.0f;      // world units of the arc at mid-flight
    float transferAnimationRotation = 180.0f;  // degrees each item turns during its flight
};
