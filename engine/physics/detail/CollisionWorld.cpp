#include "engine/physics/detail/CollisionWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ShapeFactory.h"

namespace engine::physics::detail {

namespace {

constexpr btScalar kGravity = -9.81f;
// Metres; rays asked to go "forever" stop here, far beyond any level, so Bullet's floats stay sane.
constexpr float kMaxRayLength = 100000.0f;
// Metres; a new pair counts as touching once its closest points are this near. A pair already
// touching stays so while Bullet keeps its contact points, which gives a little hysteresis.
constexpr btScalar kTouchDistance = 0.001f;
// Matches the angular drag a game body has unless told otherwise.
constexpr btScalar kAngularDamping = 0.05f;

struct Body {
    BodyId id;
    void* userData = nullptr;
    ShapeDesc shape;
    BodyPose pose;
    int layer = 0;
    bool isTrigger = false;
    std::optional<RigidDesc> rigid;
    uint32_t group = 0;
    std::unique_ptr<btCollisionShape> collisionShape;
    std::unique_ptr<btRigidBody> rigidBody;
    // Metres per second as the last step began: how fast a body was going when it hit.
    glm::vec3 velocityBeforeStep{0.0f};
    // A kinematic body whose broadphase bounds were taken from its present pose and shape.
    bool boundsCurrent = false;
    // Centre of a moving kinematic body's bounds when they were last worked out: its last move
    // predicts the next ones.
    btVector3 boundsCentre{0.0f, 0.0f, 0.0f};
    bool boundsCentreKnown = false;

    bool isDynamic() const { return rigid && !rigid->isKinematic; }
};

Body* bodyOf(const btCollisionObject* object) {
    return object ? static_cast<Body*>(object->getUserPointer()) : nullptr;
}

// Which pairs the game reports: triggers need a rigid body on either side, solid pairs a
// dynamic one, and parts of one object never touch. Pairs outside these rules are never built.
bool shouldTouch(const Body& a, const Body& b) {
    if (a.group != 0 && a.group == b.group) return false;
    if (a.isTrigger || b.isTrigger) return a.rigid.has_value() || b.rigid.has_value();
    return a.isDynamic() || b.isDynamic();
}

uint64_t pairKey(BodyId a, BodyId b) {
    const uint32_t low = std::min(a.value, b.value);
    const uint32_t high = std::max(a.value, b.value);
    return (uint64_t{high} << 32) | low;
}

bool pairHas(uint64_t key, BodyId id) {
    return static_cast<uint32_t>(key) == id.value || static_cast<uint32_t>(key >> 32) == id.value;
}

bool isFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Pairs the game asked never to touch (a rocket and the launcher that fired it), by pairKey.
using IgnoredPairs = std::unordered_set<uint64_t>;

bool shouldTouch(const Body& a, const Body& b, const IgnoredPairs& ignored) {
    return shouldTouch(a, b) && !ignored.contains(pairKey(a.id, b.id));
}

// Kinds of body as broadphase filter bits: a pair is looked at only when each side's mask
// holds the other's kind. The masks say what shouldTouch says about kinds, so the broadphase
// turns away at a glance the pairs the game never wants (two planes, a plane and the sea),
// which are most of the pairs a crowd of aircraft makes.
enum KindBit : int {
    kStaticSolid = 1 << 0,
    kKinematicSolid = 1 << 1,
    kDynamicSolid = 1 << 2,
    kStaticTrigger = 1 << 3,
    kKinematicTrigger = 1 << 4,
    kDynamicTrigger = 1 << 5,
    kEveryKind = (1 << 6) - 1,
};

int kindBit(const Body& body) {
    const int base = body.isTrigger ? kStaticTrigger : kStaticSolid;
    if (!body.rigid) return base;
    return body.rigid->isKinematic ? base << 1 : base << 2;
}

// The kinds a body of this kind may touch: triggers need a rigid body on either side, solid
// pairs a dynamic one.
int kindMask(int kind) {
    switch (kind) {
        case kStaticSolid: return kDynamicSolid | kKinematicTrigger | kDynamicTrigger;
        case kKinematicSolid: return kDynamicSolid | kStaticTrigger | kKinematicTrigger | kDynamicTrigger;
        case kStaticTrigger: return kKinematicSolid | kDynamicSolid | kKinematicTrigger | kDynamicTrigger;
        default: return kEveryKind;
    }
}

class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const IgnoredPairs& ignored) : ignored_(ignored) {}

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0 ||
            (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0)
            return false;
        const Body* a = bodyOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
        const Body* b = bodyOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
        return a && b && shouldTouch(*a, *b, ignored_);
    }

