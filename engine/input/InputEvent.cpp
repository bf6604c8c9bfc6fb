/*
 * Turns a recorded event back into the matching InputSystem call, so it passes the same checks and
 * the same queue as live input. InputSystem::replay uses it to feed events while the input is
 * closed to the host.
 */
#include "engine/input/InputEvent.h"

#include "engine/input/InputSystem.h"

namespace engine::input {

// Fields a kind does not use are ignored. A kind outside the enumerators matches no case and does
// nothing.
void send(InputSystem& input, const InputEvent& e) {
    using Kind = InputEvent::Kind;
    switch (e.kind) {
        case Kind::PointerMove: input.movePointer(e.position); return;
        case Kind::PointerPress: input.pressPointer(e.position); return;
        case Kind::PointerRelease: input.releasePointer(); return;
        case Kind::SecondaryPress: input.pressSecondaryPointer(); return;
        case Kind::SecondaryRelease: input.releaseSecondaryPointer(); return;
        // The casts undo the narrowing to uint8_t that InputSystem does when it builds the event
        // for its watcher.
        case Kind::Touch: input.touch(e.id, e.position, static_cast<TouchPhase>(e.code)); return;
        case Kind::KeyPress: input.pressKey(static_cast<Key>(e.code)); return;
        case Kind::KeyRelease: input.releaseKey(static_cast<Key>(e.code)); return;
        case Kind::Wheel: input.scrollWheel(e.value); return;
        case Kind::PadConnect: input.connectGamepad(e.id); return;
        case Kind::PadDisconnect: input.disconnectGamepad(e.id); return;
        case Kind::PadPress: input.pressGamepadButton(e.id, static_cast<GamepadButton>(e.code)); return;
        case Kind::PadRelease: input.releaseGamepadButton(e.id, static_cast<GamepadButton>(e.code)); return;
        case Kind::PadAxis: input.moveGamepadAxis(e.id, static_cast<GamepadAxis>(e.code), e.value); return;
        case Kind::FocusLost: input.loseFocus(); return;
        case Kind::ScreenSize: input.setScreenSize(e.position); return;
    }
}

}  // namespace engine::input
