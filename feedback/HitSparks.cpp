/*
 * Plays hit sparks from one reused particle system: ReportMetalHit passes a point to the published
 * instance, whose Burst moves the system there before it emits.
 */
#include "feedback/HitSparks.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"

void HitSparks::reflect(engine::Reflector& r) {
    r.field("sparks", sparks);
    r.field("count", count);
}

void HitSparks::onCreate() {
    instance = this;
    if (!sparks) sparks = get<engine::ParticleSystem>();
    if (!sparks)
        engine::log::warning("WARNING: HitSparks on " + object().path() +
                             " has no particle system; add one (world space, no emission) to it");
}

void HitSparks::onDestroy() {
    // Another HitSparks created later may have taken over instance, so only its current holder
    // clears it.
    if (instance == this) instance = nullptr;
}

void HitSparks::Burst(const glm::vec3& at) {
    if (!sparks || count <= 0) return;
    sparks->transform().setPosition(at);
    sparks->emit(count);
}

void ReportMetalHit(const glm::vec3& at) {
    if (HitSparks::instance != nullptr) HitSparks::instance->Burst(at);
}
