/*
 * Checks the saved level counter once at start; a missing entry reads as 0 and keeps the object
 * on.
 */
#include "flow/FirstMissionOnly.h"

#include "engine/core/Preferences.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "flow/LevelManager.h"

void FirstMissionOnly::onStart() {
    const std::string key =
        LevelManager::Instance != nullptr ? LevelManager::Instance->levelsId : "LevelNumber";
    if (world().preferences().getInt(key, 0) > 0) object().setActive(false);
}
