/*
 * Builds a path as a list of cubic Bézier segments, whatever its type, and walks it at constant
 * speed. The constructor converts the waypoints to segments, then samples them into a table of
 * distance travelled against segment and curve parameter. Lookups go the other way: pointAt scales
 * a fraction to a distance, and pointAtDistance finds the surrounding table rows and interpolates
 * the parameter between them. The table's distances never decrease, which the binary search needs.
 */
#include "engine/tween/Path.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine::tween {

namespace {

constexpr std::string_view kPathTypeNames[] = {"Linear", "CubicBezier", "CatmullRom"};

// Straight segments are a Bézier whose handles sit at thirds, so they are walked at even speed.
glm::vec3 third(const glm::vec3& from, const glm::vec3& to) { return from + (to - from) / 3.0f; }

}  // namespace

std::string_view pathTypeName(PathType type) {
    const auto index = static_cast<size_t>(type);
    return index < std::size(kPathTypeNames) ? kPathTypeNames[index] : "Linear";
}

std::optional<PathType> pathTypeFromName(std::string_view name) {
    for (size_t i = 0; i < std::size(kPathTypeNames); ++i) {
        if (kPathTypeNames[i] == name) return static_cast<PathType>(i);
    }
    return std::nullopt;
}

Path::Path(const glm::vec3& start, const PathDesc& desc) : start_(start), closed_(desc.closed) {
    int resolution = desc.resolution;
    if (resolution < 1) {
        log::warning("Tween path resolution " + std::to_string(resolution) +
                     " is below 1: using 1 sample per segment; give a resolution of 1 or more.");
        resolution = 1;
    }

    if (desc.type == PathType::CubicBezier) {
        // Integer division drops an incomplete segment: 7 points give 6, so one is ignored.
        const size_t whole = desc.points.size() / 3 * 3;
        if (whole != desc.points.size()) {
            log::warning(
                "Tween path: a cubic Bézier path needs three points per segment (waypoint and two "
                "handles), got " +
                std::to_string(desc.points.size()) + "; the last " +
                std::to_string(desc.points.size() - whole) + " are ignored.");
        }
        glm::vec3 from = start;
        for (size_t i = 0; i < whole; i += 3) {
            // The description lists the waypoint before its two handles, while a segment stores
            // start, handles, end; hence the order i + 1, i + 2, i.
            segments_.push_back({from, desc.points[i + 1], desc.points[i + 2], desc.points[i]});
            from = desc.points[i];
        }
        if (closed_ && !segments_.empty()) {
            // The closing segment continues both neighbours smoothly by mirroring their handles.
            const Segment& last = segments_.back();
            const Segment& first = segments_.front();
            // Mirroring puts each handle as far beyond the shared point as its neighbour lies
            // before it: on one axis, a waypoint at 10 with a handle at 8 gives 12. The new
            // segment is complete before push_back can move the storage that last and first refer
            // to.
            segments_.push_back({last.p3, 2.0f * last.p3 - last.c2, 2.0f * start - first.c1, start});
        }
    } else {
        std::vector<glm::vec3> knots{start};
        knots.insert(knots.end(), desc.points.begin(), desc.points.end());
        // The size check keeps a closed path without waypoints from gaining a segment from the
        // start to itself.
        if (closed_ && knots.size() > 1) knots.push_back(start);
        const size_t n = knots.size();
        for (size_t i = 0; i + 1 < n; ++i) {
            const glm::vec3& p1 = knots[i];
            const glm::vec3& p2 = knots[i + 1];
            if (desc.type == PathType::Linear) {
                segments_.push_back({p1, third(p1, p2), third(p2, p1), p2});
                continue;
            }
            // Catmull-Rom neighbours: a closed path wraps around, an open one repeats its ends.
            glm::vec3 p0 = i > 0 ? knots[i - 1] : (closed_ ? knots[n - 2] : p1);
            // The last knot of a closed path repeats the start, so wrapping skips it. With knots
            // S, A, B, S the first segment takes B as its p0 and the last takes A as its p3.
            glm::vec3 p3 = i + 2 < n ? knots[i + 2] : (closed_ ? knots[1] : p2);
            // The curve's tangent at p1 is (p2 - p0) / 2, and a Bézier handle sits a third of the
            // tangent away, which gives the division by 6.
            segments_.push_back({p1, p1 + (p2 - p0) / 6.0f, p2 - (p3 - p1) / 6.0f, p2});
        }
    }
    if (segments_.empty()) {
        log::warning("Tween path has no segments (" + std::to_string(desc.points.size()) +
                     " points): the object stays at its start; give the path at least one waypoint.");
        return;
    }

    // On a straight segment distance grows evenly with u, so its end is the only sample needed.
    const int samplesPerCurve = desc.type == PathType::Linear ? 1 : resolution;
    samples_.reserve(segments_.size() * static_cast<size_t>(samplesPerCurve) + 1);
    // The row for distance 0 gives every later row a predecessor, which pointAtDistance reads as
    // lo.
    samples_.push_back({0.0f, 0, 0.0f});
    glm::vec3 previous = start;
    for (uint32_t s = 0; s < segments_.size(); ++s) {
        for (int k = 1; k <= samplesPerCurve; ++k) {
            const float u = static_cast<float>(k) / static_cast<float>(samplesPerCurve);
            const glm::vec3 point = evaluateSegment(segments_[s], u);
            // Sums straight chords between samples, so a curve measures slightly short; a higher
            // resolution narrows the gap.
            length_ += glm::length(point - previous);
            samples_.push_back({length_, s, u});
            previous = point;
        }
    }
}

