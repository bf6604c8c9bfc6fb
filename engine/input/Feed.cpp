#include "engine/input/Feed.h"

#include "engine/input/InputSystem.h"

namespace engine::input {

namespace {

InputSystem& current() { return inputOf(World::current()); }

}  // namespace

void movePointer(glm::vec2 position) { current().movePointer(position); }
void pressPointer(glm::vec2 position) { current().pressPointer(position); }
void releasePointer() { current().releasePointer(); }
void tap(glm::vec2 position) {
    current().pressPointer(position);
    current().releasePointer();
}
void touch(int32_t id, glm::vec2 position, TouchPhase phase) { current().touch(id, position, phase); }
void pressKey(Key key) { current().pressKey(key); }
void releaseKey(Key key) { current().releaseKey(key); }
void scrollWheel(float delta) { current().scrollWheel(delta); }
void setScreenSize(glm::vec2 pixels) { current().setScreenSize(pixels); }

}  // namespace engine::input
