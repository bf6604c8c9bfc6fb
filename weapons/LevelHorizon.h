#pragma once

#include "engine/core/Component.h"

// Keeps a camera's horizon level: after everything else has moved it this frame, the camera
// keeps the direction it looks in and loses any roll about it. Aiming turns the gun about the
// world's up axis and its own right axis, but a camera pose authored on a gun that is pitched
// up (the machine guns' reload view) would otherwise tilt the sea.
class LevelHorizon : public engine::Component {
public:
    void onLateUpdate() override;
};
