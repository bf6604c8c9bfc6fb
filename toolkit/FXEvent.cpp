/*
 * Passes each scene hook straight to the static effects function of the same name and keeps no
 * state.
 */
#include "toolkit/FXEvent.h"

#include "toolkit/BaseFXManager.h"

void FXEvent::MakeHitParticle(const glm::vec3& position) { BaseFXManager::MakeHitParticle(position); }
void FXEvent::MakeCollectStartEffect(const glm::vec3& position) {
    BaseFXManager::MakeCollectStartEffect(position);
}
void FXEvent::MakeCollectEndEffect(const glm::vec3& position) {
    BaseFXManager::MakeCollectEndEffect(position);
}
