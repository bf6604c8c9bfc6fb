/*
 * Leaves a falling wreck at an aircraft's pose and moves it with its own arithmetic. LeaveWreck
 * creates it from a template, adds the aircraft's speed and hands it the model and flames. onStart
 * adds a random burst and tumble, and onUpdate carries the fall on until the wreck is deep enough
 * or too old. The speed and the burst are both added to velocity, so neither overwrites the other.
 */
#include "enemies/FallingWreck.h"

#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/media/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace {

constexpr float kSmallestTumbleShare = 0.4f;  // of the authored tumble, on each axis
constexpr float kBurstLift = 0.6f;            // upward bias of a burst direction

// The layer is set object by object, so the recursion has to reach the whole subtree.
void putOnIgnoreRaycastLayer(engine::Transform& root) {
    root.object().setLayer(engine::physics::kIgnoreRaycastLayer);
    for (engine::Transform* child : root.children()) putOnIgnoreRaycastLayer(*child);
}

}  // namespace

void FallingWreck::reflect(engine::Reflector& r) {
    r.field("velocity", velocity);
    r.field("burstSpeed", burstSpeed);
    r.field("gravity", gravity);
    r.field("tumble", tumble);
    r.field("detachOnStart", detachOnStart);
    r.field("seaLevel", seaLevel);
    r.field("sinkDepth", sinkDepth);
    r.field("maxLifetime", maxLifetime);
    r.field("splash", splash);
}

void FallingWreck::onStart() {
    // A wreck only shows: it draws from the generator for looks, so it never changes the play.
    namespace looks = engine::random::looks;
    if (burstSpeed > 0.0f) {
        // Read before the detaching below, while the parent is still there. Under a parent scaled
        // to 2, a burstSpeed of 5 becomes 10.
        const float size = transform().parent() != nullptr ? transform().parent()->lossyScale().x : 1.0f;
        glm::vec3 direction{looks::range(-1.0f, 1.0f), looks::range(-1.0f, 1.0f) + kBurstLift,
                            looks::range(-1.0f, 1.0f)};
        // A vector of almost no length cannot be normalised, so the burst then goes straight up.
        if (glm::length(direction) < 1e-3f) direction = {0.0f, 1.0f, 0.0f};
        velocity += glm::normalize(direction) * burstSpeed * size;
    }
    for (int axis = 0; axis < 3; ++axis) {
        const float sign = looks::value() < 0.5f ? -1.0f : 1.0f;
        // An authored 100 degrees per second becomes 40 to 100 in either direction, so an axis
        // meant to turn visibly does; an authored 0 stays 0.
        tumble[axis] *= sign * looks::range(kSmallestTumbleShare, 1.0f);
    }
    if (detachOnStart) transform().setParent(nullptr, true);
    putOnIgnoreRaycastLayer(transform());
}

void FallingWreck::onUpdate() {
    const float dt = engine::time::deltaTime();
    age_ += dt;
    // Velocity changes before the position does: from rest, with gravity 10 and a frame of 0.1 s,
    // the wreck falls 0.1 units in its first frame.
    velocity.y -= gravity * dt;
    // The turn of a frame depends only on its length, which rarely changes between frames.
    if (dt != spinFrame_) {
        spinFrame_ = dt;
        // Tumble is in degrees per second: 90 over a frame of 0.02 s turns 1.8 degrees. Multiplied
        // on the right of the rotation, it turns the wreck about its own axes.
        spin_ = glm::quat(glm::radians(tumble * dt));
    }
    engine::Transform& t = transform();
    float height = 0.0f;
    if (t.parent() == nullptr) {
        // A detached wreck's local pose is its world pose: no matrix to build in between.
        const glm::vec3 at = t.localPosition() + velocity * dt;
        t.setPositionAndRotation(at, t.localRotation() * spin_);
        height = at.y;
    } else {
        t.setPosition(t.position() + velocity * dt);
        t.setLocalRotation(t.localRotation() * spin_);
        height = t.position().y;
    }
    if (!splashed_ && height <= seaLevel) hitWater();
    // With seaLevel 0 and sinkDepth 5 the splash comes at 0 and the removal below -5. The age
    // limit ends a wreck that never gets that deep.
    if (height < seaLevel - sinkDepth || age_ >= maxLifetime) sink();
}

