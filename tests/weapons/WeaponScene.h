/*
 * Builds the shared scene for the weapon tests and keeps pointers to the parts they handle. SetUp
 * registers the component types, creates the managers, the gun and the fire button, and links them
 * by hand as a loaded level would. Fixtures derive from it, add a weapon or enemy planes where
 * needed, and move time on with advance. SetUp takes no step itself, so a test can still change
 * fields before the first frame.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "enemies/Registration.h"
#include "enemies/ShootingFromAeroplane.h"
#include "engine/Registration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/media/Animator.h"
#include "engine/media/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "feedback/Registration.h"
#include "flow/GameController.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/Registration.h"
#include "health/EnemyHealth.h"
#include "health/HealthManager.h"
#include "health/Registration.h"
#include "tests/support/TestWorld.h"
#include "weapons/RaycastDetection.h"
#include "weapons/Registration.h"
#include "weapons/ReloadGun.h"
#include "weapons/WeaponBase.h"
#include "weapons/ZoomSystem.h"

// The least gameplay scene the weapons need: the managers, a loaded gun (a rig at the origin
// looking along +Z with its camera anchors, camera and operator carrying a magazine), the fire
// button with its fire control, the crosshair detector, and helpers for enemies.
struct WeaponScene : ::testing::Test {
    void SetUp() override {
        // The registry is global, so each test registers the same types again. This comes first
        // because templates name their components by type in JSON.
        auto& registry = engine::ComponentRegistry::global();
        engine::registerEngineComponents(registry);
        registerFlowComponents(registry);
        registerHealthComponents(registry);
        registerEnemiesComponents(registry);
        registerFeedbackComponents(registry);
        registerWeaponsComponents(registry);

        tw.create("Controller").add<GameController>();
        game = &tw.create("Game").add<GameManager>();
        levels = &tw.create("Levels").add<LevelManager>();
        // Level values are filled in before the first step, so no component runs with them unset.
        levels->currentLevel.totalTargets = 10;
        levels->currentLevel.PlayerHealthValue = 100.0f;
        levels->currentLevel.ZoomFovValue = 20.0f;
        health = &tw.create("Health").add<HealthManager>();
        tw.world().resources().addTemplate("BulletPrefab", nlohmann::json::parse(R"({"name": "BulletPrefab",
                "components": [{"type": "PlaneTransformer", "planeMoverSpeed": 100}]})"));
        game->playerGunBullet.name = "BulletPrefab";

        engine::SceneObject& rig = tw.create("Gun");
        // Both anchors hang below the rig and turn with the gun. The camera starts under the
        // neutral one, and zooming moves it to the other.
        neutral = &tw.create("CamNeutral", &rig.transform()).transform();
        zoomPos = &tw.create("CamZoom", &rig.transform()).transform();
        zoomPos->setLocalPosition({0, 0.3f, 0.5f});
        engine::SceneObject& cameraObject = tw.create("Camera", neutral);
        cameraObject.setTag("MainCamera");
        camera = &cameraObject.add<engine::Camera>();
        soldier = &tw.create("Soldier", &rig.transform());
        magazine = &soldier->add<ReloadGun>();
        // Enough bullets that a few shots do not start a reload. A single shot shows as 99, which
        // tests use to tell a shot from a cancel.
        magazine->reloadAfter = 100;
        magazine->bulletsAvailable = 1000;
        magazine->GunYPos = 0.1f;
        magazine->GunXRot = 2.0f;

        levels->CurrentGun = &rig;
        levels->soldier = soldier;
        levels->mainCamera = camera;
        levels->cameraNeutralPos = neutral;
        levels->cameraZoomPos = zoomPos;
        // Sniper bullets start at the rig's origin, the same place as the neutral camera.
        game->playerGunBulletInstantiatePos = &rig.transform();

        button = &tw.create("FireButton");
        // A scale other than 1 lets tests tell the button's own size coming back from a plain
        // reset to 1.
        button->transform().setLocalScale(glm::vec3(0.87625f));
        buttonImage = &button->add<engine::Image>();
        scopeOverlay = &tw.create("ScopeOverlay");
        // The overlay starts hidden, as with no zoom under way; the pointer stays active.
        scopeOverlay->setActive(false);
        pointer = &tw.create("Pointer");
        zoom = &button->add<ZoomSystem>();
        zoom->SnipperUI = scopeOverlay;
        zoom->inGamePointer = pointer;
        // The game manager is given the button object that carries the fire control, not the
        // component.
        game->zoomSystem = button;
        detector = &tw.create("Detector").add<RaycastDetection>();
    }

    // Makes the operator a machine gun or rocket launcher with a muzzle at the rig's origin and
    // a gun animator below it.
    WeaponBase& giveWeapon(bool releaseBurst) {
        // Each call adds another WeaponBase, so a test that wants a different weapon must destroy
        // the old one first. Call it after SetUp, which creates soldier and magazine.
        auto& weapon = soldier->add<WeaponBase>();
        // Decides between a gun that fires in a burst on release and one that fires by itself at
        // the crosshair.
        weapon.AutoShootMachineGun = releaseBurst;
        weapon.bulletPrefab.name = "BulletPrefab";
        weapon.bulletInitialPos = &tw.create("Muzzle", &soldier->transform()).transform();
        engine::SceneObject& animated = tw.create("Animated", &soldier->transform());
        animated.add<engine::Animator>();
        weapon.gunAnimator = &animated;
        // Stays set on the magazine even if the weapon is later destroyed.
        magazine->isMachineGun = true;
        return weapon;
    }

    // A listed enemy plane straight ahead of the crosshair, or off to the side.
    engine::SceneObject& plane(const std::string& name, glm::vec3 position = {0, 0, 50}) {
        // The box, 6 units wide, gives the crosshair something to hit, and the list entry makes
        // the plane one of the level's enemies. At the default position it stands 50 units ahead
        // on the camera's axis.
        engine::SceneObject& object = tw.create(name);
        object.setTag("helicopter");
        object.transform().setPosition(position);
        object.add<engine::BoxCollider>().size = glm::vec3(6.0f);
        object.add<ShootingFromAeroplane>();
        levels->currentLevel.EnemyAeroplanesList.push_back(&object);
        return object;
    }

    // The object must still exist and carry ShootingFromAeroplane, as those made by plane() do;
    // the component is used without a null check.
    static bool isBeingDestroyed(engine::SceneObject& enemy) {
        return enemy.get<ShootingFromAeroplane>()->isBeingDestroyed();
    }

    // Seconds of game time, frame by frame.
    void advance(double seconds) { tw.advance(seconds); }

    // The world owns every object created in SetUp. The pointers below only refer into it, are
    // null until SetUp has run, and must not be used once their object is destroyed.
    engine::test::TestWorld tw;
    GameManager* game = nullptr;
    LevelManager* levels = nullptr;
    HealthManager* health = nullptr;
    engine::Transform* neutral = nullptr;
    engine::Transform* zoomPos = nullptr;
    engine::Camera* camera = nullptr;
    engine::SceneObject* soldier = nullptr;
    ReloadGun* magazine = nullptr;
    engine::SceneObject* button = nullptr;
    engine::Image* buttonImage = nullptr;
    engine::SceneObject* scopeOverlay = nullptr;
    engine::SceneObject* pointer = nullptr;
    ZoomSystem* zoom = nullptr;
    RaycastDetection* detector = nullptr;
};
