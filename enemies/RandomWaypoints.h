#pragma once

#include <vector>

#include "enemies/InPlaceShuffle.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// An aircraft that flies an endless curved loop through its waypoints: the last waypoint is
// the fixed start of the loop and the others follow in an order shuffled at the first frame.
// The aircraft keeps facing the world point (0, 0, 1) as it flies.
class RandomWaypoints : public engine::Component {
public:
    // The waypoints; the last one is the fixed start of the loop.
    std::vector<engine::Ref<engine::Transform>> waypoints;
    // Seconds for one pass of the loop.
    float moveDuration = 3.0f;

    // The world point the aircraft faces while it flies.
    static constexpr glm::vec3 kLookAtPoint{0.0f, 0.0f, 1.0f};

    void reflect(engine::Reflector& r) override;
    // Builds the route and starts the loop.
    void onStart() override;

    // Shuffles a list in place (the same shuffle as the enemy groups').
    template <class T>
    static void ShuffleList(std::vector<T>& list) {
        ShuffleInPlace(list);
    }

    // The route of the latest loop, world positions: the last waypoint, then the others shuffled.
    const std::vector<glm::vec3>& route() const { return route_; }

private:
    std::vector<glm::vec3> route_;
};
