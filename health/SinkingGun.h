#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

// The gun going down with the base it stood on: it drops to the waterline over a few seconds,
// falling faster as it goes, and lists to one side. While the mission goes on it keeps
// aiming from the wreck (the turn of the aim is its own; only the height changes); when the
// mission is lost (aiming is off by then) it rolls and pitches over as it settles, so the view
// shows the loss.
// Added to the gun by LowerGunStandingOn; the gun's own pivot is the one moved.
class SinkingGun : public engine::Component {
public:
    // World height the gun's pivot settles at, just above the sea.
    float waterline = 1.1f;
    // Seconds of game time to settle.
    float seconds = 1.6f;
    // The list it ends with, degrees of roll and of pitch down: none while the player still
    // aims (the aim would straighten it), over on its side once the mission is lost.
    float rollDegrees = 0.0f;
    float pitchDegrees = 0.0f;

    void reflect(engine::Reflector& r) override;
    void onStart() override;
    void onLateUpdate() override;

    // Makes the list of a lost mission: the gun rolls and pitches over as it settles.
    void LoseTheGun();

private:
    float elapsed_ = 0.0f;
    float startHeight_ = 0.0f;
    // The list already applied, so that each frame adds only the change (the aim keeps its own).
    float rollApplied_ = 0.0f;
    float pitchApplied_ = 0.0f;
};

// The base `wreck` is going down: the gun in play, if it stands on that base, goes down with it.
// `missionLost` makes it roll over as well.
void LowerGunStandingOn(const engine::SceneObject& wreck, bool missionLost);
