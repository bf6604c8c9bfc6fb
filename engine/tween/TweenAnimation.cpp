/*
 * Turns a scene-described kind, end value and duration into one of the transform tweens. The base
 * class calls make() when it needs a tween and then adds the shared settings, so only kind, end
 * value, duration and rotate mode matter here.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/tween/TransformTweens.h"

namespace engine::tween {

namespace {

constexpr EnumName kKindNames[] = {
    {"Move", static_cast<int64_t>(AnimationKind::Move)},
    {"LocalMove", static_cast<int64_t>(AnimationKind::LocalMove)},
    {"Rotate", static_cast<int64_t>(AnimationKind::Rotate)},
    {"LocalRotate", static_cast<int64_t>(AnimationKind::LocalRotate)},
    {"Scale", static_cast<int64_t>(AnimationKind::Scale)},
};

}  // namespace

// The argument only selects this overload by its type; its value is not read.
std::span<const EnumName> enumNames(AnimationKind) { return kKindNames; }

void TweenAnimation::reflect(Reflector& r) {
    r.field("kind", kind);
    r.field("endValue", endValue);
    r.field("rotateMode", rotateMode);
    TweenComponent::reflect(r);
}

Tween TweenAnimation::make() {
    Transform& t = transform();
    switch (kind) {
        case AnimationKind::Move: return move(t, endValue, duration);
        case AnimationKind::LocalMove: return moveLocal(t, endValue, duration);
        case AnimationKind::Rotate: return rotate(t, endValue, duration, rotateMode);
        case AnimationKind::LocalRotate: return rotateLocal(t, endValue, duration, rotateMode);
        case AnimationKind::Scale: return scale(t, endValue, duration);
    }
    // Reached when kind holds a number outside the enum; it then moves.
    return move(t, endValue, duration);
}

}  // namespace engine::tween
