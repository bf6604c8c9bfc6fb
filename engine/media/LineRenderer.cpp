/*
 * Holds a line's points and turns them into what gets drawn: a world-space point list, and the
 * width and colour at a given fraction of the way along. Nothing is cached, so a change to the
 * fields shows in the next query.
 */
#include "engine/media/LineRenderer.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"

namespace engine {

void LineRenderer::reflect(Reflector& r) {
    r.field("positions", positions);
    r.field("startWidth", startWidth);
    r.field("endWidth", endWidth);
    r.field("startColor", startColor);
    r.field("endColor", endColor);
    r.field("useWorldSpace", useWorldSpace);
    r.field("loop", loop);
}

void LineRenderer::setPosition(size_t index, const glm::vec3& position) {
    if (index >= positions.size()) {
        log::warning("LineRenderer on " + object().path() + ": point " + std::to_string(index) +
                     " does not exist (the line has " + std::to_string(positions.size()) +
                     "); grow positions first. Point ignored");
        return;
    }
    positions[index] = position;
}

std::vector<glm::vec3> LineRenderer::worldPoints() const {
    std::vector<glm::vec3> points;
    points.reserve(positions.size() + 1);
    for (const glm::vec3& p : positions) points.push_back(useWorldSpace ? p : transform().transformPoint(p));
    // Two points are not closed, since the extra segment would only retrace the first.
    if (loop && points.size() > 2) points.push_back(points.front());
    return points;
}

float LineRenderer::widthAt(float fraction) const {
    const float t = std::clamp(fraction, 0.0f, 1.0f);
    // Widths 0.2 to 0.6 at fraction 0.25 give 0.2 + 0.4 * 0.25 = 0.3; fractions beyond either end
    // take that end's width.
    return startWidth + (endWidth - startWidth) * t;
}

Color LineRenderer::colorAt(float fraction) const {
    const float t = std::clamp(fraction, 0.0f, 1.0f);
    return Color(startColor.vec() + (endColor.vec() - startColor.vec()) * t);
}

}  // namespace engine
