#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/Camera.h"

struct LevelInfo;

// On the root of every gun template: places the gun in the level and publishes its camera
// anchors, operator and camera to the level keeper.
class GunReferances : public engine::Component {
public:
    // The gun's id; compared with the level's gun band.
    int32_t gunId = 0;
    // Camera anchors for the normal and the scoped view.
    engine::Ref<engine::Transform> cameraStartPos;
    engine::Ref<engine::Transform> cameraZoomPos;
    // The gun's operator; carries the weapon of machine guns and rocket launchers.
    engine::Ref<engine::SceneObject> soldier;
    engine::Ref<engine::Camera> gunCamera;
    // Stands at the level's sniper position when the level has one.
    bool isGun = false;

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<GunReferances> m);

    // Puts the gun in its setup position of the current level and publishes its references.
    void SetupGunData();

    // Where a gun stands in a level: the sniper position for an isGun gun when the level has
    // one, otherwise the ordinary position (none when the level has neither).
    static engine::Transform* ChooseSetupPos(const LevelInfo& level, bool isGun);
};
