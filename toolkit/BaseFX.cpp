/*
 * Turns an authored template into something that can be shown repeatedly. Initialize swaps the
 * template for a copy under the holder and adjusts that copy's particle settings to the creation
 * mode, and Play then depends on those settings. The two cached modes move and trigger that one
 * copy, while the two instantiating modes use it as a switched-off master whose duplicates start
 * by being activated. Initialize must succeed before Play, which otherwise logs an error and
 * returns nullptr.
 */
#include "toolkit/BaseFX.h"

#include <array>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "toolkit/ParticlePoolRelease.h"

using engine::ParticleStopAction;

// The array is static because the returned span only views it. Its numbers must match the
// CreationMode values.
std::span<const engine::EnumName> enumNames(CreationMode) {
    static constexpr std::array<engine::EnumName, 4> names = {
        {{"INSTANTIATE", 0}, {"INSTANTIATE_POOLED", 1}, {"CACHE_AND_PLAY", 2}, {"CACHE_AND_EMIT", 3}}};
    return names;
}

void BaseFX::reflect(engine::Reflector& r) {
    r.field("prefab", prefab);
    r.field("creationMode", creationMode);
    r.field("poolSize", poolSize);
}

void BaseFX::Initialize(engine::Transform& holder) {
    if (!prefab) {
        engine::log::error("WARNING: An FXManager effect was not initialized due to having no prefab set");
        return;
    }
    engine::SceneObject* copy = engine::instantiate(*prefab, &holder);
    if (copy == nullptr) return;
    // From here on prefab means the prepared copy, no longer the authored template, so the changes
    // below leave the template alone.
    prefab = copy;
    rootParticles = copy->get<engine::ParticleSystem>();
    cachedParticles.clear();
    // The root and every system whose own object is switched on, in hierarchy order.
    for (engine::ParticleSystem* system : copy->getAllInChildren<engine::ParticleSystem>(true)) {
        // The root counts even when its own object is switched off; a child that is switched off
        // is left out and keeps its authored settings.
        if (&system->object() == copy || system->object().activeSelf()) cachedParticles.emplace_back(system);
    }
    copy->setActive(false);

    const bool cached =
        creationMode == CreationMode::CACHE_AND_PLAY || creationMode == CreationMode::CACHE_AND_EMIT;
    if (cached) {
        // Playback must come only from Play, so awake start and looping are turned off before the
        // copy is reactivated below. World space leaves particles already in flight where they are
        // when the shared copy moves to the next position.
        for (auto& system : cachedParticles) {
            system->main.playOnAwake = false;
            system->main.looping = false;
            system->main.stopAction = ParticleStopAction::None;
            system->main.simulationSpace = engine::ParticleSimulationSpace::World;
        }
        cachedParticleEmissionAmounts.clear();
        // Kept index for index with cachedParticles, since Play pairs the two lists by position. A
        // system with no bursts gets 0, and bursts after the first are not counted.
        for (auto& system : cachedParticles) {
            const auto& bursts = system->emission.bursts;
            cachedParticleEmissionAmounts.push_back(bursts.empty() ? 0 : bursts.front().count);
        }
        copy->setActive(true);
    } else if (rootParticles) {
        // The root keeps its own stop action, so that a template already made for pooling
        // (callback) stays so.
        for (auto& system : cachedParticles) {
            system->main.playOnAwake = false;
            if (system != rootParticles) system->main.stopAction = ParticleStopAction::None;
        }
        // Instantiated copies get no play call, so activating them has to start the root.
        rootParticles->main.playOnAwake = true;
        ParticleStopAction& stop = rootParticles->main.stopAction;
        // A pooled template whose root has None first becomes Destroy here, then Callback below,
        // where it also gains a ParticlePoolRelease if it has none. With INSTANTIATE it stays at
        // Destroy, so the finished copy removes itself.
        if (stop == ParticleStopAction::None || stop == ParticleStopAction::Disable)
            stop = ParticleStopAction::Destroy;
        if (creationMode == CreationMode::INSTANTIATE_POOLED && stop != ParticleStopAction::Callback) {
            engine::log::warning("WARNING: The effect " + copy->name() +
                                 "'s particles did not have a stop callback and would not have worked with "
                                 "ObjectPool - fixed at runtime");
            stop = ParticleStopAction::Callback;
            if (!copy->get<ParticlePoolRelease>()) copy->add<ParticlePoolRelease>();
        }
    }
    if (creationMode == CreationMode::INSTANTIATE_POOLED) {
        engine::Ref<engine::SceneObject> original = copy;
        // The factory holds its own reference to the master and yields nullptr once that object is
        // gone, which playPooled has to handle.
        pool_ = std::make_shared<ObjectPool<engine::Ref<engine::SceneObject>>>(
            [original]() -> engine::Ref<engine::SceneObject> {
                return original ? engine::instantiate(*original) : nullptr;
            },
            poolSize);
    }
    isInitialized = true;
}

engine::SceneObject* BaseFX::Play(const glm::vec3& position) {
    if (!isInitialized) {
        engine::log::error("The effect " + (prefab ? prefab->name() : std::string("(NULL)")) +
                           " was not initialized! Remember to call Initialize() on your custom FX");
        return nullptr;
    }
    switch (creationMode) {
        case CreationMode::CACHE_AND_EMIT:
            prefab->transform().setPosition(position);
            for (size_t i = 0; i < cachedParticles.size(); ++i) {
                if (cachedParticles[i]) cachedParticles[i]->emit(cachedParticleEmissionAmounts[i]);
            }
            return nullptr;
        case CreationMode::CACHE_AND_PLAY:
            prefab->transform().setPosition(position);
            if (rootParticles) rootParticles->play(true);
            return nullptr;
        case CreationMode::INSTANTIATE: {
            engine::SceneObject* copy = engine::instantiate(*prefab, nullptr);
            if (copy == nullptr) return nullptr;
            // The master is inactive, so the duplicate is placed first and starts its particles at
            // the right spot.
            copy->transform().setPosition(position);
            copy->setActive(true);
            return copy;
        }
        case CreationMode::INSTANTIATE_POOLED: return playPooled(position);
    }
    return nullptr;
}

engine::SceneObject* BaseFX::playPooled(const glm::vec3& position) {
    engine::Ref<engine::SceneObject> copy;
    // Copies destroyed since they were pooled (a scene change) are dropped.
    while (!copy && pool_) {
        copy = pool_->Get();
        // With nothing left in the pool, an empty result means the factory failed too, so looping
        // again would never end.
        if (!copy && pool_->countInactive() == 0) break;
    }
    if (!copy) return nullptr;
    if (auto* marker = copy->get<ParticlePoolRelease>()) {
        // A weak pointer keeps the copy from prolonging the pool's life; if the pool is gone when
        // the particles stop, the release does nothing.
        std::weak_ptr<ObjectPool<engine::Ref<engine::SceneObject>>> pool = pool_;
        marker->release = [pool](engine::SceneObject& done) {
            if (auto live = pool.lock()) live->Release(engine::Ref<engine::SceneObject>(&done));
        };
    }
    copy->transform().setPosition(position);
    // Switching off and on again forces a fresh activation, which restarts the root through
    // playOnAwake even if the copy was still active.
    copy->setActive(false);
    copy->setActive(true);
    return copy.get();
}
