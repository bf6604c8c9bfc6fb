/*
 * Stamps a light whenever it is enabled and finds the scene's main light by comparing those stamps
 * across the current world.
 */
#include "engine/media/Light.h"

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SwitchOnOrder.h"
#include "engine/core/World.h"

namespace engine {

void Light::reflect(Reflector& r) {
    r.field("color", color);
    r.field("intensity", intensity);
    r.field("ambientColor", ambientColor);
}

void Light::onEnable() { switchedOnAt_ = nextSwitchOnStamp(); }

Light* Light::primary() {
    Light* latest = nullptr;
    // The search runs afresh on each call, so no pointer to a destroyed light is kept.
    for (Light* light : World::current().findAll<Light>())
        if (light->enabled() && (latest == nullptr || light->switchedOnAt_ > latest->switchedOnAt_))
            latest = light;
    return latest;
}

glm::vec3 Light::direction() const { return transform().forward(); }

}  // namespace engine