void FallingWreck::sink() {
    // The smoke it trailed stays in the air and fades instead of vanishing with it.
    const std::vector<engine::Transform*> children = transform().children();
    // Walks a copy of the child list, because detaching a trail changes the original.
    for (engine::Transform* child : children) {
        auto* trail = child->object().get<engine::ParticleSystem>();
        if (trail == nullptr || trail->main.simulationSpace != engine::ParticleSimulationSpace::World)
            continue;
        // Has to happen before the wreck is destroyed, which would take its children along.
        child->setParent(nullptr, true);
        trail->main.stopAction = engine::ParticleStopAction::Destroy;
        trail->stop();
    }
    engine::destroy(object());
}

void FallingWreck::hitWater() {
    // Set before the test for a splash, so a wreck without one does not come back here every
    // frame.
    splashed_ = true;
    if (!splash) return;
    engine::Transform& spray = splash->transform();
    spray.setParent(nullptr, true);
    // Uses seaLevel for the height, since the wreck may already be below the surface in this
    // frame.
    spray.setPosition({transform().position().x, seaLevel, transform().position().z});
    // Up out of the water: the spray's cone points along its +Z.
    spray.setRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    splash->play();
}

void FallingWreck::adopt(engine::SceneObject& model, float charring) {
    model.transform().setParent(&transform(), true);
    for (engine::MeshRenderer* mesh : model.getAllInChildren<engine::MeshRenderer>(true)) {
        // Only the colour channels are scaled and alpha stays: with a charring of 0.35, a channel
        // of 0.8 becomes 0.28.
        mesh->color.r *= charring;
        mesh->color.g *= charring;
        mesh->color.b *= charring;
    }
    for (engine::Collider* collider : model.getAllInChildren<engine::Collider>(true))
        engine::destroy(*collider);
    // The adopted model gets the layer here, so it does not matter whether onStart has already
    // run.
    putOnIgnoreRaycastLayer(model.transform());
}

// Every check comes before the model is moved, so a nullptr result leaves the aircraft whole. On
// success the aircraft has lost its "Model" child to the wreck, and fire, when given, has lost its
// children.
engine::SceneObject* LeaveWreck(engine::SceneObject& aircraft, const engine::TemplateRef& wreck,
                                float forwardSpeed, engine::SceneObject* fire) {
    if (!wreck) return nullptr;
    engine::Transform* model = aircraft.transform().find("Model");
    if (model == nullptr) return nullptr;
    const engine::Template* source = wreck.get();
    if (source == nullptr) {
        engine::log::warning("WARNING: " + aircraft.path() + ": the wreck template " + wreck.name +
                             " is missing, so the aircraft leaves no wreck");
        return nullptr;
    }
    engine::Transform& pose = aircraft.transform();
    engine::SceneObject* made = engine::instantiate(*source, pose.position(), pose.rotation());
    if (made == nullptr) return nullptr;
    auto* falling = made->get<FallingWreck>();
    if (falling == nullptr) {
        engine::log::warning("WARNING: the wreck template " + wreck.name +
                             " has no FallingWreck on its root; it is removed");
        engine::destroy(*made);
        return nullptr;
    }
    constexpr float kCharring = 0.35f;
    falling->velocity += pose.forward() * forwardSpeed;
    falling->adopt(model->object(), kCharring);
    if (fire != nullptr) {
        // A copy: each move takes the effect out of the list.
        const std::vector<engine::Transform*> flames = fire->transform().children();
        for (engine::Transform* flame : flames) flame->setParent(&falling->transform(), true);
    }
    return made;
}
