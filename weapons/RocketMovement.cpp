/*
 * Flies a missile at an enemy and explodes it at most once. SetTarget arms it and starts the slide
 * of kAimSlideSeconds, while onUpdate steers and moves it; whichever finishes first reports the
 * hit to the base and explodes the missile. Contact with a tagged object or the loss of the enemy
 * also ends the flight, without a hit on the base. DestroyParticles sets exploded_, which the
 * update and the end of the slide test before they act.
 */
#include "weapons/RocketMovement.h"

#include "engine/core/Clock.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/media/MeshRenderer.h"
#include "engine/physics/Contact.h"
#include "engine/tween/TransformTweens.h"
#include "health/BaseHealthManager.h"

namespace {

// Distances to the aim point, units: arrival, and the last stretch flown blind.
constexpr float kArrival = 0.1f;
constexpr float kLastStretch = 10.0f;

}  // namespace

void RocketMovement::reflect(engine::Reflector& r) {
    r.field("speed", speed);
    r.field("explosionParticle", explosionParticle);
    r.field("ParticlePrefab", ParticlePrefab);
    r.field("rocketMesh", rocketMesh);
}

engine::Transform* RocketMovement::aimPoint() const {
    if (!targetgGO) return nullptr;
    engine::Transform* first = targetgGO->transform().child(0);
    return first != nullptr ? first : &targetgGO->transform();
}

void RocketMovement::SetTarget(const glm::vec3& position, engine::SceneObject* target, float flightSpeed) {
    (void)position;
    // Stored before the null test, so a missile given no target blows up where it is at its next
    // update.
    targetgGO = target;
    speed = flightSpeed;
    if (target == nullptr) return;
    shouldLookAt = true;
    // The slide moves the enemy's child and can outlast the missile, so the callback holds a Ref
    // and tests it before use.
    engine::Ref<RocketMovement> self = this;
    engine::Transform* aim = target->transform().child(0);
    if (aim == nullptr) {
        engine::log::warning(
            "WARNING: enemy " + target->name() +
            " has no child to serve as a missile's aim point; the missile aims at its centre");
        startSequence(slideWithoutAimPoint());
        return;
    }
    aim->setLocalPosition(glm::vec3(engine::random::range(-35.0f, 35.0f),
                                    engine::random::range(-25.0f, 25.0f),
                                    engine::random::range(-15.0f, 0.0f)));
    engine::tween::moveLocal(*aim, glm::vec3(0.0f), kAimSlideSeconds).onComplete([self] {
        if (!self || self->exploded_) return;
        self->hitBase();
        self->hideMesh();
        self->DestroyParticles(self->object());
    });
}

engine::Sequence RocketMovement::slideWithoutAimPoint() {
    co_await engine::wait(kAimSlideSeconds);
    if (exploded_) co_return;
    hitBase();
    hideMesh();
    DestroyParticles(object());
}

// Reads the speed given by SetTarget: 5 becomes 10 for the last stretch. Arming after this point
// would leave the boost at twice the old value.
void RocketMovement::onStart() { boostedSpeed = 2.0f * speed; }

void RocketMovement::onUpdate() {
    if (exploded_) return;
    if (!targetgGO) {
        DestroyParticles(object());
        return;
    }
    engine::Transform* aim = aimPoint();
    if (shouldLookAt) transform().lookAt(aim->position());
    transform().translate(glm::vec3(0.0f, 0.0f, speed * engine::time::deltaTime()));
    const float distance = glm::distance(transform().position(), aim->position());
    // Tested before the last stretch, which also covers this range. A fast missile can step past
    // the point, since 10 units per second at 0.05 s a frame is 0.5 units; the end of the slide
    // then explodes it.
    if (distance < kArrival) {
        hitBase();
        hideMesh();
        DestroyParticles(object());
        return;
    }
    if (distance < kLastStretch) {
        shouldLookAt = false;
        speed = boostedSpeed;
        hideMesh();
    }
}

void RocketMovement::hitBase() {
    if (!targetgGO) return;
    if (auto* base = targetgGO->getInParents<BaseHealthManager>()) base->UpdateTheHealth();
}

void RocketMovement::hideMesh() {
    if (!rocketMesh) return;
    if (auto* mesh = rocketMesh->get<engine::MeshRenderer>()) mesh->setEnabled(false);
}

void RocketMovement::DestroyParticles(engine::SceneObject& g) {
    if (exploded_) return;
    exploded_ = true;
    hideMesh();
    // An unset explosion is skipped silently; one that is named but cannot be found logs an error.
    // The missile is removed either way.
    if (const engine::Template* blast = explosionParticle.get()) {
        engine::instantiate(*blast, g.transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    } else if (explosionParticle) {
        engine::log::error("Prefab not found in Resources folder: " + explosionParticle.name);
    }
    if (ParticlePrefab) ParticlePrefab->transform().setParent(nullptr, true);
    engine::destroy(object());
}

void RocketMovement::onContact(const engine::Contact& contact) {
    if (contact.object && contact.object->compareTag("Helicopter")) DestroyParticles(*contact.object);
}
