/*
 * Turns a distance along a chain of marker objects into a position and a direction. Marker
 * positions are read afresh at each query, while the length that limits the distance comes from
 * _pathLength, filled the first time it is needed. The marker list is either set by hand or
 * rebuilt from the child objects.
 */
#include "toolkit/SimpleVectorPath.h"

#include <algorithm>
#include <cctype>
#include <glm/geometric.hpp>
#include <string>

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace {

// Anything shorter counts as having no direction, so two markers in the same place do not cause a
// division by zero.
constexpr float kShortestSegment = 0.00001f;

glm::vec3 unitOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length < kShortestSegment ? glm::vec3(0.0f) : v / length;
}

}  // namespace

void SimpleVectorPath::reflect(engine::Reflector& r) {
    r.field("points", points);
    r.field("autoUpdate", autoUpdate);
    r.field("reverse", reverse);
}

float SimpleVectorPath::totalLength() {
    // A real length cannot be negative, so -1 means "not measured yet" and a measured length of 0
    // is kept too.
    if (_pathLength != -1.0f) return _pathLength;
    float sum = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) {
        if (!points[i - 1] || !points[i]) continue;
        sum += glm::distance(points[i - 1]->transform().position(), points[i]->transform().position());
    }
    _pathLength = sum;
    return _pathLength;
}

std::pair<glm::vec3, glm::vec3> SimpleVectorPath::GetPositionAndDirection(float distance) {
    std::vector<glm::vec3> at;
    for (const auto& p : points) {
        if (p) at.push_back(p->transform().position());
    }
    if (at.empty()) return {glm::vec3(0.0f), glm::vec3(0.0f)};
    if (at.size() == 1) return {at.front(), glm::vec3(0.0f)};
    distance = std::clamp(distance, 0.0f, totalLength());
    float runningStart = 0.0f;
    // Finds the first segment that ends at or beyond the distance. With markers at x = 0, 3 and 7
    // and a distance of 5, the first segment ends at 3 and is passed; the second ends at 7, so the
    // answer is 3 + (5 - 3) = 5, facing +x.
    for (size_t i = 1; i < at.size(); ++i) {
        const glm::vec3 segment = at[i] - at[i - 1];
        const float runningEnd = runningStart + glm::length(segment);
        if (runningEnd >= distance) {
            const glm::vec3 direction = unitOrZero(segment);
            return {at[i - 1] + direction * (distance - runningStart), direction};
        }
        runningStart = runningEnd;
    }
    // Reached when the markers have moved closer together since the length was measured, so that
    // the limit lies past the last segment.
    return {at.back(), unitOrZero(at.back() - at[at.size() - 2])};
}

void SimpleVectorPath::OnValidate() {
    if (!autoUpdate) return;
    points.clear();
    for (engine::Transform* child : transform().children()) {
        std::string name = child->object().name();
        // Taking unsigned char keeps bytes above 127 from reaching tolower as negative values,
        // which it does not accept.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (name.find("point") != std::string::npos) points.emplace_back(&child->object());
    }
    if (reverse) std::reverse(points.begin(), points.end());
}
