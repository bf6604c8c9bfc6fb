#pragma once

#include <vector>

#include "economy/VehicleSelection.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/StaticReset.h"
#include "engine/ui/Image.h"

class LevelManager;

// The gameplay scene's keeper of shared scene references and of the level-outcome flags. It
// loads the selected gun at the first frame, drops destroyed objects from the level's enemy
// and base lists every frame, and restarts the game.
class GameManager : public engine::Component {
public:
    // The scene's manager, published at its creation step.
    inline static GameManager* instance = nullptr;

    // The player's bullet.
    engine::TemplateRef playerGunBullet;
    // The scope and fire controls.
    engine::Ref<engine::SceneObject> zoomSystem;
    // The scene's level keeper.
    engine::Ref<LevelManager> levelManager;
    // Where the player's bullets start; set at the start of play.
    engine::Ref<engine::Transform> playerGunBulletInstantiatePos;
    // Level outcome; projectiles and enemies stop dealing damage once either is set.
    bool isLevelFailed = false;
    bool isLevelCompleted = false;
    // Aim icons and the one in use.
    engine::Ref<engine::SceneObject> SniperIcon;
    engine::Ref<engine::SceneObject> MachineGunIcon;
    engine::Ref<engine::Image> AimIcon;
    // Rocket-launcher parts.
    engine::Ref<engine::SceneObject> playerMissileRocket;
    engine::Ref<engine::SceneObject> playerMissileRocketHands;
    // Shown when a gun is unlocked.
    engine::Ref<engine::SceneObject> gunStoreContainer;
    // The weapon's aim image.
    engine::Ref<engine::Image> aimSprite;
    // The gun store's logic; its scene object is the store.
    engine::Ref<VehicleSelection> vehicleSelection;
    // Carrier of the enemy blast sounds.
    engine::Ref<engine::SceneObject> BlastSound;

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<GameManager> m);

    // Publishes instance.
    void onCreate() override;
    // Loads the saved gun into the level.
    void onStart() override;
    // Keeps only live objects in the level's enemy and base lists.
    void onUpdate() override;
    void onDestroy() override;

    // Restarts the whole game through the boot scene.
    void RestartButton();

private:
    inline static engine::StaticReset reset_{[] { instance = nullptr; }};
};
