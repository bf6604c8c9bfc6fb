/*
 * Turns the authored fields of a path component into a tween of its own transform. The fields are
 * filled by name through reflect, and make gathers them afresh on each call, so later edits reach
 * the next tween made.
 */
#include "engine/tween/TweenPath.h"

#include "engine/tween/TransformTweens.h"

namespace engine::tween {

void TweenPath::reflect(Reflector& r) {
    r.field("waypoints", waypoints);
    r.field("pathType", pathType);
    r.field("closed", closed);
    r.field("resolution", resolution);
    r.field("space", space);
    r.field("look", look);
    r.field("lookAtPoint", lookAtPoint);
    r.field("lookAhead", lookAhead);
    TweenComponent::reflect(r);
}

Tween TweenPath::make() {
    PathDesc desc;
    // A copy, so the component keeps its waypoints for another make().
    desc.points = waypoints;
    desc.type = pathType;
    desc.closed = closed;
    desc.resolution = resolution;
    PathFacing facing;
    facing.look = look;
    facing.point = lookAtPoint;
    facing.lookAhead = lookAhead;
    return path(transform(), desc, duration, facing, space);
}

}  // namespace engine::tween
