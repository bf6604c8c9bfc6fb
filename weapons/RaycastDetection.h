#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"

namespace engine {
class Collider;
}

// The crosshair detector: every frame it looks through the centre of the view (a ray, cast
// whenever an enemy could be met or a find could be cleared) and remembers the last enemy
// found there. Every shot decides its hit from this state at the
// moment of impact. For a machine gun without a release burst it also fires by itself, one
// shot started per frame while an enemy stays under the crosshair. One per scene.
class RaycastDetection : public engine::Component {
public:
    // The scene's detector, published at its creation step.
    inline static RaycastDetection* instance = nullptr;

    // The ray is cast only while set.
    bool CanDetect = true;
    // Length of the ray, scene units.
    float raycastDistance = 100.0f;
    // An enemy was found under the crosshair and not yet consumed.
    bool ObjectFound = false;
    // The last enemy found under the crosshair.
    engine::Ref<engine::SceneObject> lastObject;

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<RaycastDetection> m);

    // Publishes instance.
    void onCreate() override;
    // Looks under the crosshair and, for a crosshair-fire gun, fires.
    void onUpdate() override;
    void onDestroy() override;

    // One crosshair-fire trigger: a shot at the enemy under the crosshair, then the find is
    // consumed 0.3 s later.
    engine::Sequence CallFunctionWithDelay();

private:
    // Whether this frame's ray could change what was found; when it cannot, it is not cast.
    bool castCanChangeAnything();
    void lookUnderCrosshair();

    // The colliders looked through by castCanChangeAnything, kept so that a frame allocates nothing.
    std::vector<engine::Collider*> collidersSeen_;
    // The enemy's collider that last showed an enemy could be met.
    engine::Ref<engine::Collider> enemyCollider_;

    inline static engine::StaticReset reset_{[] { instance = nullptr; }};
};
