#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// The drag aimer on the loaded gun's rig and on the main camera's parent: dragging anywhere on
// the screen turns the rig within these limits. Dragging up lowers the pitch (the x angle),
// dragging right raises the yaw (the y angle); the roll is kept at zero.
class SwipeRotate : public engine::Component {
public:
    // Degrees per screen pixel per second of drag.
    float rotationSpeed = 5.0f;
    // Pitch limits, degrees.
    float maxRotationX = 25.0f;
    float minRotationX = -18.0f;
    // Yaw limits, degrees.
    float maxRotationY = 65.0f;
    float minRotationY = -90.0f;
    // A drag is in progress.
    bool isRotating = false;
    // Pointer position at the previous step, screen pixels.
    glm::vec2 lastMousePos{0.0f};

    void reflect(engine::Reflector& r) override;

    // Follows the primary pointer while it is held.
    void onUpdate() override;

    // An angle in degrees brought to (-180, 180].
    static float signedDegrees(float degrees);
};
