#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/effects/DamageInfo.h"
#include "engine/effects/ParticleGroup.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"

namespace engine {
class Collider;
}
namespace engine::effects {
class Damageable;
}

// A gun shown in the store that the player can test-fire on the spot, next to the gun's GunID.
// Every frame it reads the pointer, unless the press began on the interface: with AutomaticFire it fires
// AutomaticFireRate shots per second while the pointer is held on a "StoreGun" collider, and ends the fire
// when the pointer lifts; without it every press fires one shot at once. Each shot lights the muzzle, plays
// the muzzle effects, the sound and the haptics of its kind, tells the store the player has fired (the
// pointing hand goes for good) and damages what the camera looks at. The field of view follows aiming
// smoothly. The derived guns change what a shot does.
class Weapon : public engine::Component {
public:
    std::vector<engine::Ref<engine::effects::ParticleGroupEmitter>> shotEmitters;
    engine::Ref<engine::effects::ParticleGroupPlayer> afterFireSmoke;
    float bulletSize = 1.0f;
    engine::effects::DamageType damageType = engine::effects::DamageType::Bullet;
    engine::Ref<engine::Camera> playerCamera;
    int32_t ShotMask = -1;  // layer bits; -1 is every layer
    float Damage = 10.0f;
    float DefaultFov = 60.0f;
    float AimFov = 35.0f;
    bool AutomaticFire = false;
    float AutomaticFireRate = 10.0f;  // shots per second
    // Degrees a shot may stray from the camera's line, up or down and left or right (a held
    // machine gun climbs and wanders, a rifle hardly at all); 0 shoots dead along the line.
    float SpreadAngle = 0.0f;
    engine::Ref<engine::Animator> handsAnimator;
    engine::Ref<engine::AudioSource> shootSound;
    bool isGun = false;
    bool isShortGun = false;
    bool isMissile = false;
    bool isMachineGun = false;
    engine::Ref<engine::SceneObject> gunLight;
    bool isShooted = false;
    bool isFreezed = false;
    // The secondary pointer button (the right mouse button) is held.
    bool isAiming = false;

    void reflect(engine::Reflector& r) override;

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    virtual void OnEnableHook() {}
    virtual void OnDisableHook() {}
    virtual void OnUpdate() {}
    // Firing stops: the muzzle light goes off and the smoke rises.
    virtual void EndFire();
    // One shot.
    virtual void Shot();

    // Seconds between automatic shots.
    float fireInterval() const;
    float CurrentFov() const { return currentFov; }
    float BulletSize() const { return bulletSize; }
    void BulletSize(float value) { bulletSize = value; }
    engine::effects::DamageType DamageType() const { return damageType; }
    void DamageType(engine::effects::DamageType value) { damageType = value; }
    void Freeze(bool value) { isFreezed = value; }

    // The store hears that the player fired; the smoke stops and every muzzle effect emits.
    void PlayFX();
    // The shot's sound, then the haptics of each kind flag.
    void playSFX();

protected:
    // Tells analytics that the player tried this gun.
    void reportShot();
    // The hands play "Shot" from its start.
    void playShotAnimation();
    // What a shot ray along direction from the camera strikes, if it can take damage.
    struct Strike {
        engine::effects::Damageable* target = nullptr;
        engine::effects::DamageInfo record;
    };
    std::optional<Strike> castShot(const glm::vec3& direction) const;
    // aim's forward turned by a random angle in [-degrees, degrees] about its up axis, then by
    // another about its right axis.
    static glm::vec3 scatter(const engine::Transform& aim, float degrees);
    // The camera shots start from: playerCamera, else the main camera.
    engine::Camera* shotCamera() const;
    void setGunLight(bool on);
    int32_t gunId() const;
    // The colliders of the player's own body, which the player's rockets and grenades fly through.
    static std::vector<engine::Ref<engine::Collider>> collidersOf(
        const engine::Ref<engine::SceneObject>& root);
    // Creates a rocket or grenade that flies through the given colliders; nullptr (logged) when
    // the template cannot be made.
    engine::SceneObject* launch(const engine::TemplateRef& prefab, const glm::vec3& position,
                                const glm::quat& rotation,
                                const std::vector<engine::Ref<engine::Collider>>& ignored) const;

    float currentFov = 60.0f;
    double lastFireTime = 0.0;

private:
    void readPointer();
    bool pointerOnStoreGun() const;
    void smoothFov();
};