private:
    const IgnoredPairs& ignored_;
};

class FilteredClosestRay final : public btCollisionWorld::ClosestRayResultCallback {
public:
    FilteredClosestRay(const btVector3& from, const btVector3& to, uint32_t layerMask, bool hitTriggers)
        : ClosestRayResultCallback(from, to), layerMask_(layerMask), hitTriggers_(hitTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Body* body = bodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!body) return false;
        if (body->isTrigger && !hitTriggers_) return false;
        return (layerMask_ & (1u << body->layer)) != 0;
    }

private:
    uint32_t layerMask_;
    bool hitTriggers_;
};

// Bullet's dynamics world, minus bounds work that cannot change anything. Only the game moves a
// kinematic body, so bounds refreshed since its last move are still right; Bullet is then only
// told that the body is still in use, which keeps it among the moving proxies as before.
// A moving kinematic body is filed in the broadphase under bounds stretched ahead along its
// last move, so that it is re-filed (a tree update and a search for new neighbours) once every
// few moves rather than at each one.
class SteppedWorld final : public btDiscreteDynamicsWorld {
public:
    SteppedWorld(btCollisionDispatcher& dispatcher, btDbvtBroadphase& broadphase,
                 btSequentialImpulseConstraintSolver& solver, btCollisionConfiguration& configuration)
        : btDiscreteDynamicsWorld(&dispatcher, &broadphase, &solver, &configuration),
          broadphase_(broadphase) {}

    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* object = m_collisionObjects[i];
            if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
            Body* body = bodyOf(object);
            if (body && body->boundsCurrent && object->isKinematicObject()) {
                keepInUse(*object);
                continue;
            }
            refreshBounds(object);
        }
    }

    // After a step only dynamic bodies have moved; their bounds must be right for ray casts.
    void updateDynamicAabbs() {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* object = m_collisionObjects[i];
            if (object->isActive() && !object->isStaticOrKinematicObject()) updateSingleAabb(object);
        }
    }

    void refreshBounds(btCollisionObject* object) {
        Body* body = bodyOf(object);
        if (body && object->isKinematicObject() && object->isActive() && object->getBroadphaseHandle() &&
            refreshMovingBounds(*object, *body))
            return;
        updateSingleAabb(object);
        if (body) body->boundsCurrent = object->isKinematicObject() && object->isActive();
    }

