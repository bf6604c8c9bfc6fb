#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

// Reports an aim by the arrow keys, WASD or the gamepad's stick coming to an end, as a drag's
// release would be reported: a push past the stick's dead zone, then letting go. So a control
// that waits for the player to have aimed hears a keyboard or gamepad player too.
class AimPushEvents : public engine::Component {
public:
    // Called once each time a push ends.
    engine::Listeners onAimEnd;

    void reflect(engine::Reflector& r) override;
    // Follows the push and reports its end.
    void onUpdate() override;
    // A switched-off control forgets a push in progress.
    void onDisable() override;

private:
    bool pushing_ = false;
};
