#include "flow/LevelManager.h"

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "flow/GameController.h"
#include "flow/PrefabLoader.h"

void LevelManager::reflect(engine::Reflector& r) {
    r.field("CurrentGun", CurrentGun);
    r.field("soldier", soldier);
    r.field("mainCamera", mainCamera);
    r.field("cameraNeutralPos", cameraNeutralPos);
    r.field("cameraZoomPos", cameraZoomPos);
    r.field("totalMilestone", totalMilestone);
    r.field("levels", levels);
    r.field("levelsId", levelsId);
    r.field("TestLevel", TestLevel);
    r.field("isMobileControll", isMobileControll);
    r.field("MobileControllSpeed", MobileControllSpeed);
}

void LevelManager::methods(engine::Methods<LevelManager> m) {
    m.add("ActiveLevel", &LevelManager::ActiveLevel);
    m.add("ActiveGivenLevel", &LevelManager::ActiveGivenLevel);
    m.add("OnLevelComplete", &LevelManager::OnLevelComplete);
}

void LevelManager::onCreate() {
    Instance = this;
    MilesStoneAchieved = world().preferences().getFloat(kUnlockProgressKey, 0.0f);
    if (PrefabLoader::instance != nullptr) {
        PrefabLoader::instance->LoadTheGunsEffectStore();
    } else {
        engine::log::error(
            "LevelManager found no PrefabLoader to create the gun-effects store; "
            "place a PrefabLoader in the gameplay scene");
    }
    if (TestLevel == -1) {
        ActiveLevel();
    } else {
        ActiveGivenLevel();
    }
    GameController::onLevelComplete.add(this, &LevelManager::OnLevelComplete);
}

void LevelManager::onStart() { engine::time::setTargetFrameRate(60); }

void LevelManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void LevelManager::ActiveLevel() { selectLevel(world().preferences().getInt(levelsId, 0)); }

void LevelManager::ActiveGivenLevel() {
    if (!selectLevel(TestLevel)) return;
    if (currentLevel.levelData) currentLevel.levelData->object().setActive(true);
    for (const auto& environment : currentLevel.levelEnviormentToActive) {
        if (environment) environment->setActive(true);
    }
}

void LevelManager::OnLevelComplete() {
    engine::Preferences& preferences = world().preferences();
    preferences.setInt(levelsId, engine::saturatingAdd(preferences.getInt(levelsId, 0), 1));
}

bool LevelManager::selectLevel(int number) {
    const int count = static_cast<int>(levels.size());
    if (count == 0) {
        engine::log::error("LevelManager has no level records; add at least one to its levels");
        return false;
    }
    if (number < 0) {
        engine::log::warning("WARNING: level " + std::to_string(number) +
                             " is below zero; playing the first level record instead");
        number = 0;
    }
    if (number > count - 1) number %= count;
    currentLevel = levels[static_cast<size_t>(number)];
    return true;
}
