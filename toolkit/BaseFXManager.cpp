/*
 * Routes class-level effect calls to the slots of the one manager in the scene. Creation prepares
 * the slots under the manager's object, and later calls look the manager up and do nothing beyond
 * an error line when it is absent. Simple effects go through play, which ignores the returned
 * copy, whereas floating text and tracers go through playForCopy and then write their text, colour
 * or line points into that copy. Currency transfers are handed straight to the flight code.
 */
#include "toolkit/BaseFXManager.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/media/LineRenderer.h"
#include "engine/ui/Text.h"
#include "toolkit/CurrencyFlight.h"

void BaseFXManager::reflect(engine::Reflector& r) {
    r.field("hitParticle", hitParticle);
    r.field("collectStartEffect", collectStartEffect);
    r.field("collectEndEffect", collectEndEffect);
    r.field("floatingText", floatingText);
    r.field("weaponTracer", weaponTracer);
    r.field("meleeHitParticle", meleeHitParticle);
    r.field("bloodHitParticle", bloodHitParticle);
}

void BaseFXManager::onCreate() {
    SafeInstancedComponent::onCreate();
    // A slot without a template logs an error and stays uninitialized, but the remaining slots are
    // still prepared. A new slot must be added to this list as well as to reflect, or its Play
    // will refuse to run.
    for (PositionEffect* slot : {&hitParticle, &collectStartEffect, &collectEndEffect, &floatingText,
                                 &weaponTracer, &meleeHitParticle, &bloodHitParticle}) {
        slot->Initialize(transform());
    }
}

BaseFXManager* BaseFXManager::found() {
    BaseFXManager* manager = instance();
    if (manager == nullptr) engine::log::error("No BaseFXManager in the scene; add one to play effects");
    return manager;
}

// The slot is passed as a pointer to member, so callers can name it before a manager is known to
// exist; it is resolved only once one is found.
void BaseFXManager::play(PositionEffect BaseFXManager::*slot, const glm::vec3& pos) {
    if (BaseFXManager* manager = found()) (manager->*slot).Play(pos);
}

void BaseFXManager::MakeHitParticle(const glm::vec3& pos) { play(&BaseFXManager::hitParticle, pos); }
void BaseFXManager::MakeCollectStartEffect(const glm::vec3& pos) {
    play(&BaseFXManager::collectStartEffect, pos);
}
void BaseFXManager::MakeCollectEndEffect(const glm::vec3& pos) {
    play(&BaseFXManager::collectEndEffect, pos);
}
void BaseFXManager::MakeMeleeHitParticle(const glm::vec3& pos) {
    play(&BaseFXManager::meleeHitParticle, pos);
}
void BaseFXManager::MakeBloodHitParticle(const glm::vec3& pos) {
    play(&BaseFXManager::bloodHitParticle, pos);
}

engine::SceneObject* BaseFXManager::playForCopy(PositionEffect& slot, const char* slotName,
                                                const glm::vec3& pos) {
    // The cached modes share one copy and their Play returns nullptr, leaving nothing to
    // configure. Checking first means a wrongly set slot shows nothing, rather than an effect with
    // its authored text or line.
    if (slot.creationMode == CreationMode::CACHE_AND_PLAY ||
        slot.creationMode == CreationMode::CACHE_AND_EMIT) {
        engine::log::warning(std::string("WARNING: the FXManager's ") + slotName +
                             " needs its own copy per play; set its creationMode to INSTANTIATE");
        return nullptr;
    }
    return slot.Play(pos);
}

void BaseFXManager::MakeFloatingText(const glm::vec3& pos, const std::string& text,
                                     const engine::Color& color) {
    BaseFXManager* manager = found();
    if (manager == nullptr) return;
    engine::SceneObject* copy = playForCopy(manager->floatingText, "floatingText", pos);
    if (copy == nullptr) return;
    // Text and colour are both written on every play, because a pooled copy may still carry those
    // of its previous use. Without a label the effect still shows, just unchanged.
    if (auto* label = copy->getInChildren<engine::Text>(true)) {
        label->text = text;
        label->color = color;
    }
}

void BaseFXManager::MakeFloatingText(const glm::vec3& pos, CurrencyReference currency, double amount) {
    const Currency* definition = currency.data();
    // An unknown currency has no definition to take a colour from, so its text is white.
    const engine::Color color = definition ? definition->textColor : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    MakeFloatingText(pos, currency.Format(amount), color);
}

void BaseFXManager::MakeWeaponTracer(const glm::vec3& pos, const glm::vec3& direction,
                                     const engine::Color& color) {
    BaseFXManager* manager = found();
    if (manager == nullptr) return;
    engine::SceneObject* copy = playForCopy(manager->weaponTracer, "weaponTracer", pos);
    if (copy == nullptr) return;
    auto* line = copy->getInChildren<engine::LineRenderer>(true);
    if (line == nullptr) return;
    const float length = glm::length(direction);
    // Dividing by a length near zero would give unusable coordinates, so such a direction becomes
    // zero and both ends fall on pos. Otherwise only the heading matters: from (1, 2, 3) with
    // direction (0, 0, 5), the unit vector is (0, 0, 1) and the line ends at (1, 2, 103).
    const glm::vec3 unit = length > 0.00001f ? direction / length : glm::vec3(0.0f);
    line->startColor = color;
    line->endColor = color;
    // The points below are world positions; read as local ones they would be offset again by the
    // copy, which Play has already moved to pos.
    line->useWorldSpace = true;
    line->setPositions({pos, pos + unit * 100.0f});
}

void BaseFXManager::MakeCurrencyTransfer(CurrencyReference currency, double amount,
                                         engine::Transform& fromPos, engine::Transform& toPos,
                                         bool playHaptics, Callback callback, Callback perItemCallback,
                                         PerItemCallbackTiming perItemCallbackTiming, bool render) {
    // No slot is involved, so the manager is not looked up here. The currency and both callbacks
    // are moved on and must not be used after this call.
    startCurrencyFlight(std::move(currency), amount, fromPos, toPos, playHaptics, std::move(callback),
                        std::move(perItemCallback), perItemCallbackTiming, render);
}
