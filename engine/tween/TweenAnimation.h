#pragma once

#include <cstdint>
#include <span>

#include "engine/tween/TweenComponent.h"

namespace engine::tween {

// What a TweenAnimation animates on its object's transform.
enum class AnimationKind : uint8_t { Move, LocalMove, Rotate, LocalRotate, Scale };

std::span<const EnumName> enumNames(AnimationKind);

// A tween described in scene data: a kind, an end value and the shared timing settings.
class TweenAnimation : public TweenComponent {
public:
    AnimationKind kind = AnimationKind::Move;
    // A position, Euler angles in degrees, or a scale, as the kind says.
    glm::vec3 endValue{0.0f};
    RotateMode rotateMode = RotateMode::Fast;

    void reflect(Reflector& r) override;

protected:
    Tween make() override;
};

}  // namespace engine::tween
