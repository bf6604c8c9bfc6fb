/*
 * Turns the waypoint list into a closed route and hands it to an endless path tween at the first
 * frame. Empty entries are dropped first, then the start is set aside so that the shuffle cannot
 * move it. After that the tween does the flying, with no per-frame code here.
 */
#include "enemies/RandomWaypoints.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"

void RandomWaypoints::reflect(engine::Reflector& r) {
    r.field("waypoints", waypoints);
    r.field("moveDuration", moveDuration);
}

void RandomWaypoints::onStart() {
    std::vector<engine::Transform*> points;
    for (const auto& waypoint : waypoints) {
        if (waypoint) points.push_back(waypoint.get());
    }
    if (points.size() != waypoints.size()) {
        engine::log::warning("WARNING: " + object().path() +
                             ": RandomWaypoints.waypoints has empty entries; the loop leaves them out");
    }
    if (points.empty()) {
        engine::log::warning("WARNING: " + object().path() +
                             ": RandomWaypoints has no waypoints, so the aircraft stays where it is");
        return;
    }
    // The last non-empty waypoint is the start: A, B, C, D may become D, B, A, C.
    engine::Transform* start = points.back();
    points.pop_back();
    ShuffleList(points);

    route_.clear();
    // Positions are copied, so moving a waypoint later does not change the route.
    route_.push_back(start->position());
    for (engine::Transform* point : points) route_.push_back(point->position());

    engine::tween::PathDesc path;
    path.points = route_;
    // A smooth curve through every waypoint of the route.
    path.type = engine::tween::PathType::CatmullRom;
    path.closed = true;
    path.resolution = 10;
    engine::tween::PathFacing facing;
    facing.look = engine::tween::PathLook::AtPoint;
    facing.point = kLookAtPoint;
    // Linear easing keeps the pace from dipping where one pass meets the next; -1 repeats without
    // end.
    engine::tween::path(transform(), path, moveDuration, facing)
        .setEase(engine::tween::Ease::Linear)
        .setLoops(-1, engine::tween::LoopType::Restart);
}
