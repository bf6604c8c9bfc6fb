/*
 * Holds the tweens and steps them once per frame. create() appends a record, its hooks and its
 * slot number to three parallel arrays and returns a handle that names the slot. update() walks
 * the records: simple tweens take a short path, while first steps, delays and loop ends go to
 * advance(), which leads to begin(), wrapLoop(), completeNow() and apply(). Killing only marks a
 * tween; freeKilled() removes it later. Getters, setters and callbacks may create tweens and so
 * move the records, which is why references to them are fetched again after such calls.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine::tween {

using detail::FastPath;
using detail::TweenHooks;
using detail::TweenRecord;
using detail::ValueKind;

namespace {

// How many tweens ahead of the one being stepped the pass asks memory for.
constexpr uint32_t kPrefetchAhead = 32;

// The Back eases swing by their overshoot; the others ignore it, so fast tweens need not keep it.
bool easeOvershoots(Ease ease) {
    return ease == Ease::InBack || ease == Ease::OutBack || ease == Ease::InOutBack;
}

// A record keeps a rotation in a vec4 as x, y, z, w, while the glm::quat constructor used in
// unpack() takes w first.
glm::vec4 pack(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat unpack(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }
glm::vec3 xyz(const glm::vec4& v) { return {v.x, v.y, v.z}; }

// The transform a pose tween writes, or nullptr once its object has been destroyed.
Transform* poseTarget(const TweenRecord& r) { return r.anchor->target != nullptr ? r.transform : nullptr; }

// The vector a tween starts from: its getter's, or the transform's pose (for a look-at, the
// world position it looks from). A destroyed transform reads as the identity pose.
glm::vec4 readVector(const TweenRecord& r, const TweenHooks& h) {
    if (r.pose == Pose::None) return h.getVector();
    const Transform* t = poseTarget(r);
    switch (r.pose) {
        case Pose::LocalPosition: return glm::vec4(t ? t->localPosition() : glm::vec3(0.0f), 0.0f);
        case Pose::LocalScale: return glm::vec4(t ? t->localScale() : glm::vec3(1.0f), 0.0f);
        default: return glm::vec4(t ? t->position() : glm::vec3(0.0f), 0.0f);
    }
}

glm::quat readRotation(const TweenRecord& r, const TweenHooks& h) {
    if (r.pose == Pose::None) return h.getRotation();
    const Transform* t = poseTarget(r);
    if (t == nullptr) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return r.pose == Pose::LocalRotation ? t->localRotation() : t->rotation();
}

void writeRotation(Transform& t, TweenHooks& h, Pose pose, const glm::quat& q) {
    if (pose == Pose::LocalRotation) {
        t.setLocalRotation(q);
    } else {
        h.parentInverse.setRotation(t, q);
    }
}

// Writes a position or scale tween's eased value to its transform.
void applyPoseVector(const TweenRecord& r, TweenHooks& h, Transform& t, float eased) {
    // change is a difference here: start 2 and change 6 at an eased 0.5 give 5. An ease that
    // leaves 0..1 carries the value past its ends.
    const glm::vec3 v = xyz(r.start) + xyz(r.change) * eased;
    if (r.pose == Pose::Position) {
        h.parentInverse.setPosition(t, v);
    } else if (r.pose == Pose::LocalPosition) {
        t.setLocalPosition(v);
    } else {
        t.setLocalScale(v);
    }
}

// The rotation of an Euler tween's eased angles.
glm::quat eulerTurn(const TweenRecord& r, TweenHooks& h, float eased) {
    return h.eulerTurns.at(xyz(r.start), xyz(r.change), eased);
}

// Writes a rotation tween's eased value to its transform (nullptr: destroyed, nothing to write).
void applyPoseRotation(TweenRecord& r, TweenHooks& h, Transform* t, float eased) {
    switch (r.kind) {
        case ValueKind::Rotation:
            // For this kind change holds the end rotation itself, not a difference, so slerp can
            // run between the two.
            if (t) writeRotation(*t, h, r.pose, glm::slerp(unpack(r.start), unpack(r.change), eased));
            break;
        case ValueKind::Euler:
            if (t) writeRotation(*t, h, r.pose, eulerTurn(r, h, eased));
            break;
        case ValueKind::BlendEuler: {
            // start holds the angles already turned, so only the missing turn is put on top of the
            // current rotation, and other tweens' turns survive. With change 90 on one axis, going
            // from an eased 0.25 to 0.5 takes amount to 45 while start is 22.5, so step turns by
            // 22.5.
            const glm::vec3 amount = xyz(r.change) * eased;
            const glm::quat step = quatFromEuler(amount) * glm::inverse(quatFromEuler(xyz(r.start)));
            r.start = glm::vec4(amount, 0.0f);
            if (t) {
                const glm::quat now = r.pose == Pose::LocalRotation ? t->localRotation() : t->rotation();
                writeRotation(*t, h, r.pose, glm::normalize(step * now));
            }
            break;
        }
        default: break;
    }
}

// Where a path tween's object is at an eased fraction of the path.
struct PathPoint {
    float distance;
    glm::vec3 position;
};

PathPoint pathPoint(const TweenRecord& r, const detail::PathRun& run, float eased) {
    // The path is already built from the position at start, so start is only an extra offset: zero
    // at first, and moved on by each incremental loop.
    const float distance = eased * run.path.length();
    return {distance, xyz(r.start) + run.path.pointAtDistance(distance)};
}

// The rotation a path tween's object faces at a point of its path, or nothing to leave it be.
std::optional<glm::quat> pathFacing(const detail::PathRun& run, const PathPoint& at, bool backwards) {
    if (run.facing.look == PathLook::AtPoint) return lookRotation(run.facing.point - at.position);
    if (run.facing.look != PathLook::Ahead) return std::nullopt;
    // Faces the way it moves, also on the way back of a yoyo.
    const float ahead = (backwards ? -run.facing.lookAhead : run.facing.lookAhead) * run.path.length();
    glm::vec3 direction =
        run.path.pointAtDistance(at.distance + ahead) - run.path.pointAtDistance(at.distance);
    // A squared length below 1e-12 means the two points lie within a millionth of a unit, too
    // close to give a direction. The stretch on the other side is tried instead, and if that is as
    // short the object keeps its rotation.
    if (glm::dot(direction, direction) < 1e-12f) {
        direction = run.path.pointAtDistance(at.distance) - run.path.pointAtDistance(at.distance - ahead);
    }
    if (glm::dot(direction, direction) >= 1e-12f) return lookRotation(direction);
    return std::nullopt;
}

// Moves a path tween's transform to its eased point, and turns it the way it faces.
void applyPosePath(const TweenRecord& r, TweenHooks& h, Transform& t, float eased) {
    const detail::PathRun& run = *h.path;
    const PathPoint at = pathPoint(r, run, eased);
    // A world position is brought into the parent's space first, so that position and facing can
    // be written together in one local call.
    const glm::vec3 local =
        r.pose == Pose::LocalPosition ? at.position : h.parentInverse.localPosition(t, at.position);
    if (const std::optional<glm::quat> facing = pathFacing(run, at, r.backwards)) {
        t.setLocalPositionAndRotation(local, h.parentInverse.localRotation(t, *facing));
    } else {
        t.setLocalPosition(local);
    }
}

// Writes a pose tween's eased value to its transform (nullptr: destroyed, nothing to write).
void applyPose(TweenRecord& r, TweenHooks& h, Transform* t, float eased) {
    if (t == nullptr) {
        // A blendable rotation still keeps count of what it has turned.
        if (r.kind == ValueKind::BlendEuler) applyPoseRotation(r, h, t, eased);
        return;
    }
    switch (r.kind) {
        case ValueKind::Vector: applyPoseVector(r, h, *t, eased); break;
        case ValueKind::Path: applyPosePath(r, h, *t, eased); break;
        default: applyPoseRotation(r, h, t, eased); break;
    }
}

// The step of a started pose tween whose owner lives, while it stays inside its loop; false
// when it reaches a loop end or its object is gone, for advance() to handle.
// The hooks are reached only by the tweens that need them, so that a crowd of moving roots
// streams through its records and transforms alone.
bool stepPose(TweenRecord& r, const std::unique_ptr<TweenHooks>& hooks, float delta) {
    // The new position stays in a local until the step is certain: on false nothing has changed,
    // and advance() adds the same delta itself.
    const float position = r.position + delta;
    if (position >= r.duration || r.anchor->target == nullptr) return false;
    r.position = position;
    // Position times the rounded inverse can land a hair above 1 even when position is below
    // duration.
    const float p = std::min(position * detail::inverseDuration(r.duration), 1.0f);
    // Fast tweens have eases that take no overshoot.
    const float eased =
        detail::kEaseFunctions[static_cast<int>(r.ease)](r.backwards ? 1.0f - p : p, kDefaultOvershoot);
    Transform& t = *r.transform;
    switch (r.fast) {
        case FastPath::Position: {
            const glm::vec3 v = xyz(r.start) + xyz(r.change) * eased;
            if (t.parent() == nullptr) {
                t.setPosition(v);
            } else {
                hooks->parentInverse.setPosition(t, v);
            }
            break;
        }
        case FastPath::LocalPosition: t.setLocalPosition(xyz(r.start) + xyz(r.change) * eased); break;
        case FastPath::LocalScale: t.setLocalScale(xyz(r.start) + xyz(r.change) * eased); break;
        case FastPath::Path: applyPosePath(r, *hooks, t, eased); break;
        default: applyPoseRotation(r, *hooks, &t, eased); break;
    }
    return true;
}

// NaN fails the first comparison and infinity the second test. Both, like negative values, become
// 0, which makes advance() complete the tween on its first step.
float checkedDuration(float duration) {
    if (duration >= 0.0f && std::isfinite(duration)) return duration;
    log::warning("Tween duration " + std::to_string(duration) +
                 " is not a finite number of seconds of 0 or more: the tween completes at once; give a "
                 "duration of 0 or more.");
    return 0.0f;
}

float checkedDelta(float delta, const char* clock) {
    if (delta >= 0.0f && std::isfinite(delta)) return delta;
    log::error(std::string("Tween step skipped for ") + clock + " tweens: delta " + std::to_string(delta) +
               " is not a finite number of seconds of 0 or more; pass the frame's delta time.");
    return 0.0f;
}

}  // namespace

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() = default;

// Stores the tween in three arrays at the same index. The slot maps a handle to that index, which
// may change when other tweens are freed, while the slot does not. Hooks are allocated one by one,
// so their address holds when the arrays grow.
Tween TweenManager::create(TweenRecord record, TweenHooks hooks, float duration) {
    record.duration = checkedDuration(duration);
    refreshFast(record, hooks);

    uint32_t slot = 0;
    if (freeSlots_.empty()) {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    } else {
        // A reused slot had its generation raised when it was freed, so handles to its former
        // tween do not match the new one.
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    slots_[slot].dense = static_cast<uint32_t>(records_.size());
    records_.push_back(record);
    hooks_.push_back(std::make_unique<TweenHooks>(std::move(hooks)));
    slotOf_.push_back(slot);
    return Tween(this, slot, slots_[slot].generation);
}

Tween TweenManager::createPose(TweenRecord record, Transform& transform, Pose pose, float duration) {
    record.transform = &transform;
    // The distance from a transform's address to its pose. update() adds it to a transform's
    // address to prefetch the pose without reading the transform.
    poseOffset_ =
        reinterpret_cast<uintptr_t>(transform.poseAddress()) - reinterpret_cast<uintptr_t>(&transform);
    record.anchor = transform.anchor();
    record.pose = pose;
    TweenHooks hooks;
    // The record's plain anchor pointer is still read after the transform is destroyed, so the
    // hooks take a hold on the anchor.
    hooks.owner = detail::AnchorHold(transform.anchor());
    hooks.target = &transform;
    return create(record, std::move(hooks), duration);
}

Tween TweenManager::to(Transform& transform, Pose pose, const glm::vec3& end, float duration) {
    if (pose != Pose::Position && pose != Pose::LocalPosition && pose != Pose::LocalScale) {
        log::error(
            "Tween not created: a transform vector tween moves Pose::Position or LocalPosition or scales "
            "Pose::LocalScale; use rotate for rotations.");
        return {};
    }
    TweenRecord record;
    record.kind = ValueKind::Vector;
    // Until the tween starts, change holds the end as it was given. begin() works out the
    // difference once it knows the start value.
    record.change = glm::vec4(end, 0.0f);
    return createPose(record, transform, pose, duration);
}

Tween TweenManager::rotate(Transform& transform, Pose pose, const glm::vec3& endDegrees, float duration,
                           RotateMode mode) {
    if (pose != Pose::Rotation && pose != Pose::LocalRotation) {
        log::error("Tween not created: a transform rotation tween turns Pose::Rotation or LocalRotation.");
        return {};
    }
    TweenRecord record;
    record.kind = ValueKind::Euler;
    record.rotateMode = mode;
    record.change = glm::vec4(endDegrees, 0.0f);
    return createPose(record, transform, pose, duration);
}

Tween TweenManager::rotateBlendable(Transform& transform, Pose pose, const glm::vec3& byDegrees,
                                    float duration) {
    if (pose != Pose::Rotation && pose != Pose::LocalRotation) {
        log::error(
            "Tween not created: a transform blendable rotation tween turns Pose::Rotation or LocalRotation.");
        return {};
    }
    TweenRecord record;
    record.kind = ValueKind::BlendEuler;
    record.change = glm::vec4(byDegrees, 0.0f);
    return createPose(record, transform, pose, duration);
}

Tween TweenManager::path(Transform& transform, Pose pose, const PathDesc& path, float duration,
                         const PathFacing& facing) {
    if (pose != Pose::Position && pose != Pose::LocalPosition) {
        log::error("Tween not created: a transform path tween moves Pose::Position or LocalPosition.");
        return {};
    }
    TweenRecord record;
    record.kind = ValueKind::Path;
    Tween made = createPose(record, transform, pose, duration);
    // create() has just appended this tween, so its hooks are the last ones.
    detail::TweenHooks& h = *hooks_.back();
    h.path = std::make_unique<detail::PathRun>();
    // Only the description is kept now; the path itself is built in begin(), from where the
    // transform is by then.
    h.path->desc = path;
    h.path->facing = facing;
    return made;
}

Tween TweenManager::lookAt(Transform& transform, const glm::vec3& point, float duration) {
    TweenRecord record;
    record.kind = ValueKind::LookAt;
    record.change = glm::vec4(point, 0.0f);
    return createPose(record, transform, Pose::Rotation, duration);
}

Tween TweenManager::to(float& value, float end, float duration) {
    TweenRecord record;
    record.kind = ValueKind::FloatRef;
    // The tween writes through this address, so the float must stay in place while the tween
    // lives; an owner set with setOwner() ends the tween along with it.
    record.direct = &value;
    record.change.x = end;
    return create(record, {}, duration);
}

Tween TweenManager::to(std::function<float()> get, std::function<void(float)> set, float end,
                       float duration) {
    if (!get || !set) {
        log::error("Tween not created: a float tween needs both a getter and a setter.");
        return {};
    }
    TweenRecord record;
    record.kind = ValueKind::Float;
    record.change.x = end;
    TweenHooks hooks;
    hooks.getFloat = std::move(get);
    hooks.setFloat = std::move(set);
    return create(record, std::move(hooks), duration);
}

Tween TweenManager::to(std::function<glm::vec2()> get, std::function<void(const glm::vec2&)> set,
                       const glm::vec2& end, float duration) {
    // Tested here, since the wrapping closures below are non-empty even around an empty function.
    if (!get || !set) {
        log::error("Tween not created: a vec2 tween needs both a getter and a setter.");
        return {};
    }
    // Shares the vec4 tween by filling the unused components with 0 at both ends, so (1, 2)
    // travels as (1, 2, 0, 0) and their change stays 0.
    return to([get = std::move(get)] { return glm::vec4(get(), 0.0f, 0.0f); },
              [set = std::move(set)](const glm::vec4& v) { set(glm::vec2(v)); }, glm::vec4(end, 0.0f, 0.0f),
              duration);
}

Tween TweenManager::to(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                       const glm::vec3& end, float duration) {
    if (!get || !set) {
        log::error("Tween not created: a vec3 tween needs both a getter and a setter.");
        return {};
    }
    return to([get = std::move(get)] { return glm::vec4(get(), 0.0f); },
              [set = std::move(set)](const glm::vec4& v) { set(glm::vec3(v)); }, glm::vec4(end, 0.0f),
              duration);
}

Tween TweenManager::to(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                       const glm::vec4& end, float duration) {
    if (!get || !set) {
        log::error("Tween not created: a vec4 tween needs both a getter and a setter.");
        return {};
    }
    TweenRecord record;
    record.kind = ValueKind::Vector;
    record.change = end;
    TweenHooks hooks;
    hooks.getVector = std::move(get);
    hooks.setVector = std::move(set);
    return create(record, std::move(hooks), duration);
}

Tween TweenManager::to(std::function<Color()> get, std::function<void(const Color&)> set, const Color& end,
                       float duration) {
    if (!get || !set) {
        log::error("Tween not created: a colour tween needs both a getter and a setter.");
        return {};
    }
    return to([get = std::move(get)] { return get().vec(); },
              [set = std::move(set)](const glm::vec4& v) { set(Color(v)); }, end.vec(), duration);
}

Tween TweenManager::to(std::function<glm::quat()> get, std::function<void(const glm::quat&)> set,
                       const glm::quat& end, float duration) {
    if (!get || !set) {
        log::error("Tween not created: a rotation tween needs both a getter and a setter.");
        return {};
    }
    TweenRecord record;
    record.kind = ValueKind::Rotation;
    record.change = pack(end);
    TweenHooks hooks;
    hooks.getRotation = std::move(get);
    hooks.setRotation = std::move(set);
    return create(record, std::move(hooks), duration);
}

Tween TweenManager::rotate(std::function<glm::quat()> get, std::function<void(const glm::quat&)> set,
                           const glm::vec3& endDegrees, float duration, RotateMode mode) {
    if (!get || !set) {
        log::error("Tween not created: an Euler rotation tween needs both a getter and a setter.");
        return {};
    }
    TweenRecord record;
    record.kind = ValueKind::Euler;
    record.rotateMode = mode;
    record.change = glm::vec4(endDegrees, 0.0f);
    TweenHooks hooks;
    hooks.getRotation = std::move(get);
    hooks.setRotation = std::move(set);
    return create(record, std::move(hooks), duration);
}

Tween TweenManager::rotateBlendable(std::function<glm::quat()> get, std::function<void(const glm::quat&)> set,
                                    const glm::vec3& byDegrees, float duration) {
    if (!get || !set) {
        log::error("Tween not created: a blendable rotation tween needs both a getter and a setter.");
        return {};
    }
    TweenRecord record;
    record.kind = ValueKind::BlendEuler;
    record.change = glm::vec4(byDegrees, 0.0f);
    TweenHooks hooks;
    hooks.getRotation = std::move(get);
    hooks.setRotation = std::move(set);
    return create(record, std::move(hooks), duration);
}

Tween TweenManager::lookAt(std::function<glm::quat()> get, std::function<void(const glm::quat&)> set,
                           std::function<glm::vec3()> position, const glm::vec3& point, float duration) {
    if (!get || !set || !position) {
        log::error(
            "Tween not created: a look-at tween needs a rotation getter and setter and a position getter.");
        return {};
    }
    TweenRecord record;
    record.kind = ValueKind::LookAt;
    record.change = glm::vec4(point, 0.0f);
    TweenHooks hooks;
    hooks.getRotation = std::move(get);
    hooks.setRotation = std::move(set);
    hooks.getVector = [position = std::move(position)] { return glm::vec4(position(), 0.0f); };
    return create(record, std::move(hooks), duration);
}

Tween TweenManager::path(PathFollower follower, const PathDesc& path, float duration) {
    if (!follower.getPosition || !follower.setPosition) {
        log::error("Tween not created: a path tween needs a position getter and setter.");
        return {};
    }
    if (follower.facing.look != PathLook::None && !follower.setRotation) {
        log::warning(
            "Path tween: a look mode is set but no rotation setter; the object will not turn. Give "
            "PathFollower::setRotation.");
        // Setting None matters: applyValue() calls setRotation whenever pathFacing() gives a
        // rotation, and here there is none to call.
        follower.facing.look = PathLook::None;
    }
    TweenRecord record;
    record.kind = ValueKind::Path;
    TweenHooks hooks;
    hooks.getVector = [get = std::move(follower.getPosition)] { return glm::vec4(get(), 0.0f); };
    hooks.setVector = [set = std::move(follower.setPosition)](const glm::vec4& v) { set(glm::vec3(v)); };
    hooks.setRotation = std::move(follower.setRotation);
    hooks.path = std::make_unique<detail::PathRun>();
    hooks.path->desc = path;
    hooks.path->facing = follower.facing;
    return create(record, std::move(hooks), duration);
}

void TweenManager::update(float scaledDelta, float unscaledDelta) {
    // A nested pass would step tweens twice in a frame and free records that the outer loop still
    // walks over.
    if (updating_) {
        log::error(
            "TweenManager::update called from inside a tween callback: ignored; step tweens once per frame.");
        return;
    }
    const float scaled = checkedDelta(scaledDelta, "scaled");
    const float unscaled = checkedDelta(unscaledDelta, "unscaled");
    updating_ = true;
    // Tweens created by callbacks during this pass are appended and wait for the next frame.
    const auto count = static_cast<uint32_t>(records_.size());
    for (uint32_t i = 0; i < count; ++i) {
        // Past the cache a frame waits on memory: ask early for the pose (and liveness cell) of
        // a tween a few places on. A prefetch of a gone transform's address is harmless: it never
        // faults, and nothing of the transform itself is read for it.
        if (i + kPrefetchAhead < count) {
            const TweenRecord& ahead = records_[i + kPrefetchAhead];
            if (ahead.anchor != nullptr) __builtin_prefetch(ahead.anchor);
            if (ahead.pose != Pose::None) {
                // Address arithmetic only: the transform may be gone, and is not read for this.
                __builtin_prefetch(reinterpret_cast<const void*>(
                    reinterpret_cast<uintptr_t>(ahead.transform) + poseOffset_));
            }
        }
        TweenRecord& r = records_[i];
        const float delta = r.unscaled ? unscaled : scaled;
        // A fast tween is running; the others are checked before advance().
        if (r.fast == FastPath::FloatRef) {
            const float position = r.position + delta;
            // At the loop's end the position is left unchanged and control falls through to
            // advance(), which adds delta itself.
            if (position < r.duration) {
                r.position = position;
                const float p = position * detail::inverseDuration(r.duration);
                const float eased = detail::kEaseFunctions[static_cast<int>(r.ease)](
                    r.backwards ? 1.0f - p : p, kDefaultOvershoot);
                *r.direct = r.start.x + r.change.x * eased;
                continue;
            }
        } else if (r.fast != FastPath::None) {
            if (stepPose(r, hooks_[i], delta)) continue;
        } else if (r.state != TweenState::Running) {
            continue;
        }
        advance(i, delta);
    }
    updating_ = false;
    // Removal waits until here because it moves the last record into the gap, which would upset
    // the indexes in the loop above.
    freeKilled();
}

// Takes one tween through a step that the quick paths cannot do: liveness first, then delay,
// start, loop ends and the value. A dead owner is found before the tween's getter or setter could
// touch it.
void TweenManager::advance(uint32_t index, float delta) {
    const TweenRecord& first = records_[index];
    if ((first.anchor != nullptr && first.anchor->target == nullptr) ||
        (first.hasAlive && !hooks_[index]->alive())) {
        killNow(index, false);
        return;
    }
    // alive() may have created tweens and moved the records, so the record is fetched after it.
    // The hooks reference stays good, as hooks do not move with their array.
    TweenRecord* r = &records_[index];
    TweenHooks& h = *hooks_[index];
    if (h.delayLeft > 0.0f) {
        h.delayLeft -= delta;
        if (h.delayLeft > 0.0f) return;
        // Time left over from the delay goes into the tween: with 0.1 seconds to wait and a delta
        // of 0.25, 0.15 is played in this same step.
        delta = -h.delayLeft;
        h.delayLeft = 0.0f;
        // A tween replayed after a rewind is already started, so the end of its delay can make it
        // fast again.
        refreshFast(*r, h);
    }
    if (!r->started) {
        begin(index);
        r = &records_[index];
        if (r->state != TweenState::Running) return;
    }
    r->position += delta;
    // One long step may cross several loops: an endless tween of 1 second at 0.75 with a delta of
    // 2.5 reaches 3.25, wraps three times and goes on from 0.25.
    while (r->position >= r->duration) {
        const bool lastLoop = h.loops >= 0 && h.loopsDone + 1 >= h.loops;
        // Without the duration test a loop of no length would subtract 0 for ever.
        if (lastLoop || r->duration <= 0.0f) {
            completeNow(index);
            return;
        }
        wrapLoop(index);
        r = &records_[index];
        if (r->state != TweenState::Running) return;
    }
    apply(index);
}

// Runs once, on the first step or when completed early. It reads the start value, then turns
// change from the end as given into the form the steps use for this kind.
void TweenManager::begin(uint32_t index) {
    TweenHooks& h = *hooks_[index];
    const ValueKind kind = records_[index].kind;
    // Getters may run game code that makes tweens, so the record is looked up again after them.
    glm::vec4 current{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    switch (kind) {
        case ValueKind::FloatRef: current.x = *records_[index].direct; break;
        case ValueKind::Float: current.x = h.getFloat(); break;
        case ValueKind::Vector:
        case ValueKind::Path: current = readVector(records_[index], h); break;
        case ValueKind::Rotation:
        case ValueKind::Euler: rotation = readRotation(records_[index], h); break;
        case ValueKind::LookAt:
            rotation = readRotation(records_[index], h);
            current = readVector(records_[index], h);
            break;
        case ValueKind::BlendEuler: break;
    }

    TweenRecord& r = records_[index];
    r.started = true;
    const glm::vec4 given = r.change;
    switch (kind) {
        case ValueKind::FloatRef:
        case ValueKind::Float:
        case ValueKind::Vector:
            r.start = current;
            // From 2 to an end of 10 the change is 8; as a relative tween the 10 is the change and
            // it ends at 12.
            r.change = h.relative ? given : given - current;
            break;
        case ValueKind::Rotation:
            r.start = pack(rotation);
            r.change = h.relative ? pack(unpack(given) * rotation) : given;
            break;
        case ValueKind::Euler: {
            const glm::vec3 from = eulerFromQuat(rotation);
            glm::vec3 by = xyz(given);
            // Relative angles are used as given. Otherwise from 170 to -170 turns by 20 in Fast
            // mode, the short way, and by -340 in the other.
            if (!h.relative) {
                by = r.rotateMode == RotateMode::Fast
                         ? glm::vec3(deltaAngle(from.x, by.x), deltaAngle(from.y, by.y),
                                     deltaAngle(from.z, by.z))
                         : by - from;
            }
            r.start = glm::vec4(from, 0.0f);
            r.change = glm::vec4(by, 0.0f);
            break;
        }
        case ValueKind::LookAt:
            // From here on it is a plain rotation tween. The direction is fixed now, so moving the
            // object later does not change its aim.
            r.kind = ValueKind::Rotation;
            r.start = pack(rotation);
            r.change = pack(lookRotation(xyz(given) - xyz(current)));
            break;
        case ValueKind::BlendEuler: r.start = glm::vec4(0.0f); break;
        case ValueKind::Path: {
            detail::PathRun& run = *h.path;
            // Shifts a copy, leaving the stored description as it was given. With the start at (2,
            // 0, 0) a relative point (0, 0, 5) becomes (2, 0, 5).
            PathDesc desc = run.desc;
            if (h.relative) {
                for (glm::vec3& p : desc.points) p += xyz(current);
            }
            run.path = Path(xyz(current), desc);
            r.start = glm::vec4(0.0f);
            break;
        }
    }
    // Incremental loops move start and change, so the first pair is kept for rewindNow().
    h.firstStart = r.start;
    h.firstChange = r.change;
    refreshFast(r, h);
}

void TweenManager::apply(uint32_t index) {
    const TweenRecord& r = records_[index];
    // A tween without duration counts as finished at once, which also avoids using the inverse of
    // 0.
    float p =
        r.duration > 0.0f ? std::clamp(r.position * detail::inverseDuration(r.duration), 0.0f, 1.0f) : 1.0f;
    // Flipped before easing, so the way back retraces the same curve: 0.25 of the way back is
    // eased as 0.75.
    if (r.backwards) p = 1.0f - p;
    applyValue(index, detail::kEaseFunctions[static_cast<int>(r.ease)](p, hooks_[index]->overshoot));
    // The setter may have run game code, so the record is looked up again, and a tween it killed
    // gets no update call.
    if (records_[index].hasOnUpdate && records_[index].state != TweenState::Killed) hooks_[index]->onUpdate();
}

void TweenManager::applyValue(uint32_t index, float eased) {
    TweenRecord& r = records_[index];
    if (r.pose != Pose::None) {
        applyPose(r, *hooks_[index], poseTarget(r), eased);
        return;
    }
    TweenHooks& h = *hooks_[index];
    switch (r.kind) {
        case ValueKind::FloatRef: *r.direct = r.start.x + r.change.x * eased; break;
        case ValueKind::Float: h.setFloat(r.start.x + r.change.x * eased); break;
        case ValueKind::Vector: h.setVector(r.start + r.change * eased); break;
        case ValueKind::Rotation: h.setRotation(glm::slerp(unpack(r.start), unpack(r.change), eased)); break;
        case ValueKind::Euler: h.setRotation(eulerTurn(r, h, eased)); break;
        case ValueKind::LookAt: break;  // turned into Rotation when it starts
        case ValueKind::BlendEuler: {
            const glm::vec3 amount = xyz(r.change) * eased;
            const glm::quat step = quatFromEuler(amount) * glm::inverse(quatFromEuler(xyz(r.start)));
            // Stored before the getter and setter run, since either may create tweens and move the
            // records away from under r.
            r.start = glm::vec4(amount, 0.0f);
            h.setRotation(glm::normalize(step * h.getRotation()));
            break;
        }
        case ValueKind::Path: {
            const detail::PathRun& run = *h.path;
            const PathPoint at = pathPoint(r, run, eased);
            const bool backwards = r.backwards;
            h.setVector(glm::vec4(at.position, 0.0f));
            if (const std::optional<glm::quat> facing = pathFacing(run, at, backwards))
                h.setRotation(*facing);
            break;
        }
    }
}

// Ends one loop and prepares the next. completeNow() also calls it for loops that were not played,
// where the position may go below 0; finish() then sets it.
void TweenManager::wrapLoop(uint32_t index) {
    if (records_[index].kind == ValueKind::BlendEuler) {
        // A blendable rotation lands the rest of this loop's turn before the next loop begins.
        applyValue(index, records_[index].backwards ? 0.0f : 1.0f);
    }
    TweenRecord& r = records_[index];
    TweenHooks& h = *hooks_[index];
    ++h.loopsDone;
    // Subtracting keeps the time past the end for the next loop, so the pace does not slip.
    r.position -= r.duration;
    switch (r.loopType) {
        case LoopType::Restart: break;
        case LoopType::Yoyo: r.backwards = !r.backwards; break;
        case LoopType::Incremental:
            switch (r.kind) {
                case ValueKind::Rotation: {
                    const glm::quat from = unpack(r.start);
                    const glm::quat to = unpack(r.change);
                    r.start = r.change;
                    // Applies the same turn again from the new start: a loop from 0 to 90 degrees
                    // about an axis is followed by one from 90 to 180.
                    r.change = pack(glm::normalize(to * glm::inverse(from) * to));
                    break;
                }
                // The loop has just landed, so start equals change and becomes 0; with change 90,
                // an eased 0.1 of the next loop then turns 9 degrees further.
                case ValueKind::BlendEuler: r.start -= r.change; break;
                case ValueKind::Path:
                    // Moves the path on by the gap between its ends; a path that ends where it
                    // began stays in place.
                    r.start += glm::vec4(h.path->path.pointAt(1.0f) - h.path->path.pointAt(0.0f), 0.0f);
                    break;
                default: r.start += r.change; break;
            }
            break;
    }
}

void TweenManager::finish(uint32_t index) {
    // Set to the exact end so that apply() reaches 1, or 0 when the last loop runs backwards.
    records_[index].position = records_[index].duration;
    apply(index);
    if (records_[index].state == TweenState::Killed) return;
    // Done is set before the callback, so on-complete can restart the tween and the auto-kill test
    // below then leaves it alone.
    records_[index].state = TweenState::Done;
    refreshFast(records_[index], *hooks_[index]);
    if (hooks_[index]->onComplete) hooks_[index]->onComplete();
    // The on-complete call may have rewound or killed the tween.
    if (records_[index].state == TweenState::Done && hooks_[index]->autoKill) killNow(index, true);
}

void TweenManager::completeNow(uint32_t index) {
    const TweenState state = records_[index].state;
    if (state == TweenState::Done || state == TweenState::Killed) return;
    if (!records_[index].started) {
        hooks_[index]->delayLeft = 0.0f;
        begin(index);
        if (records_[index].state == TweenState::Killed) return;
    }
    // An endless tween ends with the loop it is in. A count of 3 gives 2, the loop finish() plays
    // out.
    const int32_t lastLoop = hooks_[index]->loops < 0 ? hooks_[index]->loopsDone : hooks_[index]->loops - 1;
    // Each remaining loop is wrapped rather than skipped, as direction and offset build up: a yoyo
    // of 4 loops flips three times and ends at its start value.
    while (hooks_[index]->loopsDone < lastLoop) {
        wrapLoop(index);
        if (records_[index].state == TweenState::Killed) return;
    }
    finish(index);
}

// Returns to the first loop, paused. started stays set, so playing again reuses the first start
// value and does not read it anew.
void TweenManager::rewindNow(uint32_t index) {
    TweenRecord& r = records_[index];
    TweenHooks& h = *hooks_[index];
    h.delayLeft = h.delay;
    h.loopsDone = 0;
    r.backwards = false;
    r.position = 0.0f;
    r.state = TweenState::Paused;
    refreshFast(r, h);
    if (!r.started) return;
    // A blendable rotation keeps what it has turned in start; turning back to 0 undoes it.
    if (r.kind != ValueKind::BlendEuler) {
        r.start = h.firstStart;
        r.change = h.firstChange;
    }
    // Comes last: a setter run here may create tweens, and r must not be used after that.
    applyValue(index, detail::kEaseFunctions[static_cast<int>(r.ease)](0.0f, h.overshoot));
}

// Marks the tween and queues its slot; the record stays in place until freeKilled(). The early
// return keeps a slot from being queued twice, which would free another tween's record.
void TweenManager::killNow(uint32_t index, bool callOnKill) {
    TweenRecord& r = records_[index];
    if (r.state == TweenState::Killed) return;
    r.state = TweenState::Killed;
    r.fast = FastPath::None;
    ++killedCount_;
    killed_.push_back(slotOf_[index]);
    if (callOnKill && hooks_[index]->onKill) hooks_[index]->onKill();
}

// Closes each gap with the last record, keeping the arrays dense. Killing B in A, B, C, D moves D
// to index 1 and points D's slot there.
void TweenManager::freeKilled() {
    for (const uint32_t slot : killed_) {
        // Looked up anew for each slot, since an earlier removal may have moved this record.
        const uint32_t index = slots_[slot].dense;
        const auto last = static_cast<uint32_t>(records_.size() - 1);
        if (index != last) {
            records_[index] = records_[last];
            hooks_[index] = std::move(hooks_[last]);
            slotOf_[index] = slotOf_[last];
            slots_[slotOf_[index]].dense = index;
        }
        records_.pop_back();
        hooks_.pop_back();
        slotOf_.pop_back();
        ++slots_[slot].generation;
        freeSlots_.push_back(slot);
    }
    killed_.clear();
    killedCount_ = 0;
}

int TweenManager::killAll(const void* target, bool complete) {
    if (target == nullptr) {
        log::warning(
            "tween::killAll(target): the target is null, nothing killed; pass the object the tweens "
            "were made for.");
        return 0;
    }
    int killed = 0;
    // Counted beforehand, so tweens that callbacks create during the loop are left alone.
    const size_t count = records_.size();
    for (uint32_t i = 0; i < count; ++i) {
        if (records_[i].state == TweenState::Killed || hooks_[i]->target != target) continue;
        ++killed;
        if (complete) completeNow(i);
        killNow(i, true);
    }
    return killed;
}

int TweenManager::killById(std::string_view id, bool complete) {
    if (id.empty()) {
        log::warning("tween::killById: the id is empty, nothing killed; pass the id given with setId.");
        return 0;
    }
    int killed = 0;
    const size_t count = records_.size();
    for (uint32_t i = 0; i < count; ++i) {
        if (records_[i].state == TweenState::Killed || hooks_[i]->id != id) continue;
        ++killed;
        if (complete) completeNow(i);
        killNow(i, true);
    }
    return killed;
}

// Calls no callbacks. During a pass the records are only marked, and update() frees them at its
// end.
void TweenManager::clear() {
    for (uint32_t i = 0; i < records_.size(); ++i) killNow(i, false);
    if (!updating_) freeKilled();
}

int64_t TweenManager::find(uint32_t slot, uint32_t generation) const {
    if (slot >= slots_.size() || slots_[slot].generation != generation) return -1;
    const uint32_t index = slots_[slot].dense;
    assert(index < records_.size() && "tween slot points past the pool");
    // A killed tween keeps its slot and generation until it is freed, so its state must be asked
    // as well.
    if (records_[index].state == TweenState::Killed) return -1;
    return index;
}

// Decides whether update() may step the tween without advance(). It must run after a change to any
// of the conditions below, as the pass relies on the stored choice.
void TweenManager::refreshFast(TweenRecord& r, const TweenHooks& h) {
    r.fast = FastPath::None;
    if (!r.started || h.delayLeft > 0.0f || r.hasAlive || r.hasOnUpdate || r.state != TweenState::Running ||
        easeOvershoots(r.ease))
        return;
    // The quick float step does not check an owner, so a tween that has one goes through
    // advance().
    if (r.kind == ValueKind::FloatRef && r.anchor == nullptr) {
        r.fast = FastPath::FloatRef;
    } else if (r.kind == ValueKind::Path && r.pose != Pose::None) {
        // Tested before the pose, which for a path is Position or LocalPosition and would choose
        // the plain move.
        r.fast = FastPath::Path;
    } else if (r.pose != Pose::None) {
        switch (r.pose) {
            case Pose::Position: r.fast = FastPath::Position; break;
            case Pose::LocalPosition: r.fast = FastPath::LocalPosition; break;
            case Pose::LocalScale: r.fast = FastPath::LocalScale; break;
            default: r.fast = FastPath::Rotation; break;
        }
    }
}

}  // namespace engine::tween
