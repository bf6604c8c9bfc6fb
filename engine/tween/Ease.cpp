/*
 * Maps a tween's progress to an eased value through a table of curve functions, and converts eases
 * to and from their names. Callers enter through evaluate, which limits progress to 0..1 before
 * indexing the table; the curves rely on that range and do not check it themselves. The function
 * table and the name table are both indexed by the enum's value, so a new ease must be added to
 * the enum and to both tables at the same position.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace engine::tween {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kInOutElasticPeriod = 0.45f;
// The Back overshoot grows by this factor for the in-out curve so that each half swings as far.
constexpr float kInOutBackScale = 1.525f;

float linear(float t, float) { return t; }

float inSine(float t, float) { return 1.0f - std::cos(t * kHalfPi); }
float outSine(float t, float) { return std::sin(t * kHalfPi); }
float inOutSine(float t, float) { return -0.5f * (std::cos(kPi * t) - 1.0f); }

float inQuad(float t, float) { return t * t; }
float outQuad(float t, float) { return t * (2.0f - t); }
// The second half is 1 - 2(1 - t)² multiplied out. Both halves give 0.5 at the middle, and t =
// 0.75 gives 0.875.
float inOutQuad(float t, float) { return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t; }

float inCubic(float t, float) { return t * t * t; }
float outCubic(float t, float) {
    const float u = t - 1.0f;
    return u * u * u + 1.0f;
}
float inOutCubic(float t, float) {
    if (t < 0.5f) return 4.0f * t * t * t;
    // Over the second half u runs from -1 to 0, so the cubic climbs from 0.5 to 1; t = 0.75 gives
    // u = -0.5 and 0.9375.
    const float u = 2.0f * t - 2.0f;
    return 0.5f * u * u * u + 1.0f;
}

float inQuart(float t, float) { return t * t * t * t; }
float outQuart(float t, float) {
    const float u = t - 1.0f;
    return 1.0f - u * u * u * u;
}
float inOutQuart(float t, float) {
    if (t < 0.5f) return 8.0f * t * t * t * t;
    const float u = t - 1.0f;
    return 1.0f - 8.0f * u * u * u * u;
}

float inQuint(float t, float) { return t * t * t * t * t; }
float outQuint(float t, float) {
    const float u = t - 1.0f;
    return 1.0f + u * u * u * u * u;
}
float inOutQuint(float t, float) {
    if (t < 0.5f) return 16.0f * t * t * t * t * t;
    const float u = t - 1.0f;
    return 1.0f + 16.0f * u * u * u * u * u;
}

// The exponential curves never reach their ends on their own, so the ends are pinned.
float inExpo(float t, float) { return t <= 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f)); }
float outExpo(float t, float) { return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t); }
float inOutExpo(float t, float) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // Both halves have exponent 0 at t = 0.5, so they meet at 0.5.
    if (t < 0.5f) return 0.5f * std::exp2(20.0f * t - 10.0f);
    return 1.0f - 0.5f * std::exp2(-20.0f * t + 10.0f);
}

// Needs t no greater than 1: beyond that the root's argument is negative and the result NaN.
float inCirc(float t, float) { return 1.0f - std::sqrt(1.0f - t * t); }
float outCirc(float t, float) {
    const float u = t - 1.0f;
    return std::sqrt(1.0f - u * u);
}
float inOutCirc(float t, float) {
    if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
    const float u = 2.0f * t - 2.0f;
    return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
}

// A sine wave whose swing grows as 2^(10u). The shift s is a quarter period, which puts the sine
// at -1 when u = 0, so the curve arrives at exactly 1. At t = 0 the factor is still 2^-10, about
// 0.001, hence the pinned start.
float inElastic(float t, float) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float s = kElasticPeriod / 4.0f;
    const float u = t - 1.0f;
    return -std::exp2(10.0f * u) * std::sin((u - s) * 2.0f * kPi / kElasticPeriod);
}
// The same wave dying away: at t = 0 the sine is -1 and the sum 0, while at t = 1 a remainder of
// up to 2^-10 is removed by pinning the end.
float outElastic(float t, float) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float s = kElasticPeriod / 4.0f;
    return std::exp2(-10.0f * t) * std::sin((t - s) * 2.0f * kPi / kElasticPeriod) + 1.0f;
}
float inOutElastic(float t, float) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float s = kInOutElasticPeriod / 4.0f;
    // Here u runs from -1 to 1. At u = 0 the wave is -1, so both branches give 0.5 and join
    // without a jump.
    const float u = 2.0f * t - 1.0f;
    const float wave = std::sin((u - s) * 2.0f * kPi / kInOutElasticPeriod);
    if (u < 0.0f) return -0.5f * std::exp2(10.0f * u) * wave;
    return 0.5f * std::exp2(-10.0f * u) * wave + 1.0f;
}

// Negative while t is below s / (s + 1), about 0.63 for the default overshoot; that is the swing
// backwards before the move.
float inBack(float t, float s) { return t * t * ((s + 1.0f) * t - s); }
float outBack(float t, float s) {
    const float u = t - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}
float inOutBack(float t, float s) {
    const float k = s * kInOutBackScale;
    const float u = 2.0f * t;
    if (u < 1.0f) return 0.5f * (u * u * ((k + 1.0f) * u - k));
    // Shifts the second half to -1..0. At t = 0.5 both halves give 0.5 whatever k is.
    const float v = u - 2.0f;
    return 0.5f * (v * v * ((k + 1.0f) * v + k) + 2.0f);
}

// Four parabolas of equal steepness. Since k equals d², the first reaches 1 at t = 1/d; the later
// ones dip to 0.75, 0.9375 and 0.984375 at their centres and return to 1 where they meet. Changing
// one constant alone would break these joins.
float outBounce(float t, float) {
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return k * t * t;
    if (t < 2.0f / d) {
        const float u = t - 1.5f / d;
        return k * u * u + 0.75f;
    }
    if (t < 2.5f / d) {
        const float u = t - 2.25f / d;
        return k * u * u + 0.9375f;
    }
    const float u = t - 2.625f / d;
    return k * u * u + 0.984375f;
}
// The bounce out played backwards and upside down, so it starts at 0 and ends at 1.
float inBounce(float t, float s) { return 1.0f - outBounce(1.0f - t, s); }
float inOutBounce(float t, float s) {
    if (t < 0.5f) return 0.5f * inBounce(2.0f * t, s);
    return 0.5f * outBounce(2.0f * t - 1.0f, s) + 0.5f;
}

constexpr std::string_view kNames[kEaseCount] = {
    "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",    "InOutBack",
    "InBounce",  "OutBounce",  "InOutBounce",
};

}  // namespace

namespace detail {

// Must keep the enum's order: evaluate indexes it with the enum's value, and a swapped pair would
// still compile.
const EaseFunction kEaseFunctions[kEaseCount] = {
    linear,       inSine,     outSine,   inOutSine, inQuad,     outQuad,   inOutQuad,   inCubic,
    outCubic,     inOutCubic, inQuart,   outQuart,  inOutQuart, inQuint,   outQuint,    inOutQuint,
    inExpo,       outExpo,    inOutExpo, inCirc,    outCirc,    inOutCirc, inElastic,   outElastic,
    inOutElastic, inBack,     outBack,   inOutBack, inBounce,   outBounce, inOutBounce,
};

}  // namespace detail

float evaluate(Ease ease, float t, float overshoot) {
    const int index = static_cast<int>(ease);
    assert(index >= 0 && index < kEaseCount && "ease out of range: tweens check their ease when it is set");
    // With assertions disabled, an unknown ease moves linearly instead of reading past the table.
    if (index < 0 || index >= kEaseCount) return std::clamp(t, 0.0f, 1.0f);
    // NaN progress counts as the start rather than spreading through the animated value.
    const float clamped = t >= 0.0f ? std::min(t, 1.0f) : 0.0f;
    return detail::kEaseFunctions[index](clamped, overshoot);
}

std::string_view easeName(Ease ease) {
    const int index = static_cast<int>(ease);
    // This fallback is the name of kDefaultEase, so the two need changing together.
    if (index < 0 || index >= kEaseCount) return "OutQuad";
    return kNames[index];
}

std::optional<Ease> easeFromName(std::string_view name) {
    for (int i = 0; i < kEaseCount; ++i) {
        // The match is exact, including letter case.
        if (kNames[i] == name) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

}  // namespace engine::tween
