/*
 * Turns template names into live objects in the running scene. A lookup that fails is logged, and
 * what depends on it is skipped. Objects that belong to a level are created under transforms of
 * LevelManager's currentLevel, so LevelManager::Instance must be set before the level or a gun is
 * loaded; the effects store needs no level. A gun goes through more steps after its creation:
 * upgrades first, then its reference data, then the aim limits and speed.
 */
#include "flow/PrefabLoader.h"

#include <string>

#include "economy/GunUpgrades.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "flow/GunReferances.h"
#include "flow/LevelManager.h"
#include "flow/SwipeRotate.h"
#include "flow/SwipeValuesContainer.h"

namespace {

// An unset object gives a null parent instead of a dereference of an empty reference.
engine::Transform* transformOf(const engine::Ref<engine::SceneObject>& object) {
    return object ? &object->transform() : nullptr;
}

}  // namespace

void PrefabLoader::reflect(engine::Reflector& r) {
    r.templateNames("gunSetup", gunSetup);
    r.templateName("gunsEffecStoreName", gunsEffecStoreName);
}

void PrefabLoader::methods(engine::Methods<PrefabLoader> m) {
    m.add("LoadTheGunsEffectStore", &PrefabLoader::LoadTheGunsEffectStore);
    m.add("LoadResourcesData", &PrefabLoader::LoadResourcesData);
    m.add("loadResourcesGun", &PrefabLoader::loadResourcesGun);
}

void PrefabLoader::onCreate() { instance = this; }

void PrefabLoader::onDestroy() {
    // The equality test matters when another loader has published itself in the meantime: this
    // one's end must not clear the other's pointer.
    if (instance == this) instance = nullptr;
}

void PrefabLoader::LoadTheGunsEffectStore() {
    const engine::Template* store = loadOrReport(gunsEffecStoreName);
    if (store == nullptr) return;
    engine::instantiate(*store);
}

void PrefabLoader::LoadResourcesData() {
    if (LevelManager::Instance == nullptr) {
        engine::log::error("PrefabLoader found no LevelManager to read the level's templates from");
        return;
    }
    LevelInfo& level = LevelManager::Instance->currentLevel;
    // Loaded without a report because the planes decide first: if they are missing, the method
    // ends with their error alone and creates nothing. A missing base on its own is logged below,
    // and the planes are still created.
    const engine::Template* bases = engine::resources::loadTemplate(level.PlayerBasePrefabsName);
    const engine::Template* planes = loadOrReport(level.planesPrefabName);
    if (planes == nullptr) return;
    if (bases == nullptr) {
        engine::log::error("Prefab not found in Resources folder: " + level.PlayerBasePrefabsName);
    } else {
        engine::instantiate(*bases, level.levelData.get());
    }
    engine::instantiate(*planes, transformOf(level.planesParent));
    // The round's extra waves fly beside the level's own, each sending its own count.
    level.wavesInPlay.clear();
    // A wave whose template is not found is left out and the others go on. Only a wave with a
    // created root enters wavesInPlay, so each entry added here pairs a root with that wave's own
    // target count.
    for (const ExtraWave& wave : level.wavesThisRound) {
        const engine::Template* extra = loadOrReport(wave.prefab);
        if (extra == nullptr) continue;
        engine::SceneObject* root = engine::instantiate(*extra, transformOf(level.planesParent));
        if (root != nullptr) level.wavesInPlay.push_back({root, wave.targets});
    }
}

void PrefabLoader::loadResourcesGun(int i) {
    // Valid indexes run from 0 to size - 1: with 4 names, both -1 and 4 fall back to gun 0. An
    // empty list has no gun 0 to fall back to, so it ends here.
    if (i < 0 || static_cast<size_t>(i) >= gunSetup.size()) {
        if (gunSetup.empty()) {
            engine::log::error(
                "PrefabLoader.gunSetup names no gun templates; no gun is loaded. "
                "List the gun templates there by gun id");
            return;
        }
        // A damaged save or a gun id from a later version: the player still gets a gun. The saved
        // choice is left as it is, so nothing the player chose is overwritten.
        engine::log::warning("WARNING: no gun template at index " + std::to_string(i) +
                             " of PrefabLoader.gunSetup (" + std::to_string(gunSetup.size()) +
                             " names); playing gun 0 instead");
        i = 0;
    }
    const engine::Template* gunTemplate = loadOrReport(gunSetup[static_cast<size_t>(i)]);
    if (gunTemplate == nullptr) return;
    if (LevelManager::Instance == nullptr) {
        engine::log::error("PrefabLoader found no LevelManager to place gun " +
                           gunSetup[static_cast<size_t>(i)] + " in");
        return;
    }
    LevelManager& levelManager = *LevelManager::Instance;
    engine::SceneObject* gun = engine::instantiate(*gunTemplate, levelManager.currentLevel.levelData.get());
    if (gun == nullptr) return;
    // By now i is the corrected index, so the upgrades are chosen for the gun that was created and
    // not for the rejected index.
    ApplyGunUpgrades(*gun, i, levelManager.currentLevel);

    GunReferances* references = gun->get<GunReferances>();
    if (references == nullptr) {
        engine::log::error("Gun template " + gunSetup[static_cast<size_t>(i)] +
                           " has no GunReferances on its root; it is not placed");
        return;
    }
    references->SetupGunData();

    engine::Transform* place = GunReferances::ChooseSetupPos(levelManager.currentLevel, references->isGun);
    // A missing position and a position without a container both end as null limits, and the gun
    // then keeps its own.
    swipeValuesContainer* limits = place != nullptr ? place->object().get<swipeValuesContainer>() : nullptr;
    SwipeRotate* aimer = gun->get<SwipeRotate>();
    if (aimer == nullptr) {
        engine::log::warning("WARNING: gun " + gun->name() +
                             " has no SwipeRotate on its root; it cannot be aimed");
        return;
    }
    if (limits == nullptr) {
        engine::log::warning(
            "WARNING: the gun setup position of the current level has no swipeValuesContainer; "
            "gun " +
            gun->name() + " keeps its own aim limits");
    } else {
        aimer->minRotationX = limits->minRotationX;
        aimer->maxRotationX = limits->maxRotationX;
        aimer->minRotationY = limits->minRotationY;
        aimer->maxRotationY = limits->maxRotationY;
    }
    // Applies with either set of limits, so the level manager's speed replaces the template's own.
    aimer->rotationSpeed = levelManager.MobileControllSpeed;
}

const engine::Template* PrefabLoader::loadOrReport(const std::string& name) {
    const engine::Template* found = engine::resources::loadTemplate(name);
    if (found == nullptr) engine::log::error("Prefab not found in Resources folder: " + name);
    return found;
}
