#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

namespace engine {
class Camera;
}  // namespace engine

namespace app::autopilot {

// Where a target is as the player sees it: its angles from the view's centre in degrees
// (right and up are positive) and its distance.
struct Sight {
    float right = 0.0f;
    float up = 0.0f;
    float distance = 0.0f;
    float angle() const;
};

// The compass heading (degrees right of +Z) and the pitch (degrees up) of a unit direction.
float headingDegrees(const glm::vec3& direction);
float pitchDegrees(const glm::vec3& direction);

// How the main camera sees a point; nothing without a main camera or behind it.
std::optional<Sight> sightOf(const glm::vec3& point);
// The same through this camera (nothing without one), for a caller that has looked it up.
std::optional<Sight> sightOf(const engine::Camera* camera, const glm::vec3& point);

// A live enemy target as the player sees it.
struct Target {
    const void* id = nullptr;  // tells one target from another between frames
    glm::vec3 position{0.0f};
};

// The live enemy target of the current level that needs the least turning through this camera;
// nothing when none (every target straight behind without a camera).
std::optional<Target> nearestEnemy(const engine::Camera* camera);

// The live enemy targets of the current level that are inside the main camera's view, as a
// player sees them on the screen.
std::vector<Target> enemiesInView();

// Learns how far the view turns for each pixel dragged, the way a player gets the feel of a
// gun: from what a drag did to the view. The aimer turns by the pixels moved times the frame's
// length, so the feel is kept per pixel and second: a slower frame turns the view further.
class DragFeel {
public:
    // Pixels to drag in a frame of this length to turn the view by these angles (right, up),
    // limited per frame.
    glm::vec2 pixelsFor(float right, float up, float frameSeconds) const;
    // Tells how the view turned (degrees, right and up) in a frame of this length after a drag
    // of these pixels.
    void learn(glm::vec2 pixels, glm::vec2 turned, float frameSeconds);

private:
    glm::vec2 degreesPerPixelSecond_{3.0f, 3.0f};
};

}  // namespace app::autopilot
