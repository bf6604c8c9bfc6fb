/*
 * Launches the object once at start and turns its first contact into damage, a blast and its own
 * removal. onStart() sets the velocity a single time, so a later change of speed has no effect on
 * a projectile in flight. The exploded_ flag makes contacts after the first do nothing.
 */
#include "engine/effects/ExplodingProjectile.h"

#include <glm/geometric.hpp>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/effects/Damageable.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"

namespace engine::effects {

void ExplodingProjectile::reflect(Reflector& r) {
    r.field("speed", speed);
    r.field("damage", damage);
    r.field("explosion", explosion);
    r.field("explosionSeconds", explosionSeconds);
}

void ExplodingProjectile::onStart() {
    Rigidbody* body = object().get<Rigidbody>();
    if (!body) {
        log::warning("ExplodingProjectile on " + object().name() +
                     " has no Rigidbody and cannot fly; add a Rigidbody and a collider to it.");
        return;
    }
    body->setVelocity(transform().forward() * speed);
}

void ExplodingProjectile::onContact(const Contact& contact) {
    // Two touches in one step would otherwise explode twice.
    if (exploded_) return;
    exploded_ = true;

    if (SceneObject* other = contact.object.get()) {
        if (Damageable* target = other->getInParents<Damageable>()) {
            DamageInfo record;
            record.amount = damage;
            record.hitPoint = contact.point;
            record.normal = contact.normal;
            record.direction = transform().forward();
            record.damageType = DamageType::Explosion;
            target->takeDamage(record);
        }
    }
    if (explosion) {
        // A set reference may still resolve to no template; the projectile then goes without a
        // blast.
        if (const Template* source = explosion.get()) {
            if (SceneObject* blast = instantiate(*source, contact.point, transform().rotation()))
                destroy(*blast, explosionSeconds);
        }
    }
    // Comes last because the steps above read this object's transform, and runs even when nothing
    // damageable was struck.
    destroy(object());
}

}  // namespace engine::effects
