/*
 * Turns a collider description and its owner's scale into a Bullet shape, plus the offset at which
 * that shape sits. Scale is cleaned first, then each scaled dimension, so Bullet receives finite
 * sizes of at least kMinDimension. Bad input is replaced rather than refused, so createShape
 * returns a usable shape on every path. The two public functions share no state and can be called
 * in either order.
 */
#include "engine/physics/detail/ShapeFactory.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/detail/BulletMath.h"

namespace engine::physics::detail {

namespace {

// Metres; keeps flat or vanishing colliders solid enough for Bullet's narrow phase.
constexpr float kMinDimension = 0.001f;
// Bullet's default margin, shrunk for small boxes so that the margin never eats the box.
constexpr float kBoxMargin = 0.04f;

// The finite test comes first because std::max would not reliably filter out a NaN. Zero passes
// both tests and is raised to the minimum without a log entry.
float sanitised(float value, const char* what) {
    if (!std::isfinite(value)) {
        log::warning(std::string("Collider ") + what + " is not a finite number; using " +
                     std::to_string(kMinDimension) + " instead. Give the collider a real size.");
        return kMinDimension;
    }
    if (value < 0.0f) {
        log::warning(std::string("Collider ") + what + " is negative (" + std::to_string(value) +
                     "); using its absolute value. Give the collider a positive size.");
        value = -value;
    }
    return std::max(value, kMinDimension);
}

// One bad component discards all three, so the shape keeps its described proportions.
glm::vec3 sanitisedScale(const glm::vec3& scale) {
    if (!std::isfinite(scale.x) || !std::isfinite(scale.y) || !std::isfinite(scale.z)) {
        log::warning("Collider owner has a non-finite scale; using (1, 1, 1) for its collider.");
        return glm::vec3(1.0f);
    }
    // A mirrored object keeps a collider of the same extent.
    return glm::abs(scale);
}

}  // namespace

std::unique_ptr<btCollisionShape> createShape(const ShapeDesc& shape, const glm::vec3& scale) {
    const glm::vec3 s = sanitisedScale(scale);
    switch (shape.kind) {
        case ShapeKind::Box: {
            const glm::vec3 half(sanitised(shape.size.x * s.x, "size.x") * 0.5f,
                                 sanitised(shape.size.y * s.y, "size.y") * 0.5f,
                                 sanitised(shape.size.z * s.z, "size.z") * 0.5f);
            auto box = std::make_unique<btBoxShape>(toBullet(half));
            // The smallest half extent decides: at 0.05 the margin becomes 0.0125, and from 0.16
            // upwards it stays at 0.04.
            box->setMargin(std::min(kBoxMargin, 0.25f * std::min({half.x, half.y, half.z})));
            return box;
        }
        case ShapeKind::Sphere: {
            // A sphere cannot stretch unevenly, so the largest axis wins: radius 0.5 under scale
            // (1, 2, 3) gives 1.5.
            const float radius = sanitised(shape.radius * std::max({s.x, s.y, s.z}), "radius");
            return std::make_unique<btSphereShape>(radius);
        }
        case ShapeKind::Capsule: {
            const float radius = sanitised(shape.radius * std::max(s.x, s.z), "radius");
            const float height = sanitised(shape.height * s.y, "height");
            // The height counts both caps; a capsule shorter than its width is a sphere.
            const float cylinder = std::max(height - 2.0f * radius, 0.0f);
            // Bullet's capsule height excludes the caps and runs along y: radius 0.5 and height 2
            // leave a cylinder of 1.
            return std::make_unique<btCapsuleShape>(radius, cylinder);
        }
    }
    log::error("Collider has an unknown shape kind; using a unit box instead.");
    return std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
}

glm::vec3 getScaledCentre(const ShapeDesc& shape, const glm::vec3& scale) {
    // The scale keeps its sign here, unlike in createShape, so mirroring moves the centre across:
    // x of 1 under scale -2 lands at -2.
    const glm::vec3 centre = shape.centre * scale;
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(centre.z)) {
        log::warning("Collider centre is not finite; using the owner's origin instead.");
        return glm::vec3(0.0f);
    }
    return centre;
}

}  // namespace engine::physics::detail
