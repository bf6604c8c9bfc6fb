/*
 * Mirrors switched-on colliders as bodies in a CollisionWorld and carries the results back to
 * transforms and component callbacks. A rigid body is simulated through one driver collider on its
 * own object; its other colliders become kinematic bodies of the same group, so they follow along
 * without touching each other. Linking only updates the bookkeeping in state_, and the next sync
 * compares that with what the body was last told and sends the differences. Velocities live in the
 * driver's body while there is one and in the Rigidbody otherwise.
 */
#include "engine/physics/PhysicsScene.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics {

namespace {

// The first switched-on rigid body on the object or above it, leaving out one that is going.
Rigidbody* findRigidbody(const SceneObject& object, const Rigidbody* leaving) {
    // The walk starts at the object itself, so the nearest rigid body wins over one further up.
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        for (Rigidbody* rb : t->object().getAll<Rigidbody>()) {
            if (rb != leaving && rb->enabled()) return rb;
        }
    }
    return nullptr;
}

// No rigid body gives a static body. With mass 5 and default flags the driver gets {5, false,
// true} and its followers {5, true, false}.
std::optional<detail::RigidDesc> desiredRigid(const detail::ColliderState& state) {
    const Rigidbody* rb = state.rigidbody.get();
    if (!rb) return std::nullopt;
    if (state.drivesRigidbody) return detail::RigidDesc{rb->mass, rb->isKinematic, rb->useGravity};
    // Colliders carried along by a body elsewhere follow their transforms.
    return detail::RigidDesc{rb->mass, true, false};
}

bool isInPhysics(const Ref<Collider>& collider) { return collider && collider->isActiveAndEnabled(); }

// The objects told about a touch of this collider: its own and its rigid body's.
std::vector<SceneObject*> listeners(Collider& collider) {
    std::vector<SceneObject*> objects{&collider.object()};
    // The rigid body's object is added only when it differs, or its components would hear of one
    // touch twice.
    if (Rigidbody* rb = collider.attachedRigidbody(); rb && &rb->object() != &collider.object())
        objects.push_back(&rb->object());
    return objects;
}

// Calls the hook on every component of the collider's listeners while both colliders are
// still in the physics; a callback may remove either of them.
template <class Hook>
void notify(const Ref<Collider>& self, const Ref<Collider>& other, Hook&& hook) {
    if (!isInPhysics(self) || !isInPhysics(other)) return;
    for (SceneObject* object : listeners(*self)) {
        // A hook may add or destroy components, so the loop runs over a copied list of references,
        // not the object's own list.
        std::vector<Ref<Component>> components;
        for (const auto& c : object->components()) components.emplace_back(c.get());
        for (const Ref<Component>& c : components) {
            if (!isInPhysics(self) || !isInPhysics(other)) return;
            if (c && !c->isDestroyed()) hook(*c);
        }
    }
}

}  // namespace

void PhysicsScene::fixedStep(World&, float seconds) {
    // Sync comes first so the step sees the game's latest changes, and writeBack precedes deliver
    // so callbacks read poses from after the step. takeEntries moves the list out, so a callback
    // that destroys a body cannot shrink the list being walked.
    sync();
    bodies_.step(seconds);
    writeBack();
    deliver(bodies_.takeEntries());
}

std::optional<RaycastHit> PhysicsScene::raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                                                bool hitTriggers) {
    sync();
    const std::optional<detail::BodyHit> hit = bodies_.raycast(ray, maxDistance, layerMask, hitTriggers);
    if (!hit) return std::nullopt;
    // add stored the collider as the body's user data, and remove destroys the body, so a hit
    // leads back to a collider that is still listed.
    auto* collider = static_cast<Collider*>(hit->userData);
    RaycastHit result;
    result.collider = collider;
    result.object = &collider->object();
    result.point = hit->point;
    result.normal = hit->normal;
    result.distance = hit->distance;
    return result;
}