glm::vec3 Path::evaluateSegment(const Segment& s, float u) {
    const float v = 1.0f - u;
    return v * v * v * s.p0 + 3.0f * v * v * u * s.c1 + 3.0f * v * u * u * s.c2 + u * u * u * s.p3;
}

glm::vec3 Path::pointAt(float fraction) const {
    // NaN fails the comparison and counts as the start.
    const float f = fraction >= 0.0f ? std::min(fraction, 1.0f) : 0.0f;
    return pointAtDistance(f * length_);
}

glm::vec3 Path::pointAtDistance(float distance) const {
    if (segments_.empty()) return start_;
    // Waypoints that all coincide with the start give a length of 0, which must not reach fmod as
    // a divisor.
    if (!(length_ > 0.0f)) return segments_.back().p3;
    float d = distance;
    // fmod leaves a distance already within one lap as it is.
    if (closed_ && !(d >= 0.0f && d < length_)) {
        // fmod keeps the sign of d: with a length of 10, 23 becomes 3, and -3 stays -3 until a lap
        // is added to make 7. Exactly 10 becomes 0, the start again.
        d = std::fmod(d, length_);
        if (d < 0.0f) d += length_;
    }
    d = std::clamp(d, 0.0f, length_);

    // The first sample at or past d; the point lies between it and the one before.
    auto it = std::lower_bound(samples_.begin() + 1, samples_.end(), d,
                               [](const Sample& s, float value) { return s.distance < value; });
    if (it == samples_.end()) return segments_.back().p3;
    const Sample& hi = *it;
    const Sample& lo = *(it - 1);
    const float span = hi.distance - lo.distance;
    // For rows at distances 20 and 30, d = 25 gives 0.5; if their u values are 0.2 and 0.3, the
    // segment is evaluated at 0.25.
    const float alpha = span > 0.0f ? (d - lo.distance) / span : 0.0f;
    // The sample before may close the previous segment; it then starts this one at u = 0.
    const float loU = lo.segment == hi.segment ? lo.u : 0.0f;
    return evaluateSegment(segments_[hi.segment], loU + (hi.u - loU) * alpha);
}

}  // namespace engine::tween