private:
    // Moves (in bounds updates) a body's filed bounds reach ahead of it.
    static constexpr btScalar kMovesAhead = 8.0f;
    // Metres; a longer step than this is a jump to a new place, not a move that goes on.
    static constexpr btScalar kLongestMove = 25.0f;

    // Files a moving kinematic body's bounds, stretched ahead, unless its filed bounds still
    // hold it; false leaves the body to Bullet's own update (bounds too large to be sane).
    bool refreshMovingBounds(btCollisionObject& object, Body& body) {
        btVector3 low;
        btVector3 high;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
        // The same allowance for contacts as Bullet's own update gives.
        const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                                  gContactBreakingThreshold);
        low -= threshold;
        high += threshold;
        if ((high - low).length2() >= btScalar(1e12)) return false;
        const btVector3 centre = (low + high) * btScalar(0.5);
        const btVector3 move =
            body.boundsCentreKnown ? centre - body.boundsCentre : btVector3(0.0f, 0.0f, 0.0f);
        body.boundsCentre = centre;
        body.boundsCentreKnown = true;
        body.boundsCurrent = true;
        auto* proxy = static_cast<btDbvtProxy*>(object.getBroadphaseHandle());
        if (proxy->leaf != nullptr && proxy->leaf->volume.Contain(btDbvtVolume::FromMM(low, high))) {
            keepInUse(object);
            return true;
        }
        if (move.length2() < kLongestMove * kLongestMove) {
            for (int axis = 0; axis < 3; ++axis) {
                const btScalar ahead = move[axis] * kMovesAhead;
                if (ahead > 0.0f)
                    high[axis] += ahead;
                else
                    low[axis] += ahead;
            }
        }
        broadphase_.setAabb(proxy, low, high, m_dispatcher1);
        return true;
    }

    // The same bounds again: only re-filed under the current stage, as a fresh update would be.
    void keepInUse(btCollisionObject& object) {
        auto* proxy = static_cast<btDbvtProxy*>(object.getBroadphaseHandle());
        if (proxy->stage == broadphase_.m_stageCurrent) return;
        broadphase_.setAabb(proxy, proxy->m_aabbMin, proxy->m_aabbMax, m_dispatcher1);
    }

    btDbvtBroadphase& broadphase_;
};

int sanitisedLayer(int layer) {
    if (layer >= 0 && layer <= 31) return layer;
    log::warning("Collider layer " + std::to_string(layer) + " is outside 0..31; using layer 0 instead.");
    return 0;
}

std::optional<RigidDesc> sanitisedRigid(const std::optional<RigidDesc>& rigid) {
    if (!rigid || rigid->isKinematic) return rigid;
    if (std::isfinite(rigid->mass) && rigid->mass > 0.0f) return rigid;
    log::warning("Rigid body mass " + std::to_string(rigid->mass) +
                 " is not a positive number; using 1 kg instead. Give the body a positive mass.");
    RigidDesc fixed = *rigid;
    fixed.mass = 1.0f;
    return fixed;
}

}  // namespace

struct CollisionWorld::State {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SteppedWorld world{dispatcher, broadphase, solver, configuration};
    IgnoredPairs ignoredPairs;
    PairFilter pairFilter{ignoredPairs};
    std::unordered_map<uint32_t, std::unique_ptr<Body>> bodies;
    uint32_t nextId = 1;
    // Pairs touching after the last step, sorted; and the ones found in this step. Sorted lists
    // that keep their memory, so a step allocates nothing for them.
    std::vector<uint64_t> touching;
    std::vector<uint64_t> touchingNow;
    std::vector<TouchEntry> entries;

    State() {
        world.setGravity(btVector3(0.0f, kGravity, 0.0f));
        world.getPairCache()->setOverlapFilterCallback(&pairFilter);
        // Static bodies sleep and only move when the game sets their pose, which refreshes their
        // bounds itself; sweeping thousands of them every step would be wasted work.
        world.setForceUpdateAllAabbs(false);
    }

    ~State() {
        // Bullet's world reads its objects while it shuts down, so they must leave it first.
        for (auto& [id, body] : bodies) world.removeRigidBody(body->rigidBody.get());
    }

    State(const State&) = delete;
    State& operator=(const State&) = delete;

    Body* find(BodyId id, const char* operation) const {
        const auto it = bodies.find(id.value);
        if (it != bodies.end()) return it->second.get();
        log::warning(std::string("Physics ") + operation + ": there is no body " + std::to_string(id.value) +
                     "; it was removed or never created.");
        return nullptr;
    }