void PhysicsScene::add(Collider& collider) {
    detail::ColliderState& state = collider.state_;
    if (state.slot >= 0) return;
    const Transform& t = collider.transform();
    state.poseVersion = t.version();
    state.shape = collider.shape();
    state.isTrigger = collider.isTrigger;
    state.layer = collider.object().layer();
    // Must run before desiredRigid and groupOf, which both read the rigid body and driver flag it
    // sets.
    link(collider, nullptr);
    state.rigid = desiredRigid(state);
    state.group = groupOf(state);

    detail::BodyDesc desc;
    desc.shape = state.shape;
    desc.pose = {t.position(), t.rotation(), t.lossyScale()};
    desc.layer = state.layer;
    desc.isTrigger = state.isTrigger;
    desc.rigid = state.rigid;
    desc.group = state.group;
    desc.userData = &collider;
    state.body = bodies_.createBody(desc);
    // The size before the push is the index the collider is about to get: with three listed, the
    // new slot is 3.
    state.slot = static_cast<int>(colliders_.size());
    colliders_.push_back(&collider);

    // Motion set or saved while no collider carried the rigid body goes into the new body here.
    if (state.drivesRigidbody) {
        Rigidbody& rb = *state.rigidbody;
        bodies_.setLinearVelocity(state.body, rb.velocity_);
        bodies_.setAngularVelocity(state.body, rb.angularVelocity_);
    }
}

void PhysicsScene::remove(Collider& collider) {
    detail::ColliderState& state = collider.state_;
    if (state.slot < 0) return;
    Rigidbody* rb = state.rigidbody.get();
    const bool drove = state.drivesRigidbody && rb;
    // Read before destroyBody, so the motion outlives the body. Clearing driver_ lets another
    // collider claim the role in link.
    if (drove) {
        rb->velocity_ = bodies_.getLinearVelocity(state.body);
        rb->angularVelocity_ = bodies_.getAngularVelocity(state.body);
        rb->driver_ = nullptr;
    }
    bodies_.destroyBody(state.body);
    // The last collider fills the gap, so nothing else shifts: removing slot 1 of four moves slot
    // 3 to 1. Slots are therefore not stable across removals.
    Collider* last = colliders_.back();
    colliders_[static_cast<size_t>(state.slot)] = last;
    last->state_.slot = state.slot;
    colliders_.pop_back();
    // Reset only after the slot is patched: when the collider is itself the last one, the patch
    // writes its old slot back. The slot of -1 also makes relinkBelow pass it over.
    state = detail::ColliderState{};
    // Another collider of the object takes over the body.
    if (drove) relinkBelow(rb->object(), nullptr);
}

void PhysicsScene::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    // Ignored pairs are kept by body id and erased with either body, so both must exist now, and a
    // collider switched off and on again needs a new call.
    if (a.state_.slot < 0 || b.state_.slot < 0) {
        log::warning("ignoreCollision: collider of " + a.object().name() + " or " + b.object().name() +
                     " is switched off; switch both on before telling them to ignore each other.");
        return;
    }
    bodies_.setPairIgnored(a.state_.body, b.state_.body, ignore);
}

void PhysicsScene::attach(Rigidbody& rigidbody) { relinkBelow(rigidbody.object(), nullptr); }

void PhysicsScene::detach(Rigidbody& rigidbody) {
    // The velocities are saved while the driver's body is still simulated; the next sync may turn
    // it static, which zeroes them.
    if (Collider* driver = rigidbody.driver_.get(); driver && driver->state_.slot >= 0) {
        rigidbody.velocity_ = bodies_.getLinearVelocity(driver->state_.body);
        rigidbody.angularVelocity_ = bodies_.getAngularVelocity(driver->state_.body);
    }
    rigidbody.driver_ = nullptr;
    // Passing the leaving body makes its colliders look past it, to a rigid body higher up or to
    // none.
    relinkBelow(rigidbody.object(), &rigidbody);
}

