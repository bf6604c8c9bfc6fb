/*
 * Switches the stopped effect off, then hands it to release when one is set.
 */
#include "toolkit/ParticlePoolRelease.h"

#include "engine/core/SceneObject.h"

void ParticlePoolRelease::onParticlesStopped() {
    object().setActive(false);
    if (release) release(object());
}
