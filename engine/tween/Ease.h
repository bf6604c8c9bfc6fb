#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine::tween {

// The shape of a tween's progress over time: the classic Penner curves.
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// How far the Back eases swing past their ends (10% for the classic value).
inline constexpr float kDefaultOvershoot = 1.70158f;

// The eased value of progress t (0..1, clamped); 0 at t = 0 and 1 at t = 1 for every ease.
float evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);

// The name scene data uses for an ease ("OutBack").
std::string_view easeName(Ease ease);

// The ease of that name, or nothing when the name is unknown.
std::optional<Ease> easeFromName(std::string_view name);

namespace detail {

using EaseFunction = float (*)(float t, float overshoot);

// The curve of each ease, indexed by the enum; lets the tween loop skip the switch.
extern const EaseFunction kEaseFunctions[kEaseCount];

}  // namespace detail

}  // namespace engine::tween