void PhysicsScene::link(Collider& collider, const Rigidbody* leaving) {
    detail::ColliderState& state = collider.state_;
    Rigidbody* rb = findRigidbody(collider.object(), leaving);
    state.rigidbody = rb;
    state.drivesRigidbody = false;
    // Numbers start at 1 because group 0 means no group. A rigid body keeps its number once given,
    // so all its colliders share it.
    if (rb && rb->group_ == 0) rb->group_ = ++lastGroup_;
    // Only a collider on the rigid body's own object may drive it; those on children stay
    // followers.
    if (!rb || &rb->object() != &collider.object()) return;
    // The first to claim the role keeps it, and linking the present driver again confirms it.
    if (!rb->driver_ || rb->driver_.get() == &collider) {
        rb->driver_ = &collider;
        state.drivesRigidbody = true;
    }
}

uint32_t PhysicsScene::groupOf(const detail::ColliderState& state) const {
    const Rigidbody* rb = state.rigidbody.get();
    return rb ? rb->group_ : 0;
}

void PhysicsScene::relinkBelow(SceneObject& object, const Rigidbody* leaving) {
    // Breadth first: the object's own colliders come first, so that one of them drives.
    std::vector<const Transform*> pending{&object.transform()};
    // Walked by index because the list grows inside the loop, which could invalidate iterators.
    for (size_t i = 0; i < pending.size(); ++i) {
        for (Collider* c : pending[i]->object().getAll<Collider>()) {
            if (c->state_.slot >= 0) link(*c, leaving);
        }
        for (const Transform* child : pending[i]->children()) pending.push_back(child);
    }
}

void PhysicsScene::sync() {
    for (Collider* c : colliders_) syncCollider(*c);
}

// Compares each setting with the last one sent, since most setters take the body out of Bullet's
// world and put it back. Each stored copy is updated along with its call, or the same change would
// be sent again every sync.
void PhysicsScene::syncCollider(Collider& collider) {
    detail::ColliderState& state = collider.state_;
    const detail::ShapeDesc shape = collider.shape();
    if (!(shape == state.shape)) {
        state.shape = shape;
        bodies_.setShape(state.body, shape);
    }
    if (collider.isTrigger != state.isTrigger) {
        state.isTrigger = collider.isTrigger;
        bodies_.setTrigger(state.body, state.isTrigger);
    }
    if (collider.object().layer() != state.layer) {
        state.layer = collider.object().layer();
        bodies_.setLayer(state.body, state.layer);
    }
    if (const uint32_t group = groupOf(state); group != state.group) {
        state.group = group;
        bodies_.setGroup(state.body, group);
    }
    const std::optional<detail::RigidDesc> rigid = desiredRigid(state);
    if (rigid != state.rigid) {
        state.rigid = rigid;
        bodies_.setRigid(state.body, rigid);
    }
    // The version is read before the pose: reading the pose is what lets later moves count again.
    const Transform& t = collider.transform();
    if (t.version() == state.poseVersion) return;
    state.poseVersion = t.version();
    bodies_.setPose(state.body, {t.position(), t.rotation(), t.lossyScale()});
}

void PhysicsScene::writeBack() {
    for (Collider* c : colliders_) {
        detail::ColliderState& state = c->state_;
        // Only dynamic drivers are moved by the simulation; kinematic and static bodies take their
        // pose from the transform instead.
        if (!state.drivesRigidbody || !state.rigid || state.rigid->isKinematic) continue;
        const detail::BodyPose pose = bodies_.getPose(state.body);
        Transform& t = c->transform();
        if (pose.position != t.position() || pose.rotation != t.rotation())
            t.setPositionAndRotation(pose.position, pose.rotation);
        // Marks the pose as already known to the body; otherwise the next sync would take this
        // move for one made by the game and send it back.
        state.poseVersion = t.version();
    }
}

