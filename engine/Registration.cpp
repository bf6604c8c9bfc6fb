#include "engine/Registration.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Registration.h"
#include "engine/tween/Registration.h"
#if __has_include("engine/ui/Registration.h")
#include "engine/ui/Registration.h"
#define SEAGUARD_HAS_UI 1
#endif
#if __has_include("engine/media/Registration.h")
#include "engine/media/Registration.h"
#define SEAGUARD_HAS_MEDIA 1
#endif

namespace engine {

void registerEngineComponents(ComponentRegistry& registry) {
    registry.add<Transform>("Transform");
    physics::registerComponents(registry);
    tween::registerComponents(registry);
#ifdef SEAGUARD_HAS_UI
    ui::registerComponents(registry);
#endif
#ifdef SEAGUARD_HAS_MEDIA
    media::registerComponents(registry);
#endif
}

}  // namespace engine
