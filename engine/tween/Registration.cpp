/*
 * Binds the two concrete tween components to fixed strings, so renaming a class leaves its string
 * here unchanged.
 */
#include "engine/tween/Registration.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenPath.h"

namespace engine::tween {

void registerComponents(ComponentRegistry& registry) {
    registry.add<TweenAnimation>("TweenAnimation");
    registry.add<TweenPath>("TweenPath");
}

}  // namespace engine::tween