void PhysicsScene::deliver(const std::vector<detail::TouchEntry>& entries) {
    for (const detail::TouchEntry& entry : entries) {
        // A callback for an earlier entry may have removed a body. Ids are never reused, so a
        // stale one cannot match a newer body.
        if (!bodies_.hasBody(entry.a) || !bodies_.hasBody(entry.b)) continue;
        const Ref<Collider> a = static_cast<Collider*>(bodies_.getUserData(entry.a));
        const Ref<Collider> b = static_cast<Collider*>(bodies_.getUserData(entry.b));
        if (entry.kind == detail::TouchKind::Trigger) {
            notify(a, b, [&](Component& c) { c.onTriggerEnter(*b); });
            notify(b, a, [&](Component& c) { c.onTriggerEnter(*a); });
            continue;
        }
        Contact seenByA{a,
                        b,
                        b ? Ref<SceneObject>(&b->object()) : nullptr,
                        entry.point,
                        entry.normal,
                        entry.relativeVelocity};
        notify(a, b, [&](Component& c) { c.onContact(seenByA); });
        // The other side sees the same touch mirrored: if A hit a resting B at (3, 0, 0), A is
        // told (3, 0, 0) and B (-3, 0, 0). The point is shared.
        Contact seenByB{b,
                        a,
                        a ? Ref<SceneObject>(&a->object()) : nullptr,
                        entry.point,
                        -entry.normal,
                        -entry.relativeVelocity};
        notify(b, a, [&](Component& c) { c.onContact(seenByB); });
    }
}

// A null operation keeps the call quiet, for setters that can store the value instead. The empty
// id returned without a driver tests as false.
detail::BodyId PhysicsScene::drivenBody(const Rigidbody& rigidbody, const char* operation) {
    Collider* driver = rigidbody.driver_.get();
    if (!driver || driver->state_.slot < 0) {
        if (operation)
            log::warning(std::string("Rigidbody.") + operation + " on '" + rigidbody.object().path() +
                         "': the object has no collider that is on, so there is no body to move.");
        return {};
    }
    // Fields set this frame (say isKinematic turned off) take effect before the push.
    syncCollider(*driver);
    return driver->state_.body;
}

glm::vec3 PhysicsScene::getVelocity(const Rigidbody& rigidbody) const {
    const Collider* driver = rigidbody.driver_.get();
    // Without a live driver the stored value is the current one; with one, the stored copy may be
    // out of date.
    if (!driver || driver->state_.slot < 0) return rigidbody.velocity_;
    return bodies_.getLinearVelocity(driver->state_.body);
}

void PhysicsScene::setVelocity(Rigidbody& rigidbody, const glm::vec3& velocity) {
    const detail::BodyId body = drivenBody(rigidbody, nullptr);
    if (!body) {
        // Kept for the next collider that add makes the driver.
        rigidbody.velocity_ = velocity;
        return;
    }
    bodies_.setLinearVelocity(body, velocity);
}

glm::vec3 PhysicsScene::getAngularVelocity(const Rigidbody& rigidbody) const {
    const Collider* driver = rigidbody.driver_.get();
    if (!driver || driver->state_.slot < 0) return rigidbody.angularVelocity_;
    return bodies_.getAngularVelocity(driver->state_.body);
}

void PhysicsScene::setAngularVelocity(Rigidbody& rigidbody, const glm::vec3& velocity) {
    const detail::BodyId body = drivenBody(rigidbody, nullptr);
    if (!body) {
        rigidbody.angularVelocity_ = velocity;
        return;
    }
    bodies_.setAngularVelocity(body, velocity);
}

void PhysicsScene::addForce(Rigidbody& rigidbody, const glm::vec3& force, ForceMode mode) {
    const detail::BodyId body = drivenBody(rigidbody, "addForce");
    // Unlike a velocity, a push without a body is not stored; it is dropped after the warning.
    if (body) bodies_.addForce(body, force, mode);
}

}  // namespace engine::physics
