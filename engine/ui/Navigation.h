#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine::ui {

// Moving between the interface's controls without a pointer, beside the event system: the
// gamepad's d-pad (or left stick) and, while the world is paused, the arrow keys move the focus
// to the nearest control in that direction; Tab moves it on too. The gamepad's A or Enter presses
// the focused button; left and right change a focused slider by a twentieth of its range.
// Only controls a tap at their centre would reach can take the focus, so a panel on top keeps it
// to itself. The focused control shows a little larger (kFocusScale).
// A focus whose control goes away is dropped; the next move or press focuses the top-left control.
class Navigation : public WorldSystem {
public:
    void frameStart(World& world) override;
    // Moves the focus and presses, after the first-frame steps (as the pointer does).
    void interfaceInput(World& world) override;
    void objectDestroyed(SceneObject& object) override;

    // The control with the focus, or nullptr.
    SceneObject* focused() const { return focused_.get(); }

    static constexpr float kFocusScale = 1.1f;
    // A stick pushed this far counts as a d-pad press.
    static constexpr float kStickPush = 0.6f;

private:
    void focus(World& world, SceneObject* next);
    bool stickMoved(glm::vec2 stick);

    Ref<SceneObject> focused_;
    glm::vec3 focusedScale_{1.0f};
    bool stickHeld_ = false;
};

}  // namespace engine::ui
