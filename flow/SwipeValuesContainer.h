#pragma once

#include "engine/core/Component.h"

// The aim limits of a gun standing at one of a level's gun setup positions (data only).
class swipeValuesContainer : public engine::Component {
public:
    float rotationSpeed = 5.0f;
    // Pitch limits, degrees.
    float maxRotationX = 25.0f;
    float minRotationX = -18.0f;
    // Yaw limits, degrees.
    float maxRotationY = 65.0f;
    float minRotationY = -90.0f;

    void reflect(engine::Reflector& r) override;
};
