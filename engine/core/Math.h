#pragma once

#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <type_traits>

namespace engine {

// An RGBA colour with components 0..1.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}
    explicit Color(const glm::vec4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    glm::vec4 vec() const { return {r, g, b, a}; }
    friend bool operator==(const Color&, const Color&) = default;
};

// Whether two values of plain floats are the same to the bit: a cache keyed by them is reused
// only for the very inputs it came from (so -0 and 0 differ, and a NaN matches only itself).
template <class T>
bool sameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>, "sameBits compares the bytes of plain values");
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The rotation of Euler angles in degrees, applied Z, then X, then Y.
glm::quat quatFromEuler(const glm::vec3& degrees);

// Euler angles in degrees (each 0..360) of a rotation, the inverse of quatFromEuler.
glm::vec3 eulerFromQuat(const glm::quat& rotation);

// The rotation whose +Z looks along forward with +Y as near to up as it can be.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = {0.0f, 1.0f, 0.0f});

// Angle in degrees wrapped to [0, 360).
float wrapDegrees(float degrees);

// Shortest signed difference from a to b in degrees, in (-180, 180].
float deltaAngle(float a, float b);

// a + b held within the range of int: a saved counter stops at its largest value instead of
// wrapping to a negative one.
int saturatingAdd(int a, int b);

}  // namespace engine
