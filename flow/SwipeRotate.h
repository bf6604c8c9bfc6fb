#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "flow/StickAim.h"

// The drag aimer on the loaded gun's rig and on the main camera's parent: dragging anywhere on
// the screen turns the rig within these limits. Dragging up lowers the pitch (the x angle),
// dragging right raises the yaw (the y angle); the roll is kept at zero. A pixel turns as far
// at any frame rate (rotationSpeed times one 1/60 s frame), times the player's sensitivity for
// the gun kind (or the scope's while it is up), and the player's invert switches flip the axes.
// While the game is stopped (the revive offer) a drag does not turn.
// Two thumbs: while the primary finger holds a control it pressed (the fire button), a second
// finger's drag aims; a mouse drag that starts on the fire button aims as any other. A drag
// that starts on any other element of the interface (a button, a panel, an advert card) does
// not aim.
// The right stick and the arrow keys (or WASD) aim too, through StickAim.
class SwipeRotate : public engine::Component {
public:
    // Degrees per screen pixel per second of drag, at the game's 60 frames per second.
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

    // Learns the loaded gun's kind for its sensitivity.
    void onStart() override;
    // Follows the primary pointer while it is held, or the aiming second finger.
    void onUpdate() override;

    // Turns by a movement in screen pixels, as a drag of that many pixels in one frame would.
    void turnBy(glm::vec2 pixels);

    // An angle in degrees brought to (-180, 180].
    static float signedDegrees(float degrees);

    // The frame whose length a pixel of drag is scaled by: the 60 frames per second the game
    // asks for, whatever the frames really last.
    static constexpr float kAimFrameSeconds = 1.0f / 60.0f;

private:
    // The pixels the aiming finger or pointer moved this frame.
    glm::vec2 dragThisFrame();
    // The second finger that aims while the primary one holds a control; nothing otherwise.
    bool followSecondFinger(glm::vec2& moved);

    int gunKind_ = 0;
    // The frame of the previous step (-1 before the first).
    int64_t lastFrame_ = -1;
    // The primary pointer went down on a control and is still held there.
    bool primaryOnControl_ = false;
    // The finger that aims for the primary one, and where it was at the previous step.
    int32_t aimFinger_ = -1;
    glm::vec2 aimFingerLast_{0.0f};
    StickAim stick_;
};
