#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class ZoomSystem;

// A drag aimer kept on the fire button, beside its ZoomSystem: it follows the button's
// isPointerDown instead of the raw pointer, turns only when a frame's pointer movement is both
// long and fast enough, and eases toward the clamped angles instead of jumping to them.
// While the button is held it takes the pointer as its reference again every frame, so a
// finger resting on the button never turns the view: as the button stands it produces no turn.
class ZoomSwipe : public engine::Component {
public:
    // Degrees per screen pixel per second of drag.
    float rotationSpeed = 5.0f;
    // Pitch limits, degrees.
    float maxRotationX = 25.0f;
    float minRotationX = -18.0f;
    // Yaw limits, degrees.
    float maxRotationY = 65.0f;
    float minRotationY = -90.0f;
    // How fast the angles close on their target: this share times the frame's seconds, a frame.
    float smoothFactor = 5.0f;
    // A frame's movement counts only from this many pixels...
    float swipeMagnitudeThreshold = 15.0f;
    // ...and from this many pixels per second.
    float minSwipeSpeed = 200.0f;
    // The button is held and the reference position is taken.
    bool isRotating = false;
    // Pointer position the movement is measured from, screen pixels.
    glm::vec2 lastMousePos{0.0f};

    void reflect(engine::Reflector& r) override;

    // Finds the fire button's ZoomSystem on the same object.
    void onStart() override;
    // Follows the fire button while it is held.
    void onUpdate() override;

private:
    engine::Ref<ZoomSystem> zoomSystem_;
    glm::vec2 target_{0.0f};
};
