#pragma once

#include "engine/core/Component.h"

namespace engine {

// Marks an object for the off-screen indicator: while the object is active and the camera does
// not see it, an arrow at the edge of the window points toward it. An alert makes its arrow
// stand out for a while (something that is attacking the player).
class IndicatorTarget : public Component {
public:
    // Makes the arrow stand out for that many seconds of game time from now.
    void alert(float seconds);
    // Whether an alert is running now.
    bool isAlerted() const;

private:
    double alertedUntil_ = -1.0;
};

}  // namespace engine
