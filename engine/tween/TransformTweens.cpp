#include "engine/tween/TransformTweens.h"

#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/TweenSystem.h"

namespace engine::tween {

namespace {

// Every accessor holds a Ref, so none can reach a destroyed transform. The liveness check
// kills the tween before an accessor could meet a dead one, so their null branches never run.
Tween own(Tween tween, Transform& transform) {
    return tween.setTarget(&transform).setAlive([ref = Ref<Transform>(transform)] {
        return static_cast<bool>(ref);
    });
}

std::function<glm::vec3()> positionGetter(Transform& transform, Space space) {
    Ref<Transform> ref(transform);
    if (space == Space::Local) return [ref] { return ref ? ref.get()->localPosition() : glm::vec3(0.0f); };
    return [ref] { return ref ? ref.get()->position() : glm::vec3(0.0f); };
}

std::function<void(const glm::vec3&)> positionSetter(Transform& transform, Space space) {
    Ref<Transform> ref(transform);
    if (space == Space::Local)
        return [ref](const glm::vec3& p) {
            if (Transform* t = ref.get()) t->setLocalPosition(p);
        };
    return [ref](const glm::vec3& p) {
        if (Transform* t = ref.get()) t->setPosition(p);
    };
}

std::function<glm::quat()> rotationGetter(Transform& transform, Space space) {
    Ref<Transform> ref(transform);
    if (space == Space::Local)
        return [ref] { return ref ? ref.get()->localRotation() : glm::quat(1, 0, 0, 0); };
    return [ref] { return ref ? ref.get()->rotation() : glm::quat(1, 0, 0, 0); };
}

std::function<void(const glm::quat&)> rotationSetter(Transform& transform, Space space) {
    Ref<Transform> ref(transform);
    if (space == Space::Local)
        return [ref](const glm::quat& q) {
            if (Transform* t = ref.get()) t->setLocalRotation(q);
        };
    return [ref](const glm::quat& q) {
        if (Transform* t = ref.get()) t->setRotation(q);
    };
}

Tween moveAxis(Transform& transform, int axis, float end, float duration, Space space) {
    auto get = positionGetter(transform, space);
    auto set = positionSetter(transform, space);
    Tween tween = managerOf(transform.world())
                      .to([get, axis] { return get()[axis]; },
                          [get, set, axis](float v) {
                              glm::vec3 p = get();
                              p[axis] = v;
                              set(p);
                          },
                          end, duration);
    return own(tween, transform);
}

}  // namespace

Tween move(Transform& transform, const glm::vec3& end, float duration, Space space) {
    Tween tween = managerOf(transform.world())
                      .to(positionGetter(transform, space), positionSetter(transform, space), end, duration);
    return own(tween, transform);
}

Tween moveLocal(Transform& transform, const glm::vec3& end, float duration) {
    return move(transform, end, duration, Space::Local);
}

Tween moveX(Transform& transform, float end, float duration, Space space) {
    return moveAxis(transform, 0, end, duration, space);
}

Tween moveY(Transform& transform, float end, float duration, Space space) {
    return moveAxis(transform, 1, end, duration, space);
}

Tween moveZ(Transform& transform, float end, float duration, Space space) {
    return moveAxis(transform, 2, end, duration, space);
}

Tween rotate(Transform& transform, const glm::vec3& endDegrees, float duration, RotateMode mode) {
    Tween tween = managerOf(transform.world())
                      .rotate(rotationGetter(transform, Space::World),
                              rotationSetter(transform, Space::World), endDegrees, duration, mode);
    return own(tween, transform);
}

Tween rotateLocal(Transform& transform, const glm::vec3& endDegrees, float duration, RotateMode mode) {
    Tween tween = managerOf(transform.world())
                      .rotate(rotationGetter(transform, Space::Local),
                              rotationSetter(transform, Space::Local), endDegrees, duration, mode);
    return own(tween, transform);
}

Tween rotateBlendable(Transform& transform, const glm::vec3& byDegrees, float duration, Space space) {
    Tween tween = managerOf(transform.world())
                      .rotateBlendable(rotationGetter(transform, space), rotationSetter(transform, space),
                                       byDegrees, duration);
    return own(tween, transform);
}

Tween lookAt(Transform& transform, const glm::vec3& point, float duration) {
    Tween tween =
        managerOf(transform.world())
            .lookAt(rotationGetter(transform, Space::World), rotationSetter(transform, Space::World),
                    positionGetter(transform, Space::World), point, duration);
    return own(tween, transform);
}

Tween scale(Transform& transform, const glm::vec3& end, float duration) {
    Ref<Transform> ref(transform);
    Tween tween = managerOf(transform.world())
                      .to([ref] { return ref ? ref.get()->localScale() : glm::vec3(1.0f); },
                          [ref](const glm::vec3& s) {
                              if (Transform* t = ref.get()) t->setLocalScale(s);
                          },
                          end, duration);
    return own(tween, transform);
}

Tween scale(Transform& transform, float end, float duration) {
    return scale(transform, glm::vec3(end), duration);
}

Tween path(Transform& transform, const PathDesc& path, float duration, const PathFacing& facing,
           Space space) {
    PathFollower follower;
    follower.getPosition = positionGetter(transform, space);
    follower.setPosition = positionSetter(transform, space);
    follower.setRotation = rotationSetter(transform, Space::World);
    follower.facing = facing;
    Tween tween = managerOf(transform.world()).path(std::move(follower), path, duration);
    return own(tween, transform);
}

}  // namespace engine::tween
