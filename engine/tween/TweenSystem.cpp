/*
 * Steps a world's tween manager with both of its clock's deltas, and looks that manager up.
 */
#include "engine/tween/TweenSystem.h"

namespace engine::tween {

void TweenSystem::animate(World& world) {
    const Clock& clock = world.clock();
    manager_.update(clock.deltaTime, clock.unscaledDeltaTime);
}

TweenManager& managerOf(World& world) { return world.system<TweenSystem>().manager(); }

}  // namespace engine::tween
