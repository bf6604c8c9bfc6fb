/*
 * Converts between Euler angles, directions and quaternions, and wraps or adds numbers within
 * fixed ranges. The Euler conversions share one rotation order, Y * X * Z, so changing it in one
 * means changing the other.
 */
#include "engine/core/Math.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <limits>

namespace engine {

glm::quat quatFromEuler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

float wrapDegrees(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    if (w < 0.0f) w += 360.0f;
    // A tiny negative such as -1e-9 rounds to exactly 360 after the addition above.
    if (w >= 360.0f) w -= 360.0f;
    return w + 0.0f;  // no negative zero
}

float deltaAngle(float a, float b) {
    // From 350 to 10: -340 wraps to 20. From 10 to 350: 340 becomes -20.
    float d = wrapDegrees(b - a);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

glm::vec3 eulerFromQuat(const glm::quat& q) {
    // Rotation matrix of qY*qX*qZ: m[2][1] (row 1, column 2 in maths order) is -sin(x).
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sinX = -m[2][1];
    // Rounding can push the sine just past 1, where asin gives NaN.
    sinX = std::fmax(-1.0f, std::fmin(1.0f, sinX));
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::fabs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; put it all in yaw.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up) {
    float len = glm::length(forward);
    // Written negated so that a NaN length also yields the identity.
    if (!(len > 1e-6f)) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = forward / len;
    glm::vec3 u = up;
    // An up parallel to forward would give a zero cross product, so another axis replaces it.
    if (std::fabs(glm::dot(glm::normalize(u), f)) > 0.9999f)
        u = std::fabs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
    glm::vec3 right = glm::normalize(glm::cross(u, f));
    glm::vec3 realUp = glm::cross(f, right);
    glm::mat3 basis(right, realUp, f);
    return glm::normalize(glm::quat_cast(basis));
}

int saturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // Only operands of equal sign overflow, so b alone tells which limit was passed.
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace engine
