#pragma once

#include <vector>

#include "engine/tween/TweenComponent.h"

namespace engine::tween {

// An authored path that the object follows from where it stands when the tween starts.
class TweenPath : public TweenComponent {
public:
    // See PathDesc::points for how Bézier handles are listed.
    std::vector<glm::vec3> waypoints;
    PathType pathType = PathType::Linear;
    bool closed = false;
    int32_t resolution = 10;
    // World waypoints, or Local: in the parent's space, moving the local position.
    Space space = Space::World;
    PathLook look = PathLook::None;
    glm::vec3 lookAtPoint{0.0f};
    float lookAhead = 0.01f;

    void reflect(Reflector& r) override;

protected:
    Tween make() override;
};

}  // namespace engine::tween
