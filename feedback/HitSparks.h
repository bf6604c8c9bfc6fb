#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"
#include "engine/media/ParticleSystem.h"

// Sparks where the player's shot strikes an enemy's metal. One particle system in the scene
// (world space, emitting only on demand) is moved to each hit and bursts there, so a hit makes
// no object. Published as instance; the particles setting thins the bursts as it thins every
// effect.
class HitSparks : public engine::Component {
public:
    inline static HitSparks* instance = nullptr;

    // The burst; this object's own system when unset.
    engine::Ref<engine::ParticleSystem> sparks;
    int count = 14;

    void reflect(engine::Reflector& r) override;
    void onCreate() override;
    void onDestroy() override;

    // A burst of sparks at a world point.
    void Burst(const glm::vec3& at);

private:
    inline static engine::StaticReset reset_{[] { instance = nullptr; }};
};

// The player's shot struck metal at a world point: sparks, when the scene has them.
void ReportMetalHit(const glm::vec3& at);
