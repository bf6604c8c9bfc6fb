/*
 * Fills the caller's registry with the media component types, adding the visual ones directly and
 * passing the same registry on for AudioSource and Animator.
 */
#include "engine/media/Registration.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/media/Camera.h"
#include "engine/media/Light.h"
#include "engine/media/LightFlash.h"
#include "engine/media/LineRenderer.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/SoundAndAnimation.h"

namespace engine::media {

void registerComponents(ComponentRegistry& registry) {
    // Scene data refers to a type by this string, so renaming a C++ class must leave its string
    // unchanged.
    registry.add<Camera>("Camera");
    registry.add<Light>("Light");
    registry.add<LightFlash>("LightFlash");
    registry.add<MeshFilter>("MeshFilter");
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<LineRenderer>("LineRenderer");
    registry.add<ParticleSystem>("ParticleSystem");
    registerSoundAndAnimation(registry);
}

}  // namespace engine::media
