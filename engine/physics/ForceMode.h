#pragma once

namespace engine::physics {

// How a one-off push on a rigid body is read.
enum class ForceMode {
    Force,           // newtons, applied over the next physics step
    Acceleration,    // metres per second squared over the next step, whatever the mass
    Impulse,         // newton-seconds, applied at once
    VelocityChange,  // metres per second added at once, whatever the mass
};

}  // namespace engine::physics
