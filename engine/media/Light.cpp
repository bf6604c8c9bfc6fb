#include "engine/media/Light.h"

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

void Light::reflect(Reflector& r) {
    r.field("color", color);
    r.field("intensity", intensity);
    r.field("ambientColor", ambientColor);
}

Light* Light::primary() {
    for (Light* light : World::current().findAll<Light>()) {
        if (light->enabled()) return light;
    }
    return nullptr;
}

glm::vec3 Light::direction() const { return transform().forward(); }

}  // namespace engine
