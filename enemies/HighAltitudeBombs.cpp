/*
 * Drops a bomb at a set speed and picks its ending from what its trigger meets. Ground leads
 * straight through setOff to removal, while water starts waterBlast, which spreads the same steps
 * over time and may add damage. Both endings share setOff, which plays the explosion, frees it
 * from the bomb and hides the body.
 */
#include "enemies/HighAltitudeBombs.h"

#include "enemies/EnemyHits.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace {

constexpr float kWaterBlastDelay = 0.5f;   // seconds from touching the water to the blast
constexpr float kWaterBlastLength = 1.5f;  // seconds from the blast to the damage
constexpr float kGroundBlastScale = 0.5f;

}  // namespace

void HighAltitudeBombs::reflect(engine::Reflector& r) {
    r.field("explosion", explosion);
    r.field("fallSpeed", fallSpeed);
    r.field("willGiveDamage", willGiveDamage);
}

void HighAltitudeBombs::onStart() {
    rb = get<engine::Rigidbody>();
    if (!rb) {
        engine::log::warning("WARNING: the bomb " + object().path() +
                             " has no Rigidbody, so it does not fall");
        return;
    }
    rb->setVelocity({0.0f, -fallSpeed, 0.0f});
}

void HighAltitudeBombs::onTriggerEnter(engine::Collider& other) {
    if (other.object().name() == "Water") startSequence(waterBlast());
    if (!other.object().compareTag("ground")) return;
    if (explosion) {
        engine::Transform& blast = explosion->transform();
        // Must come before setOff plays the blast: a local scale of 2 becomes 1 here, while a
        // water blast keeps its full size.
        blast.setLocalScale(blast.localScale() * kGroundBlastScale);
    }
    setOff();
    engine::destroy(object());
}

engine::Sequence HighAltitudeBombs::waterBlast() {
    co_await engine::wait(kWaterBlastDelay);
    setOff();
    co_await engine::wait(kWaterBlastLength);
    // Back under the bomb, so that the blast goes with it.
    if (explosion) explosion->transform().setParent(&transform(), true);
    // Reached 0.5 + 1.5 = 2 seconds after the water was touched.
    if (willGiveDamage) HurtPlayer();
    engine::destroy(object());
}

void HighAltitudeBombs::setOff() {
    if (explosion) {
        explosion->play();
        explosion->transform().setParent(nullptr, true);
    } else {
        engine::log::warning("WARNING: the bomb " + object().path() + " has no explosion to show");
    }
    // Looked up after the explosion has left, so child 0 is the first of the remaining children.
    if (engine::Transform* body = transform().child(0)) body->object().setActive(false);
}
