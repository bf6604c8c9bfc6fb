/*
 * Stores position, rotation and scale relative to the parent and derives the world matrix and
 * world rotation from them on demand. Setters change the local values and call markDirty, which
 * counts the change and marks the descendants stale; readers go through updateWorld, which brings
 * the ancestors up to date first. World-space setters convert their input into the parent's space.
 * setParent relinks the hierarchy and also carries scene membership and activity over to the
 * object.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"

namespace engine {

void Transform::reflect(Reflector& r) {
    // The reflector works on copies, and they are taken over only when reading, so saving neither
    // touches the transform nor counts as a change.
    glm::vec3 position = localPosition_;
    glm::quat rotation = localRotation_;
    glm::vec3 scale = localScale_;
    r.field("position", position);
    r.field("rotation", rotation);
    r.field("scale", scale);
    if (r.reading()) {
        localPosition_ = position;
        localRotation_ = rotation;
        localScale_ = scale;
        markDirty();
    }
}

void Transform::markDirty() {
    // Descendants keep their own counts: their versions add this one in.
    ++changes_;
    dirty_ = true;
    if (!hasChildren_) return;
    for (Transform* child : children_) child->markWorldStale();
}

void Transform::markWorldStale() {
    // A stale transform has only stale descendants, because updating a child updates its ancestors
    // first. The walk can therefore stop here, which keeps repeated moves of a large hierarchy
    // cheap.
    if (dirty_) return;
    dirty_ = true;
    if (!hasChildren_) return;
    for (Transform* child : children_) child->markWorldStale();
}

// Changes only this side of the link; setParent sets the child's parent_.
void Transform::addChild(Transform& child) {
    children_.push_back(&child);
    hasChildren_ = true;
}

void Transform::removeChild(Transform& child) {
    std::erase(children_, &child);
    hasChildren_ = !children_.empty();
}

void Transform::updateWorld() const {
    if (!dirty_) return;
    // Translation * rotation * scale written out: the same values as the three matrices
    // multiplied, without the 128 products of two full matrix multiplications.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    glm::mat4 local(glm::vec4(r[0] * localScale_.x, 0.0f), glm::vec4(r[1] * localScale_.y, 0.0f),
                    glm::vec4(r[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
    if (parent_) {
        // localToWorld() updates the whole chain above, so the rotation() call after it finds the
        // parent already current. The rotation is built from quaternions rather than read out of
        // the matrix, which keeps scale out of it.
        world_ = parent_->localToWorld() * local;
        worldRotation_ = parent_->rotation() * localRotation_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

const glm::mat4& Transform::localToWorld() const {
    updateWorld();
    return world_;
}

glm::mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    markDirty();
}

void Transform::setLocalPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    markDirty();
}

void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    markDirty();
}

glm::vec3 Transform::position() const {
    // A root's world matrix holds its local position as it is: no need to build the matrix.
    if (parent_ == nullptr) return localPosition_;
    return glm::vec3(localToWorld()[3]);
}

glm::quat Transform::rotation() const {
    updateWorld();
    return worldRotation_;
}

// Multiplies the scales per axis and ignores rotations in between: a child of (3, 1, 1) under (2,
// 1, 1) gives (6, 1, 1). With a turned child under unevenly scaled parents this is only an
// approximation.
glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (const Transform* p = parent_; p != nullptr; p = p->parent_) s *= p->localScale_;
    return s;
}

// Under an unrotated parent at (10, 0, 0) with scale 2, the world point (14, 0, 0) becomes the
// local position (2, 0, 0).
void Transform::setPosition(const glm::vec3& p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    markDirty();
}

// World rotation is parent times local, so the parent's inverse goes on the left to get the local
// part.
void Transform::setRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    markDirty();
}

void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    markDirty();
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

// Inverts the world matrix on every call, as the inverse is not cached; for many points, fetch
// worldToLocal() once.
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

// Applies rotation only, so a direction keeps its length whatever the scale.
glm::vec3 Transform::transformDirection(const glm::vec3& local) const { return rotation() * local; }

glm::vec3 Transform::inverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 direction = target - position();
    // A target at the transform's own position gives no direction to face, so the rotation stays
    // as it is.
    if (glm::length(direction) < 1e-6f) return;
    setRotation(lookRotation(direction, worldUp));
}

void Transform::rotate(const glm::vec3& eulerDegrees, bool inWorldSpace) {
    glm::quat delta = quatFromEuler(eulerDegrees);
    if (inWorldSpace) {
        // With the turn on the left it happens about the world's axes; on the right, as below,
        // about the object's own.
        setRotation(delta * rotation());
    } else {
        setLocalRotation(localRotation_ * delta);
    }
}

void Transform::rotate(const glm::vec3& axis, float degrees, bool inWorldSpace) {
    // An axis of no length cannot be normalized; the division would fill the rotation with NaN.
    if (glm::length(axis) < 1e-6f) return;
    glm::quat delta = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (inWorldSpace) {
        setRotation(delta * rotation());
    } else {
        setLocalRotation(localRotation_ * delta);
    }
}

namespace {

// q * (x, y, z) in place, with exactly glm's operations in glm's order (so results match to the
// bit), written per axis so that the offset stays in registers.
void rotateInPlace(const glm::quat& q, float& x, float& y, float& z) {
    // Two cross products with the vector part of q, which must have unit length. For 90 degrees
    // about z (z and w about 0.707) and the offset (1, 0, 0), uvy is 0.707 and uuvx is -0.5, which
    // gives (0, 1, 0). The offset is overwritten only at the end because the first products still
    // read it.
    const float uvx = q.y * z - y * q.z;
    const float uvy = q.z * x - z * q.x;
    const float uvz = q.x * y - x * q.y;
    const float uuvx = q.y * uvz - uvy * q.z;
    const float uuvy = q.z * uvx - uvz * q.x;
    const float uuvz = q.x * uvy - uvx * q.y;
    x = x + (uvx * q.w + uuvx) * 2.0f;
    y = y + (uvy * q.w + uuvy) * 2.0f;
    z = z + (uvz * q.w + uuvz) * 2.0f;
}

}  // namespace

void Transform::translateBy(float x, float y, float z, bool inWorldSpace) {
    if (parent_) return translateUnderParent({x, y, z}, inWorldSpace);
    // A root's local values are its world values: skip the matrix round trip.
    if (!inWorldSpace) rotateInPlace(localRotation_, x, y, z);
    localPosition_.x += x;
    localPosition_.y += y;
    localPosition_.z += z;
    markDirty();
}

// The offset is turned but not scaled, so its length is in world units even under a scaled parent.
void Transform::translateUnderParent(glm::vec3 offset, bool inWorldSpace) {
    setPosition(position() + (inWorldSpace ? offset : rotation() * offset));
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    // Walking up from the new parent meets this object if the parent is the object itself or lies
    // below it. Such a link would make a loop, and every walk to the root would run forever.
    for (Transform* p = parent; p != nullptr; p = p->parent_) {
        if (p == this) {
            log::error("Cannot make '" + object().path() + "' a child of its own descendant");
            return;
        }
    }
    // The world values are read while the old parent is still linked, since they depend on it.
    glm::vec3 worldPosition = position();
    glm::quat worldRotation = rotation();
    glm::vec3 worldScale = lossyScale();
    const uint64_t versionBefore = version();
    if (parent_) parent_->removeChild(*this);
    parent_ = parent;
    if (parent_) parent_->addChild(*this);
    // The new way to the root may count fewer changes than the old one.
    if (uint64_t now = version(); now <= versionBefore) changes_ += versionBefore - now;
    if (keepWorld) {
        localPosition_ = parent_ ? parent_->inverseTransformPoint(worldPosition) : worldPosition;
        localRotation_ =
            glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * worldRotation : worldRotation);
        glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // The lower bound keeps a parent scale of zero from causing a division by zero.
        localScale_ = worldScale / glm::max(parentScale, glm::vec3(1e-6f));
    }
    markDirty();
    SceneObject& self = object();
    if (parent_ && !self.isDestroyed()) {
        // A re-parented object belongs to its new parent's scene and follows its activity.
        self.scene_ = parent_->object().scene_;
        self.survives_ = false;
        self.propagateActive(parent_->object().activeInHierarchy());
    } else if (!parent_) {
        // A root has no parent that could hold it inactive.
        self.propagateActive(true);
    }
}

// Follows one name per step: "Arm/Hand" looks for "Arm" among the children, then for "Hand" among
// those of "Arm". The first child that matches and is not destroyed wins, a missing step gives
// null, and an empty path gives this transform.
Transform* Transform::find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current != nullptr) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->object().name() == head && !child->object().isDestroyed()) {
                next = child;
                break;
            }
        }
        current = next;
    }
    return const_cast<Transform*>(current);
}

size_t Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<size_t>(it - parent_->children_.begin());
}

// The index counts positions after the object has been taken out: moving A to 2 in A, B, C gives
// B, C, A. Larger values put it last. World values do not depend on the order, so nothing is
// marked dirty.
void Transform::setSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

}  // namespace engine
