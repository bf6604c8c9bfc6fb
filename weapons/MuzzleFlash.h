#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// The flash at a gun's muzzle that the player sees from behind the gun: its glow object is
// switched on at every shot and off again after a few hundredths of a second of game time; each
// part of the glow (a twin gun has one per barrel) turns a little about the barrel's axis at
// each shot so a burst flickers. It sits at the muzzle of
// every gun model; the shots of the gun in play light it.
class MuzzleFlash : public engine::Component {
public:
    // The glowing shapes, kept switched off between shots.
    engine::Ref<engine::SceneObject> glow;
    // Seconds of game time the glow stays on per shot.
    float seconds = 0.06f;

    void reflect(engine::Reflector& r) override;
    // Hides the glow until the first shot.
    void onCreate() override;
    // Hides the glow when its moment is over.
    void onUpdate() override;

    // One shot: the glow shows.
    void Flash();

private:
    float left_ = 0.0f;
    uint32_t shots_ = 0;
};
