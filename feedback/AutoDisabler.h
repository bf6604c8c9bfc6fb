#pragma once

#include "engine/core/Component.h"

// Switches its own object off `value` seconds of game time after every time it is shown.
class AutoDisabler : public engine::Component {
public:
    // Seconds of game time the object stays on.
    float value = 3.0f;

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<AutoDisabler> m);
    // Both schedule AutoDisable after value seconds.
    void onEnable() override;
    void onStart() override;

    // Switches the object off.
    void AutoDisable();
};
