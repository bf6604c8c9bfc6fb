#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

class GameInitialization;

// The fire control, on the on-screen fire button, whose pointer events call MousDownCalled and
// MouseUpCalled. For the sniper rifle a hold raises the rifle and zooms through the scope and
// a release with the scope ready fires one aimed shot (an earlier release cancels). For the
// other guns a release launches a homing rocket or fires a burst of bullets. A hit is decided
// by what the crosshair detector holds at the moment of impact.
// Sniper scope: idle -> press -> raising (0.4 s) -> zooming (0.5 s) -> ready -> release ->
// firing (0.6 s) -> closing (0.5 s) -> idle; a release before ready cancels into closing, and a
// press while closing keeps the scope up.
// The button's image is the Image on this object or, when the button's face is a child, the
// first Image below it.
class ZoomSystem : public engine::Component {
public:
    // The scope overlay, shown while the scope is ready.
    engine::Ref<engine::SceneObject> SnipperUI;
    // The crosshair shown while not zoomed.
    engine::Ref<engine::SceneObject> inGamePointer;
    // The gun's operator (the level's soldier) and its local scale on x, taken before the first
    // frame (or at the first press when the gun is loaded later).
    engine::Ref<engine::SceneObject> Soldier;
    float soldierScale = 1.0f;
    // The first-run tutorial, when the scene has one.
    engine::Ref<GameInitialization> gameInitialization;
    // The fire button is held.
    bool isPointerDown = false;
    // A sniper press is in progress.
    bool isZoomPressed = false;
    // The scope has zoomed in: a release fires.
    bool isReadyToShootBullet = false;

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<ZoomSystem> m);

    // Takes the gun in play and the tutorial.
    void onStart() override;

    // The fire button went down.
    void MousDownCalled();
    // The fire button came up.
    void MouseUpCalled();
    // Only mark the button held / released.
    void PointerDowned();
    void PointerUpped();
    // Fires a release burst without the shot sound.
    void StartBrustAttacks();

    // Moves the camera into the scope, 0.4 s after a sniper press that is still held.
    void CallZoomInWithDelay();
    // Brings the camera out of the scope, unless the player has pressed again.
    void DisableTheScope();
    // Launches the homing rocket at the enemy under the crosshair.
    void LaunchRocket();
    // Shows the launcher's missile again.
    void ReactivateTheMissile();
    // One crosshair-fire shot (called by the detector).
    void ThrowBrust();

    // The release burst of brustToThrow bullets, then the hit under the crosshair.
    engine::Sequence PerformMultipleBrustAttacks();
    // One crosshair-fire shot: a bullet, then one hit off the enemy's counter.
    engine::Sequence BrustAttack();
    // The sniper shot with an enemy under the crosshair at the release.
    engine::Sequence ShootBullet(engine::Ref<engine::SceneObject> target);
    // The sniper shot with nothing under the crosshair at the release.
    engine::Sequence ShootBulletWithoutTarget();
    // Plays an enemy blast sound after val seconds.
    engine::Sequence DestroyThePlaneSounds(float val);

    // Seconds from a sniper press to the zoom-in.
    static constexpr float kZoomInDelay = 0.4f;
    // The field of view out of the scope, degrees.
    static constexpr float kNeutralFieldOfView = 60.0f;

private:
    bool takeSoldier();
    engine::Image* buttonImage();
    bool tutorialActive() const;
    void fadeMachineGunIcon(float alpha);
    static float scopeSpeed();
    void scopeReady();
    void scopeClosed();
    void sniperFire();
    void sniperCancel();
    engine::Sequence sniperShot(bool hadTarget);
};
