/*
 * Adds the sound and animation component types to the caller's registry, each under its own class
 * name.
 */
#include "engine/media/SoundAndAnimation.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"

namespace engine::media {

void registerSoundAndAnimation(ComponentRegistry& registry) {
    registry.add<AudioSource>("AudioSource");
    registry.add<Animator>("Animator");
}

}  // namespace engine::media
