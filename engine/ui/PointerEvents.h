#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {

// Reports the pointer going down on its object (or on an element below it that takes the
// pointer) and coming up again. The up is reported wherever the pointer then is, so a hold
// control such as a fire button always hears its release.
class PointerEvents : public Component {
public:
    Listeners onPointerDown;
    Listeners onPointerUp;

    void reflect(Reflector& r) override;
    void onDisable() override;

    // Held down by the pointer since a down on it.
    bool isHeld() const { return held_; }

    // The event system reports the pointer's down and up through these.
    void pointerDown();
    void pointerUp();

private:
    bool held_ = false;
};

}  // namespace engine
