#pragma once

#include "engine/core/Component.h"

// The fire control on a gamepad's right trigger and on Space, on the fire button's object: a
// pull or a press is the button going down, letting go is it coming up, so press, hold and
// release mean what they mean on the touch control. Only while the fire button is shown.
// The trigger counts as pulled past kPullAt and as let go below kLetGoAt, so a trigger resting
// near the middle does not flicker.
class FireControlKeys : public engine::Component {
public:
    static constexpr float kPullAt = 0.5f;
    static constexpr float kLetGoAt = 0.3f;

    // Presses and releases the button's pointer events as the trigger and Space say.
    void onUpdate() override;
    // A hidden button hears no more of the hold, as with a finger.
    void onDisable() override;

private:
    bool heldByTrigger_ = false;
    bool heldBySpace_ = false;
};
