#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

namespace engine::input {

// Where one finger is in its life. A touch that began and ended within one frame reads Ended.
enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended };

// One finger on the screen, in window pixels from the bottom left.
struct Touch {
    int32_t id = 0;
    glm::vec2 position{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine::input
