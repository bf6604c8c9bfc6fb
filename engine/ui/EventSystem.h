#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine::ui {

// Brings the pointer to the interface every frame, after the first-frame steps (so a control
// that came on last frame has decided whether it takes presses before its first one). It
// latches the input itself at the frame's start, so the order of the systems does not matter.
// It finds the topmost element that takes the pointer (later canvases and later siblings are
// on top) and sends a down to the nearest Button, Slider or PointerEvents at or above it. The
// up goes to the object that got the down: PointerEvents hear it wherever the pointer is, a
// Button clicks only when the pointer is still over it, a Slider follows the pointer while held.
class EventSystem : public WorldSystem {
public:
    void frameStart(World& world) override;
    void interfaceInput(World& world) override;

    // The pointer is over an element that takes it: as the interface stood at the start of
    // this frame when a press or a button's release looked there, otherwise as it stands now.
    bool isPointerOverInterface(World& world);
    // The object holding the pointer since its down, or nullptr.
    SceneObject* pressedObject() const { return pressed_.get(); }
    // The primary pointer's latest press (held, or released this frame) began on an element of
    // the interface other than a press surface: a control, a panel, an advert card. Such a press
    // and the drag that follows are the interface's alone. A press taken by a PointerEvents (the
    // fire control, a drag pad, a see-through panel over a 3D stand) is the game's too.
    bool pressBelongsToInterface() const { return pressOnInterface_; }

    // The object whose Button, Slider or PointerEvents would take a down at a window pixel
    // position, or nullptr; overInterface tells whether any element took the pointer at all.
    static SceneObject* handlerAt(World& world, glm::vec2 position, bool* overInterface);

private:
    void press(SceneObject* handler, glm::vec2 position);
    void hold(SceneObject* handler, glm::vec2 position);
    void release(SceneObject* handler);

    Ref<SceneObject> pressed_;
    bool pressOnInterface_ = false;
    bool overInterface_ = false;
    // The frame overInterface_ was worked out in; -1 until it is asked for.
    int64_t overInterfaceFrame_ = -1;
    int64_t processedFrame_ = -1;
};

// The pointer (the first finger on phones) is over the interface this frame, so game code can
// leave such presses to the interface.
bool isPointerOverInterface();
// The primary pointer's latest press belongs to the interface (EventSystem::pressBelongsToInterface):
// game code that reads the raw pointer leaves it, and its drag, alone.
bool pressBelongsToInterface();

}  // namespace engine::ui
