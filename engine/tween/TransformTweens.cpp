/*
 * Builds tweens that move, turn and scale a transform by handing each request to the tween manager
 * of the transform's world. Whole-value changes go in as pose tweens, where a Pose value tells the
 * manager which part to write straight to the transform. Single-axis moves have no such Pose, so
 * they go in as float tweens with a getter and setter over the whole position, and are tied to the
 * transform afterwards by setOwner.
 */
#include "engine/tween/TransformTweens.h"

#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/TweenSystem.h"

namespace engine::tween {

namespace {

Pose positionPose(Space space) { return space == Space::Local ? Pose::LocalPosition : Pose::Position; }
Pose rotationPose(Space space) { return space == Space::Local ? Pose::LocalRotation : Pose::Rotation; }

// The accessors of the tweens that cannot write the pose straight away. Each holds a Ref, so
// none can reach a destroyed transform; the owner check kills the tween before an accessor
// could meet a dead one, so their null branches never run.
std::function<glm::vec3()> positionGetter(Transform& transform, Space space) {
    // The closures copy the Ref rather than the plain reference, since they live on in the tween
    // after this call returns.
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

// Runs a float tween on one component. The setter reads the position afresh on each step and
// replaces only that component: with axis 0, if something else has raised y from 0 to 2 since the
// last step, the write keeps y at 2. setOwner makes the transform both the killAll target and the
// liveness check, which a getter and setter tween lacks by itself.
Tween moveAxis(Transform& transform, int axis, float end, float duration, Space space) {
    auto get = positionGetter(transform, space);
    auto set = positionSetter(transform, space);
    return managerOf(transform.world())
        .to([get, axis] { return get()[axis]; },
            [get, set, axis](float v) {
                glm::vec3 p = get();
                p[axis] = v;
                set(p);
            },
            end, duration)
        .setOwner(transform);
}

}  // namespace

Tween move(Transform& transform, const glm::vec3& end, float duration, Space space) {
    return managerOf(transform.world()).to(transform, positionPose(space), end, duration);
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
    return managerOf(transform.world()).rotate(transform, Pose::Rotation, endDegrees, duration, mode);
}

Tween rotateLocal(Transform& transform, const glm::vec3& endDegrees, float duration, RotateMode mode) {
    return managerOf(transform.world()).rotate(transform, Pose::LocalRotation, endDegrees, duration, mode);
}

Tween rotateBlendable(Transform& transform, const glm::vec3& byDegrees, float duration, Space space) {
    return managerOf(transform.world()).rotateBlendable(transform, rotationPose(space), byDegrees, duration);
}

Tween lookAt(Transform& transform, const glm::vec3& point, float duration) {
    return managerOf(transform.world()).lookAt(transform, point, duration);
}

Tween scale(Transform& transform, const glm::vec3& end, float duration) {
    return managerOf(transform.world()).to(transform, Pose::LocalScale, end, duration);
}

// Fills all three axes with the one factor, so 2 becomes (2, 2, 2).
Tween scale(Transform& transform, float end, float duration) {
    return scale(transform, glm::vec3(end), duration);
}

Tween path(Transform& transform, const PathDesc& path, float duration, const PathFacing& facing,
           Space space) {
    return managerOf(transform.world()).path(transform, positionPose(space), path, duration, facing);
}

}  // namespace engine::tween
