#include "enemies/DroneLook.h"

#include "engine/core/SceneObject.h"
#include "flow/LevelManager.h"

void DroneLook::onUpdate() {
    // Before the gun is placed there is nothing to face yet.
    if (LevelManager::Instance == nullptr || !LevelManager::Instance->soldier) return;
    transform().lookAt(LevelManager::Instance->soldier->transform().position());
}
