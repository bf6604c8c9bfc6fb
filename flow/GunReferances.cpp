/*
 * Stands a freshly loaded gun in the level being played and hands its camera anchors, operator and
 * camera to the level keeper. SetupGunData reads LevelManager::Instance and its currentLevel, so a
 * level must have been selected first, which LevelManager does in its creation step. Without a
 * level keeper nothing is changed.
 */
#include "flow/GunReferances.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "flow/LevelManager.h"

void GunReferances::reflect(engine::Reflector& r) {
    r.field("gunId", gunId);
    r.field("cameraStartPos", cameraStartPos);
    r.field("cameraZoomPos", cameraZoomPos);
    r.field("soldier", soldier);
    r.field("gunCamera", gunCamera);
    r.field("isGun", isGun);
}

void GunReferances::methods(engine::Methods<GunReferances> m) {
    m.add("SetupGunData", &GunReferances::SetupGunData);
}

void GunReferances::SetupGunData() {
    LevelManager* levelManager = LevelManager::Instance;
    if (levelManager == nullptr) {
        engine::log::error("Gun " + object().name() +
                           " found no LevelManager to stand in; "
                           "place a LevelManager in the gameplay scene");
        return;
    }
    levelManager->CurrentGun = &object();

    engine::Transform* place = ChooseSetupPos(levelManager->currentLevel, isGun);
    if (place == nullptr) {
        engine::log::error("The current level has no gunSetupPos for gun " + object().name() +
                           "; it stays where it was created");
    } else {
        // The gun becomes a sibling of the setup position first, so the local values copied next
        // are measured in the same parent space and give the same pose.
        transform().setParent(place->parent(), false);
        transform().setLocalPosition(place->localPosition());
        transform().setLocalRotation(place->localRotation());
        transform().setLocalScale(place->localScale());
    }

    // Published even when no position was found, so aiming still has this gun's camera.
    levelManager->cameraNeutralPos = cameraStartPos;
    levelManager->cameraZoomPos = cameraZoomPos;
    levelManager->soldier = soldier;
    levelManager->mainCamera = gunCamera;
    engine::log::debug("degubb2");
}

engine::Transform* GunReferances::ChooseSetupPos(const LevelInfo& level, bool isGun) {
    // An isGun gun falls back to the ordinary position when the level sets no sniper one.
    if (isGun && level.gunSetupPosSniper) return level.gunSetupPosSniper.get();
    return level.gunSetupPos.get();
}