    btTransform shapeTransform(const Body& body) const {
        const glm::vec3 centre = getScaledCentre(body.shape, body.pose.scale);
        return btTransform(toBullet(body.pose.rotation),
                           toBullet(body.pose.position + body.pose.rotation * centre));
    }

    void placeAtPose(Body& body) {
        const btTransform transform = shapeTransform(body);
        body.rigidBody->setWorldTransform(transform);
        body.rigidBody->setInterpolationWorldTransform(transform);
        body.boundsCurrent = false;
        if (body.rigidBody->isInWorld()) world.refreshBounds(body.rigidBody.get());
    }

    // Applies the body's kind (static, kinematic, dynamic, trigger) to Bullet. The body is
    // taken out and put back so that Bullet rebuilds its pairs under the new rules.
    void configure(Body& body) {
        btRigidBody& rb = *body.rigidBody;
        if (rb.isInWorld()) world.removeRigidBody(&rb);

        int flags = rb.getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (body.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (!body.rigid) flags |= btCollisionObject::CF_STATIC_OBJECT;
        if (body.rigid && body.rigid->isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rb.setCollisionFlags(flags);

        if (body.isDynamic()) {
            btVector3 inertia(0.0f, 0.0f, 0.0f);
            body.collisionShape->calculateLocalInertia(body.rigid->mass, inertia);
            rb.setMassProps(body.rigid->mass, inertia);
        } else {
            rb.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        }
        rb.updateInertiaTensor();
        if (!body.rigid) {
            body.velocityBeforeStep = glm::vec3(0.0f);
            rb.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
            rb.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        }

        const bool gravity = body.rigid && body.rigid->useGravity;
        rb.setFlags(gravity ? rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                            : rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(gravity ? world.getGravity() : btVector3(0.0f, 0.0f, 0.0f));

        // Moving bodies never sleep, so a resting body still notices a trigger sliding over it.
        rb.forceActivationState(body.rigid ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        const int kind = kindBit(body);
        world.addRigidBody(&rb, kind, kindMask(kind));
        // Bullet files a new body under bounds without the contact margin; the next pass fixes them.
        body.boundsCurrent = false;
    }

    void reshape(Body& body) {
        auto shape = createShape(body.shape, body.pose.scale);
        body.rigidBody->setCollisionShape(shape.get());
        placeAtPose(body);
        configure(body);
        // Freed only now: Bullet let go of the old shape when the body left the world.
        body.collisionShape = std::move(shape);
    }

    void collectEntries() {
        std::vector<uint64_t>& now = touchingNow;
        now.clear();
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
            if (manifold->getNumContacts() == 0) continue;
            const Body* a = bodyOf(manifold->getBody0());
            const Body* b = bodyOf(manifold->getBody1());
            if (!a || !b || !shouldTouch(*a, *b, ignoredPairs)) continue;

            int deepest = 0;
            for (int p = 1; p < manifold->getNumContacts(); ++p) {
                if (manifold->getContactPoint(p).getDistance() <
                    manifold->getContactPoint(deepest).getDistance())
                    deepest = p;
            }
            const btManifoldPoint& point = manifold->getContactPoint(deepest);
            const uint64_t key = pairKey(a->id, b->id);
            const bool wasTouching = std::binary_search(touching.begin(), touching.end(), key);
            if (!wasTouching && point.getDistance() > kTouchDistance) continue;
            const auto at = std::lower_bound(now.begin(), now.end(), key);
            const bool seenThisStep = at != now.end() && *at == key;
            if (!seenThisStep) now.insert(at, key);
            if (seenThisStep || wasTouching) continue;

            TouchEntry entry;
            entry.kind = (a->isTrigger || b->isTrigger) ? TouchKind::Trigger : TouchKind::Contact;
            entry.a = a->id;
            entry.b = b->id;
            entry.point = toGlm(point.getPositionWorldOnB());
            entry.normal = toGlm(point.m_normalWorldOnB);
            entry.relativeVelocity = a->velocityBeforeStep - b->velocityBeforeStep;
            entries.push_back(entry);
        }
        std::swap(touching, touchingNow);
    }
};

CollisionWorld::CollisionWorld() : state_(std::make_unique<State>()) {}

CollisionWorld::~CollisionWorld() = default;

BodyId CollisionWorld::createBody(const BodyDesc& desc) {
    auto body = std::make_unique<Body>();
    body->id = BodyId{state_->nextId++};
    body->userData = desc.userData;
    body->shape = desc.shape;
    body->layer = sanitisedLayer(desc.layer);
    body->isTrigger = desc.isTrigger;
    body->group = desc.group;
    body->rigid = sanitisedRigid(desc.rigid);
    if (isFinite(desc.pose.position) && isFinite(desc.pose.scale) && glm::length(desc.pose.rotation) > 0.0f) {
        body->pose = desc.pose;
        body->pose.rotation = glm::normalize(desc.pose.rotation);
    } else {
        log::warning("Physics body created with a non-finite pose; placing it at the origin instead.");
    }
    body->collisionShape = createShape(body->shape, body->pose.scale);

    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, body->collisionShape.get());
    info.m_angularDamping = kAngularDamping;
    body->rigidBody = std::make_unique<btRigidBody>(info);
    body->rigidBody->setUserPointer(body.get());
    state_->placeAtPose(*body);
    state_->configure(*body);

    const BodyId id = body->id;
    state_->bodies.emplace(id.value, std::move(body));
    return id;
}

void CollisionWorld::destroyBody(BodyId id) {
    const auto it = state_->bodies.find(id.value);
    if (it == state_->bodies.end()) {
        log::warning("Physics destroyBody: there is no body " + std::to_string(id.value) +
                     "; it was already removed or never created.");
        return;
    }
    state_->world.removeRigidBody(it->second->rigidBody.get());
    std::erase_if(state_->touching, [id](uint64_t key) { return pairHas(key, id); });
    std::erase_if(state_->ignoredPairs, [id](uint64_t key) { return pairHas(key, id); });
    std::erase_if(state_->entries, [id](const TouchEntry& e) { return e.a == id || e.b == id; });
    state_->bodies.erase(it);
}

bool CollisionWorld::hasBody(BodyId id) const { return state_->bodies.contains(id.value); }

size_t CollisionWorld::getBodyCount() const { return state_->bodies.size(); }

void* CollisionWorld::getUserData(BodyId id) const {
    const Body* body = state_->find(id, "getUserData");
    return body ? body->userData : nullptr;
}

void CollisionWorld::setPose(BodyId id, const BodyPose& pose) {
    Body* body = state_->find(id, "setPose");
    if (!body) return;
    if (!isFinite(pose.position) || !isFinite(pose.scale) || !(glm::length(pose.rotation) > 0.0f)) {
        log::warning("Physics setPose: the pose of body " + std::to_string(id.value) +
                     " is not finite; the body stays where it was.");
        return;
    }
    const glm::quat rotation = glm::normalize(pose.rotation);
    const bool rescaled = pose.scale != body->pose.scale;
    // A kinematic body put back exactly where it is would hand Bullet the bounds it already has.
    if (body->boundsCurrent && sameBits(pose.position, body->pose.position) &&
        sameBits(rotation, body->pose.rotation) && sameBits(pose.scale, body->pose.scale))
        return;
    body->pose = pose;
    body->pose.rotation = rotation;
    if (rescaled) {
        state_->reshape(*body);
        return;
    }
    state_->placeAtPose(*body);
}

BodyPose CollisionWorld::getPose(BodyId id) const {
    const Body* body = state_->find(id, "getPose");
    if (!body) return {};
    if (!body->isDynamic()) return body->pose;
    const btTransform& transform = body->rigidBody->getWorldTransform();
    BodyPose pose = body->pose;
    pose.rotation = glm::normalize(toGlm(transform.getRotation()));
    pose.position = toGlm(transform.getOrigin()) - pose.rotation * getScaledCentre(body->shape, pose.scale);
    return pose;
}

void CollisionWorld::setShape(BodyId id, const ShapeDesc& shape) {
    Body* body = state_->find(id, "setShape");
    if (!body) return;
    // A dynamic body's pose lives in Bullet; keep it across the new shape.
    body->pose = getPose(id);
    body->shape = shape;
    state_->reshape(*body);
}

void CollisionWorld::setLayer(BodyId id, int layer) {
    Body* body = state_->find(id, "setLayer");
    if (body) body->layer = sanitisedLayer(layer);
}

void CollisionWorld::setTrigger(BodyId id, bool isTrigger) {
    Body* body = state_->find(id, "setTrigger");
    if (!body || body->isTrigger == isTrigger) return;
    body->isTrigger = isTrigger;
    state_->configure(*body);
}

void CollisionWorld::setGroup(BodyId id, uint32_t group) {
    Body* body = state_->find(id, "setGroup");
    if (!body || body->group == group) return;
    body->group = group;
    state_->configure(*body);
}

void CollisionWorld::setPairIgnored(BodyId a, BodyId b, bool ignored) {
    Body* first = state_->find(a, "setPairIgnored");
    Body* second = state_->find(b, "setPairIgnored");
    if (!first || !second || first == second) return;
    const uint64_t key = pairKey(a, b);
    if (!ignored) {
        if (state_->ignoredPairs.erase(key) == 0) return;
        // Bullet only looks for new pairs when bounds start to overlap; re-entering the world
        // finds a pair that already overlaps.
        state_->configure(*first);
        return;
    }
    if (!state_->ignoredPairs.insert(key).second) return;
    btBroadphaseProxy* proxyA = first->rigidBody->getBroadphaseHandle();
    btBroadphaseProxy* proxyB = second->rigidBody->getBroadphaseHandle();
    if (proxyA && proxyB)
        state_->world.getPairCache()->removeOverlappingPair(proxyA, proxyB, &state_->dispatcher);
    std::erase(state_->touching, key);
}

void CollisionWorld::setRigid(BodyId id, const std::optional<RigidDesc>& rigid) {
    Body* body = state_->find(id, "setRigid");
    if (!body) return;
    // A dynamic body's pose lives in Bullet; keep it when the body changes kind.
    body->pose = getPose(id);
    body->rigid = sanitisedRigid(rigid);
    state_->placeAtPose(*body);
    state_->configure(*body);
}

bool CollisionWorld::hasRigid(BodyId id) const {
    const Body* body = state_->find(id, "hasRigid");
    return body && body->rigid;
}

glm::vec3 CollisionWorld::getLinearVelocity(BodyId id) const {
    const Body* body = state_->find(id, "getLinearVelocity");
    return body ? toGlm(body->rigidBody->getLinearVelocity()) : glm::vec3(0.0f);
}

void CollisionWorld::setLinearVelocity(BodyId id, const glm::vec3& velocity) {
    Body* body = state_->find(id, "setLinearVelocity");
    if (!body) return;
    if (!body->rigid || !isFinite(velocity)) {
        log::warning("Physics setLinearVelocity: body " + std::to_string(id.value) +
                     (body->rigid ? " was given a non-finite velocity" : " has no rigid body") +
                     "; its velocity is unchanged.");
        return;
    }
    body->rigidBody->setLinearVelocity(toBullet(velocity));
}

glm::vec3 CollisionWorld::getAngularVelocity(BodyId id) const {
    const Body* body = state_->find(id, "getAngularVelocity");
    return body ? toGlm(body->rigidBody->getAngularVelocity()) : glm::vec3(0.0f);
}

void CollisionWorld::setAngularVelocity(BodyId id, const glm::vec3& velocity) {
    Body* body = state_->find(id, "setAngularVelocity");
    if (!body) return;
    if (!body->rigid || !isFinite(velocity)) {
        log::warning("Physics setAngularVelocity: body " + std::to_string(id.value) +
                     (body->rigid ? " was given a non-finite velocity" : " has no rigid body") +
                     "; its velocity is unchanged.");
        return;
    }
    body->rigidBody->setAngularVelocity(toBullet(velocity));
}

void CollisionWorld::addForce(BodyId id, const glm::vec3& force, ForceMode mode) {
    Body* body = state_->find(id, "addForce");
    if (!body) return;
    if (!body->rigid || !isFinite(force)) {
        log::warning("Physics addForce: body " + std::to_string(id.value) +
                     (body->rigid ? " was given a non-finite force" : " has no rigid body") +
                     "; nothing pushed.");
        return;
    }
    if (!body->isDynamic()) return;
    btRigidBody& rb = *body->rigidBody;
    const btVector3 push = toBullet(force);
    switch (mode) {
        case ForceMode::Force: rb.applyCentralForce(push); return;
        case ForceMode::Acceleration: rb.applyCentralForce(push * body->rigid->mass); return;
        case ForceMode::Impulse: rb.applyCentralImpulse(push); return;
        case ForceMode::VelocityChange: rb.setLinearVelocity(rb.getLinearVelocity() + push); return;
    }
    log::error("Physics addForce: unknown force mode; nothing pushed.");
}

void CollisionWorld::step(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        log::warning("Physics step of " + std::to_string(seconds) +
                     " seconds skipped; a step needs a positive, finite length.");
        return;
    }
    const btAlignedObjectArray<btRigidBody*>& moving = state_->world.getNonStaticRigidBodies();
    for (int i = 0; i < moving.size(); ++i)
        bodyOf(moving[i])->velocityBeforeStep = toGlm(moving[i]->getLinearVelocity());
    // No sub-steps: the game's frame loop already cuts time into fixed steps.
    state_->world.stepSimulation(seconds, 0);
    // Bullet refreshes bounds before its collision pass, so bodies the step moved would be cast
    // against where they were; refresh them now. Only dynamic bodies move in a step.
    state_->world.updateDynamicAabbs();
    state_->collectEntries();
}

std::vector<TouchEntry> CollisionWorld::takeEntries() { return std::exchange(state_->entries, {}); }

std::optional<BodyHit> CollisionWorld::raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                                               bool hitTriggers) const {
    const float length = glm::length(ray.direction);
    if (!isFinite(ray.origin) || !std::isfinite(length) || length <= 0.0f) {
        log::warning(
            "Ray cast with a zero or non-finite origin or direction; no hit. Give the ray a direction.");
        return std::nullopt;
    }
    if (std::isnan(maxDistance) || maxDistance < 0.0f) {
        log::warning("Ray cast with a maximum distance of " + std::to_string(maxDistance) +
                     "; no hit. Use a distance of zero or more.");
        return std::nullopt;
    }
    const float reach = std::min(maxDistance, kMaxRayLength);
    if (reach == 0.0f || layerMask == 0) return std::nullopt;

    const glm::vec3 direction = ray.direction / length;
    const btVector3 from = toBullet(ray.origin);
    const btVector3 to = toBullet(ray.origin + direction * reach);
    FilteredClosestRay result(from, to, layerMask, hitTriggers);
    state_->world.rayTest(from, to, result);
    if (!result.hasHit()) return std::nullopt;

    const Body* body = bodyOf(result.m_collisionObject);
    if (!body) return std::nullopt;
    BodyHit hit;
    hit.body = body->id;
    hit.userData = body->userData;
    hit.point = toGlm(result.m_hitPointWorld);
    hit.normal = glm::normalize(toGlm(result.m_hitNormalWorld));
    hit.distance = result.m_closestHitFraction * reach;
    return hit;
}

}  // namespace engine::physics::detail
