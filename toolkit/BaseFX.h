#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/media/ParticleSystem.h"
#include "toolkit/ObjectPool.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// How an effect slot plays: a fresh copy per play (removing itself when its particles stop), a
// copy from the slot's pool (given back when its particles stop), or one prepared copy moved
// and replayed, restarted whole or emitting each system's first burst.
enum class CreationMode { INSTANTIATE = 0, INSTANTIATE_POOLED = 1, CACHE_AND_PLAY = 2, CACHE_AND_EMIT = 3 };
std::span<const engine::EnumName> enumNames(CreationMode);

// One effect slot of the effects manager, set up in the scene: a template and how it plays.
// Initialize prepares a copy under the manager's object once; Play shows it at a position.
class BaseFX {
public:
    virtual ~BaseFX() = default;
    void reflect(engine::Reflector& r);

    // Prepares the slot's copy as a child of holder; reports a slot without a template.
    virtual void Initialize(engine::Transform& holder);
    // Shows the effect at position; the new copy for the two instantiating modes, else nullptr.
    virtual engine::SceneObject* Play(const glm::vec3& position);

    engine::Ref<engine::SceneObject> prefab;
    CreationMode creationMode = CreationMode::INSTANTIATE;
    int32_t poolSize = 32;  // copies made ahead for a pooled slot
    bool isInitialized = false;
    engine::Ref<engine::ParticleSystem> rootParticles;
    std::vector<engine::Ref<engine::ParticleSystem>> cachedParticles;
    std::vector<int32_t> cachedParticleEmissionAmounts;

private:
    engine::SceneObject* playPooled(const glm::vec3& position);
    std::shared_ptr<ObjectPool<engine::Ref<engine::SceneObject>>> pool_;
};

// The slot type of the manager's seven effects.
class PositionEffect : public BaseFX {};
