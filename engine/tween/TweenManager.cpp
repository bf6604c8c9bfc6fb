#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine::tween {

using detail::TweenHooks;
using detail::TweenRecord;
using detail::ValueKind;

namespace {

glm::vec4 pack(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat unpack(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }
glm::vec3 xyz(const glm::vec4& v) { return {v.x, v.y, v.z}; }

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

Tween TweenManager::create(TweenRecord record, TweenHooks hooks, float duration) {
    record.duration = checkedDuration(duration);
    record.invDuration = record.duration > 0.0f ? 1.0f / record.duration : 0.0f;
    refreshFast(record);

    uint32_t slot = 0;
    if (freeSlots_.empty()) {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    slots_[slot].dense = static_cast<uint32_t>(records_.size());
    records_.push_back(record);
    hooks_.push_back(std::move(hooks));
    slotOf_.push_back(slot);
    return Tween(this, slot, slots_[slot].generation);
}

Tween TweenManager::to(float& value, float end, float duration) {
    TweenRecord record;
    record.kind = ValueKind::FloatRef;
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
    if (!get || !set) {
        log::error("Tween not created: a vec2 tween needs both a getter and a setter.");
        return {};
    }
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
        TweenRecord& r = records_[i];
        if (r.state != TweenState::Running) continue;
        const float delta = r.unscaled ? unscaled : scaled;
        if (r.fast) {
            const float position = r.position + delta;
            if (position < r.duration) {
                r.position = position;
                const float p = position * r.invDuration;
                const float eased =
                    detail::kEaseFunctions[static_cast<int>(r.ease)](r.backwards ? 1.0f - p : p, r.overshoot);
                *r.direct = r.start.x + r.change.x * eased;
                continue;
            }
        }
        advance(i, delta);
    }
    updating_ = false;
    freeKilled();
}

void TweenManager::advance(uint32_t index, float delta) {
    if (records_[index].hasAlive && !hooks_[index].alive()) {
        killNow(index, false);
        return;
    }
    TweenRecord* r = &records_[index];
    if (r->delayLeft > 0.0f) {
        r->delayLeft -= delta;
        if (r->delayLeft > 0.0f) return;
        delta = -r->delayLeft;
        r->delayLeft = 0.0f;
        refreshFast(*r);
    }
    if (!r->started) {
        begin(index);
        r = &records_[index];
        if (r->state != TweenState::Running) return;
    }
    r->position += delta;
    while (r->position >= r->duration) {
        const bool lastLoop = r->loops >= 0 && r->loopsDone + 1 >= r->loops;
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

void TweenManager::begin(uint32_t index) {
    TweenHooks& h = hooks_[index];
    const ValueKind kind = records_[index].kind;
    // Getters may run game code that makes tweens, so the record is looked up again after them.
    glm::vec4 current{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    switch (kind) {
        case ValueKind::FloatRef: current.x = *records_[index].direct; break;
        case ValueKind::Float: current.x = h.getFloat(); break;
        case ValueKind::Vector:
        case ValueKind::Path: current = h.getVector(); break;
        case ValueKind::Rotation:
        case ValueKind::Euler: rotation = h.getRotation(); break;
        case ValueKind::LookAt:
            rotation = h.getRotation();
            current = h.getVector();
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
            r.change = r.relative ? given : given - current;
            break;
        case ValueKind::Rotation:
            r.start = pack(rotation);
            r.change = r.relative ? pack(unpack(given) * rotation) : given;
            break;
        case ValueKind::Euler: {
            const glm::vec3 from = eulerFromQuat(rotation);
            glm::vec3 by = xyz(given);
            if (!r.relative) {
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
            r.kind = ValueKind::Rotation;
            r.start = pack(rotation);
            r.change = pack(lookRotation(xyz(given) - xyz(current)));
            break;
        case ValueKind::BlendEuler: r.start = glm::vec4(0.0f); break;
        case ValueKind::Path: {
            detail::PathRun& run = *h.path;
            PathDesc desc = run.desc;
            if (r.relative) {
                for (glm::vec3& p : desc.points) p += xyz(current);
            }
            run.path = Path(xyz(current), desc);
            r.start = glm::vec4(0.0f);
            break;
        }
    }
    h.firstStart = r.start;
    h.firstChange = r.change;
    refreshFast(r);
}

void TweenManager::apply(uint32_t index) {
    const TweenRecord& r = records_[index];
    float p = r.duration > 0.0f ? std::clamp(r.position * r.invDuration, 0.0f, 1.0f) : 1.0f;
    if (r.backwards) p = 1.0f - p;
    applyValue(index, detail::kEaseFunctions[static_cast<int>(r.ease)](p, r.overshoot));
    if (records_[index].hasOnUpdate && records_[index].state != TweenState::Killed) hooks_[index].onUpdate();
}

void TweenManager::applyValue(uint32_t index, float eased) {
    TweenRecord& r = records_[index];
    TweenHooks& h = hooks_[index];
    switch (r.kind) {
        case ValueKind::FloatRef: *r.direct = r.start.x + r.change.x * eased; break;
        case ValueKind::Float: h.setFloat(r.start.x + r.change.x * eased); break;
        case ValueKind::Vector: h.setVector(r.start + r.change * eased); break;
        case ValueKind::Rotation: h.setRotation(glm::slerp(unpack(r.start), unpack(r.change), eased)); break;
        case ValueKind::Euler: h.setRotation(quatFromEuler(xyz(r.start) + xyz(r.change) * eased)); break;
        case ValueKind::LookAt: break;  // turned into Rotation when it starts
        case ValueKind::BlendEuler: {
            const glm::vec3 amount = xyz(r.change) * eased;
            const glm::quat step = quatFromEuler(amount) * glm::inverse(quatFromEuler(xyz(r.start)));
            r.start = glm::vec4(amount, 0.0f);
            h.setRotation(glm::normalize(step * h.getRotation()));
            break;
        }
        case ValueKind::Path: {
            const detail::PathRun& run = *h.path;
            const float distance = eased * run.path.length();
            const glm::vec3 position = xyz(r.start) + run.path.pointAtDistance(distance);
            const bool backwards = r.backwards;
            h.setVector(glm::vec4(position, 0.0f));
            if (run.facing.look == PathLook::AtPoint) {
                h.setRotation(lookRotation(run.facing.point - position));
            } else if (run.facing.look == PathLook::Ahead) {
                // Faces the way it moves, also on the way back of a yoyo.
                const float ahead =
                    (backwards ? -run.facing.lookAhead : run.facing.lookAhead) * run.path.length();
                glm::vec3 direction =
                    run.path.pointAtDistance(distance + ahead) - run.path.pointAtDistance(distance);
                if (glm::dot(direction, direction) < 1e-12f) {
                    direction =
                        run.path.pointAtDistance(distance) - run.path.pointAtDistance(distance - ahead);
                }
                if (glm::dot(direction, direction) >= 1e-12f) h.setRotation(lookRotation(direction));
            }
            break;
        }
    }
}

void TweenManager::wrapLoop(uint32_t index) {
    if (records_[index].kind == ValueKind::BlendEuler) {
        // A blendable rotation lands the rest of this loop's turn before the next loop begins.
        applyValue(index, records_[index].backwards ? 0.0f : 1.0f);
    }
    TweenRecord& r = records_[index];
    TweenHooks& h = hooks_[index];
    ++r.loopsDone;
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
                    r.change = pack(glm::normalize(to * glm::inverse(from) * to));
                    break;
                }
                case ValueKind::BlendEuler: r.start -= r.change; break;
                case ValueKind::Path:
                    r.start += glm::vec4(h.path->path.pointAt(1.0f) - h.path->path.pointAt(0.0f), 0.0f);
                    break;
                default: r.start += r.change; break;
            }
            break;
    }
}

void TweenManager::finish(uint32_t index) {
    records_[index].position = records_[index].duration;
    apply(index);
    if (records_[index].state == TweenState::Killed) return;
    records_[index].state = TweenState::Done;
    refreshFast(records_[index]);
    if (hooks_[index].onComplete) hooks_[index].onComplete();
    // The on-complete call may have rewound or killed the tween.
    if (records_[index].state == TweenState::Done && records_[index].autoKill) killNow(index, true);
}

void TweenManager::completeNow(uint32_t index) {
    const TweenState state = records_[index].state;
    if (state == TweenState::Done || state == TweenState::Killed) return;
    if (!records_[index].started) {
        records_[index].delayLeft = 0.0f;
        begin(index);
        if (records_[index].state == TweenState::Killed) return;
    }
    const int32_t lastLoop =
        records_[index].loops < 0 ? records_[index].loopsDone : records_[index].loops - 1;
    while (records_[index].loopsDone < lastLoop) {
        wrapLoop(index);
        if (records_[index].state == TweenState::Killed) return;
    }
    finish(index);
}

void TweenManager::rewindNow(uint32_t index) {
    TweenRecord& r = records_[index];
    const TweenHooks& h = hooks_[index];
    r.delayLeft = h.delay;
    r.loopsDone = 0;
    r.backwards = false;
    r.position = 0.0f;
    r.state = TweenState::Paused;
    refreshFast(r);
    if (!r.started) return;
    // A blendable rotation keeps what it has turned in start; turning back to 0 undoes it.
    if (r.kind != ValueKind::BlendEuler) {
        r.start = h.firstStart;
        r.change = h.firstChange;
    }
    applyValue(index, detail::kEaseFunctions[static_cast<int>(r.ease)](0.0f, r.overshoot));
}

void TweenManager::killNow(uint32_t index, bool callOnKill) {
    TweenRecord& r = records_[index];
    if (r.state == TweenState::Killed) return;
    r.state = TweenState::Killed;
    r.fast = false;
    ++killedCount_;
    killed_.push_back(slotOf_[index]);
    if (callOnKill && hooks_[index].onKill) hooks_[index].onKill();
}

void TweenManager::freeKilled() {
    for (const uint32_t slot : killed_) {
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
    const size_t count = records_.size();
    for (uint32_t i = 0; i < count; ++i) {
        if (records_[i].state == TweenState::Killed || hooks_[i].target != target) continue;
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
        if (records_[i].state == TweenState::Killed || hooks_[i].id != id) continue;
        ++killed;
        if (complete) completeNow(i);
        killNow(i, true);
    }
    return killed;
}

void TweenManager::clear() {
    for (uint32_t i = 0; i < records_.size(); ++i) killNow(i, false);
    if (!updating_) freeKilled();
}

int64_t TweenManager::find(uint32_t slot, uint32_t generation) const {
    if (slot >= slots_.size() || slots_[slot].generation != generation) return -1;
    const uint32_t index = slots_[slot].dense;
    assert(index < records_.size() && "tween slot points past the pool");
    if (records_[index].state == TweenState::Killed) return -1;
    return index;
}

void TweenManager::refreshFast(TweenRecord& r) {
    r.fast = r.kind == ValueKind::FloatRef && r.started && r.delayLeft <= 0.0f && !r.hasAlive &&
             !r.hasOnUpdate && r.state == TweenState::Running;
}

}  // namespace engine::tween
