#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Position, rotation and scale of a scene object relative to its parent. World values are
// cached and recomputed only when this transform or one above it changed.
class Transform : public Component {
public:
    void reflect(Reflector& r) override;

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    glm::vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::quat& q);
    void setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(quatFromEuler(degrees)); }
    void setLocalScale(const glm::vec3& s);
    // Sets local position and rotation at once: what setLocalPosition then setLocalRotation
    // leave, for one walk down the children instead of two.
    void setLocalPose(const glm::vec3& p, const glm::quat& q);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& p);
    void setRotation(const glm::quat& q);
    void setEulerAngles(const glm::vec3& degrees) { setRotation(quatFromEuler(degrees)); }
    void setPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    const glm::mat4& localToWorld() const;
    glm::mat4 worldToLocal() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const;
    glm::vec3 inverseTransformDirection(const glm::vec3& world) const;

    // Turns the transform so that its +Z points at the target.
    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    void lookAt(const Transform& target) { lookAt(target.position()); }
    // Rotates by Euler degrees, about its own axes (local) or the world's.
    void rotate(const glm::vec3& eulerDegrees, bool inWorldSpace = false);
    void rotate(const glm::vec3& axis, float degrees, bool inWorldSpace = false);
    // Moves by an offset, along its own axes (local) or the world's.
    void translate(const glm::vec3& offset, bool inWorldSpace = false) {
        // By axis: a vector passed on would be spilled and read back across two narrower
        // stores, a store-forwarding stall on the busiest call of a moving object.
        translateBy(offset.x, offset.y, offset.z, inWorldSpace);
    }

    Transform* parent() const { return parent_; }
    // Re-parents; keepWorld keeps the world pose, otherwise the local values stay as they are.
    void setParent(Transform* parent, bool keepWorld = true);
    size_t childCount() const { return children_.size(); }
    Transform* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    // The direct child of that name, or a descendant for a path "a/b/c".
    Transform* find(std::string_view path) const;
    size_t siblingIndex() const;
    void setSiblingIndex(size_t index);
    Transform* root();

    // Counts every change of the world pose (for caches elsewhere, e.g. physics poses).
    uint64_t version() const { return version_; }
    // Where the fields a move reads and writes begin (for memory prefetching).
    const void* poseAddress() const { return &localPosition_; }

private:
    void translateBy(float x, float y, float z, bool inWorldSpace);
    // Kept out of translateBy so that a root's move is not slowed by this path's setup.
    [[gnu::noinline]] void translateUnderParent(glm::vec3 offset, bool inWorldSpace);
    friend class SceneObject;
    friend class World;
    void markDirty();
    void updateWorld() const;

    void addChild(Transform& child);
    void removeChild(Transform& child);

    // What a move reads and writes, together right after the component's own fields: in a
    // transform from its pool (which starts each one on a cache line) they share one line.
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool dirty_ = true;
    // Mirrors !children_.empty(), so that a move need not read the list's line.
    bool hasChildren_ = false;
    uint64_t version_ = 0;
    Transform* parent_ = nullptr;

    glm::vec3 localScale_{1.0f};
    std::vector<Transform*> children_;
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
