#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/media/ParticleSystem.h"

// Something thrown off by a kill that falls into the sea: the burnt-out body of a shot-down
// aircraft or a piece of debris from a blast. It flies on with its velocity under gravity,
// tumbling, and is removed once it has sunk below the surface (or after maxLifetime). It is pure
// show: it carries no collider and sits on the ignore-raycasts layer, so nothing aims at it,
// hits it or counts it.
class FallingWreck : public engine::Component {
public:
    // World units per second; the code that makes a wreck sets it.
    glm::vec3 velocity{0.0f};
    // Added once at the start in a random, mostly upward direction: a blast throwing pieces
    // out. Scaled by the parent's size, so a blast scaled down throws its pieces less far.
    float burstSpeed = 0.0f;
    // World units per second squared, downward.
    float gravity = 9.81f;
    // Degrees per second about the wreck's own axes; each axis gets a random share and sign.
    glm::vec3 tumble{0.0f};
    // Leaves its parent on the first frame, so that it outlives the effect it came with.
    bool detachOnStart = false;
    // The height of the sea's surface and how far below it the wreck is removed.
    float seaLevel = 0.0f;
    float sinkDepth = 6.0f;
    // Seconds after which it is removed wherever it is.
    float maxLifetime = 12.0f;
    // Played where the wreck meets the water, if set.
    engine::Ref<engine::ParticleSystem> splash;

    void reflect(engine::Reflector& r) override;
    void onStart() override;
    void onUpdate() override;

    // Takes an aircraft's model into the wreck: kept where it is in the world, darkened by
    // `charring` (0 black, 1 unchanged), moved to the ignore-raycasts layer and stripped of any
    // collider.
    void adopt(engine::SceneObject& model, float charring);

private:
    void hitWater();
    void sink();

    float age_ = 0.0f;
    bool splashed_ = false;
    // The tumble's turn over a frame of spinFrame_ seconds (none computed yet below zero).
    float spinFrame_ = -1.0f;
    glm::quat spin_{1.0f, 0.0f, 0.0f, 0.0f};
};

// Leaves a falling wreck where a destroyed aircraft is: the wreck template is made at the
// aircraft's pose and takes over its child "Model" and the flames and smoke under `fire`, so the
// aircraft object itself (its collider, tag and target count) goes on exactly as before, just
// unseen. The wreck glides on along the aircraft's nose at forwardSpeed. Nothing when the
// aircraft has no "Model" or no template is named; a warning when the named template is missing.
engine::SceneObject* LeaveWreck(engine::SceneObject& aircraft, const engine::TemplateRef& wreck,
                                float forwardSpeed, engine::SceneObject* fire);
