/*
 * Moves a thrower's bullet toward a fixed point and deals its damage there. SetTarget must come
 * first, since it supplies the point, the speed and the object to hurt; onUpdate then glides until
 * the bullet is close enough and calls arrive, which ends it.
 */
#include "weapons/BulletMovement.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "health/BaseHealthManager.h"
#include "health/HealthManager.h"
#include "weapons/GunInPlay.h"

void BulletMovement::reflect(engine::Reflector& r) {
    r.field("targetPosition", targetPosition);
    r.field("speed", speed);
    r.field("Stopdamaging", Stopdamaging);
}

void BulletMovement::SetTarget(const glm::vec3& position, engine::SceneObject* target, float glideSpeed) {
    targetPosition = position;
    targetgGO = target;
    speed = glideSpeed;
}

void BulletMovement::onUpdate() {
    // Destruction is deferred, so this keeps an arrived bullet from arriving and hurting twice.
    if (object().isDestroyPending()) return;
    // At speed 5 and a 0.02 s frame k is 0.1, so 100 units left become 90. The upper clamp keeps a
    // long frame from overshooting the point.
    const float k = std::clamp(speed * engine::time::deltaTime(), 0.0f, 1.0f);
    const glm::vec3 at = transform().position();
    transform().setPosition(at + (targetPosition - at) * k);
    if (glm::distance(transform().position(), targetPosition) < kArrivalDistance) arrive();
}

void BulletMovement::arrive() {
    if (!Stopdamaging) {
        if (targetgGO) {
            // The sequence is started on the base, not on the bullet, which is destroyed at the
            // end of this method.
            if (auto* base = targetgGO->getInParents<BaseHealthManager>())
                base->startSequence(base->UpdateDamage());
        }
        if (!gun_in_play::levelHasEnded()) {
            if (auto* health = engine::findFirst<HealthManager>()) {
                health->UpdatePlayerHealth();
            } else {
                engine::log::error("A bullet arrived but the scene has no HealthManager to hurt the player");
            }
        }
    }
    engine::destroy(object());
}
