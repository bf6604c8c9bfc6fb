/*
 * Forwards each call to the particle systems found on the object and below it. The search is
 * repeated on every call, so systems added or removed in between are picked up.
 */
#include "engine/effects/ParticleGroup.h"

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/media/ParticleSystem.h"

namespace engine::effects {

void ParticleGroupEmitter::reflect(Reflector& r) { r.field("count", count); }

void ParticleGroupEmitter::emit() {
    for (ParticleSystem* system : object().getAllInChildren<ParticleSystem>()) system->emit(count);
}

void ParticleGroupPlayer::play() {
    for (ParticleSystem* system : object().getAllInChildren<ParticleSystem>()) system->play(false);
}

void ParticleGroupPlayer::stop() {
    for (ParticleSystem* system : object().getAllInChildren<ParticleSystem>()) system->stop(false, false);
}

// One playing system is enough; a group without systems is not playing.
bool ParticleGroupPlayer::isPlaying() const {
    for (const ParticleSystem* system : object().getAllInChildren<ParticleSystem>())
        if (system->isPlaying()) return true;
    return false;
}

}  // namespace engine::effects
