#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine::tween {

// How a path joins its waypoints.
enum class PathType : uint8_t {
    // Straight lines from waypoint to waypoint.
    Linear,
    // Cubic Bézier segments with authored handles (see PathDesc::points).
    CubicBezier,
    // A smooth curve through every waypoint, with handles worked out from the neighbours.
    CatmullRom,
};

// Where an object that follows a path faces.
enum class PathLook : uint8_t {
    // Its rotation is left alone.
    None,
    // It faces a fixed point.
    AtPoint,
    // It faces a little further along the path.
    Ahead,
};

// Where an object following a path faces.
struct PathFacing {
    PathLook look = PathLook::None;
    // The point faced with PathLook::AtPoint.
    glm::vec3 point{0.0f};
    // How far ahead (fraction of the path, 0..1) the object faces with PathLook::Ahead.
    float lookAhead = 0.01f;
};

// The name scene data uses for a path type ("CubicBezier").
std::string_view pathTypeName(PathType type);
std::optional<PathType> pathTypeFromName(std::string_view name);

// An authored path. It starts where the moving object is when its tween starts.
struct PathDesc {
    // Linear and CatmullRom: the waypoints after the start. CubicBezier: three points per
    // segment, the segment's end waypoint, then the handle leaving the segment's start, then
    // the handle arriving at its end waypoint.
    std::vector<glm::vec3> points;
    PathType type = PathType::Linear;
    // A closed path runs on from the last waypoint back to the start.
    bool closed = false;
    // Samples per curved segment for the constant-speed table; more is smoother and slower to build.
    int resolution = 10;
};

// A path built from a start point and a PathDesc, walked at constant speed by arc length.
class Path {
public:
    Path() = default;
    // Builds the path; bad descriptions are repaired with a warning (see Path.cpp).
    Path(const glm::vec3& start, const PathDesc& desc);

    // Total length in world units.
    float length() const { return length_; }
    bool closed() const { return closed_; }
    size_t segmentCount() const { return segments_.size(); }

    // The point a fraction (0..1, clamped) of the way along the path by distance.
    glm::vec3 pointAt(float fraction) const;
    // The point at a distance along the path (clamped, or wrapped on a closed path).
    glm::vec3 pointAtDistance(float distance) const;

private:
    struct Segment {
        glm::vec3 p0, c1, c2, p3;
    };
    // One row of the constant-speed table: distance from the start at (segment, u).
    struct Sample {
        float distance;
        uint32_t segment;
        float u;
    };

    static glm::vec3 evaluateSegment(const Segment& s, float u);

    std::vector<Segment> segments_;
    std::vector<Sample> samples_;
    glm::vec3 start_{0.0f};
    float length_ = 0.0f;
    bool closed_ = false;
};

}  // namespace engine::tween
