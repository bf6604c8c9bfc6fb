/*
 * Implements the tween handle: each call looks its tween up again by slot and generation, then
 * changes the record or the hooks the manager keeps for it. record() is the gate, and hooks() and
 * index() rely on it having just found the tween. Changes to what decides the quick step (ease,
 * delay, update callback, owner, run state) end in refreshFast(), or the manager would keep
 * stepping by an outdated choice. Jumps such as complete and rewind are left to the manager; they
 * may run callbacks that kill the tween, so the handle looks it up again afterwards.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {

using detail::TweenRecord;

// A null change asks quietly, for queries and for calls where a finished tween is no mistake. The
// returned pointer goes into the manager's array, so it must not be kept across anything that may
// create tweens.
detail::TweenRecord* Tween::record(const char* change) const {
    // A handle that never had a tween stays quiet: its creation already logged why.
    if (manager_ == nullptr) return nullptr;
    const int64_t found = manager_->find(slot_, generation_);
    if (found >= 0) return &manager_->records_[static_cast<size_t>(found)];
    if (change != nullptr) {
        log::warning(std::string("Tween ") + change +
                     " ignored: the tween has completed or was killed. Keep it with setAutoKill(false) to "
                     "replay it, or make a new tween.");
    }
    return nullptr;
}

// Needs a tween that record() has just found: for a gone one find() gives -1, which would turn
// into a huge index.
uint32_t Tween::index() const { return static_cast<uint32_t>(manager_->find(slot_, generation_)); }

detail::TweenHooks& Tween::hooks() const { return *manager_->hooks_[index()]; }

// Applies the description through the single setters, so each value gets their checks. pause()
// comes last, and a zero delay, empty id or null target leaves what the tween already has.
Tween& Tween::set(const TweenDesc& desc) {
    if (record("settings") == nullptr) return *this;
    setEase(desc.ease, desc.overshoot);
    if (desc.delay != 0.0f) setDelay(desc.delay);
    setLoops(desc.loops, desc.loopType);
    if (desc.relative) setRelative(true);
    setUnscaled(desc.unscaled);
    setAutoKill(desc.autoKill);
    if (!desc.id.empty()) setId(desc.id);
    if (desc.target != nullptr) setTarget(desc.target);
    if (desc.paused) pause();
    return *this;
}

Tween& Tween::setEase(Ease ease, float overshoot) {
    TweenRecord* r = record("ease");
    if (r == nullptr) return *this;
    // The ease indexes a function table on every step, so a value past its end must not be stored.
    if (static_cast<int>(ease) >= kEaseCount) {
        log::warning("Tween ease " + std::to_string(static_cast<int>(ease)) + " is unknown: using OutQuad.");
        ease = kDefaultEase;
    }
    if (!std::isfinite(overshoot)) {
        log::warning("Tween overshoot is not a finite number: using the classic 1.70158.");
        overshoot = kDefaultOvershoot;
    }
    r->ease = ease;
    hooks().overshoot = overshoot;
    // Only tweens whose ease ignores the overshoot take the fast step.
    TweenManager::refreshFast(*r, hooks());
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    TweenRecord* r = record("delay");
    if (r == nullptr) return *this;
    if (r->started) {
        log::warning("Tween delay ignored: the tween has already started; set the delay when making it.");
        return *this;
    }
    // Written as not >= 0 so that NaN is caught too; isfinite() then catches infinity.
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        log::warning("Tween delay " + std::to_string(seconds) + " is not 0 or more seconds: using no delay.");
        seconds = 0.0f;
    }
    hooks().delayLeft = seconds;
    hooks().delay = seconds;
    TweenManager::refreshFast(*r, hooks());
    return *this;
}

Tween& Tween::setLoops(int count, LoopType type) {
    TweenRecord* r = record("loops");
    if (r == nullptr) return *this;
    if (count == 0 || count < -1) {
        log::warning("Tween loop count " + std::to_string(count) +
                     " is not 1 or more (or -1 for endless): playing once.");
        count = 1;
    }
    // A loop without length uses up no time, so an endless run of them would have no end to reach.
    if (count < 0 && r->duration <= 0.0f) {
        log::warning("Tween endless loops need a duration above 0: playing once.");
        count = 1;
    }
    hooks().loops = count;
    r->loopType = type;
    return *this;
}

Tween& Tween::setRelative(bool relative) {
    TweenRecord* r = record("relative");
    if (r == nullptr) return *this;
    // begin() reads the flag once, when it works out the change, so a later switch would have no
    // effect.
    if (r->started) {
        log::warning("Tween relative setting ignored: the tween has already started; set it when making it.");
        return *this;
    }
    hooks().relative = relative;
    return *this;
}

Tween& Tween::setUnscaled(bool unscaled) {
    if (TweenRecord* r = record("time setting")) r->unscaled = unscaled;
    return *this;
}

Tween& Tween::setAutoKill(bool autoKill) {
    if (record("auto-kill") != nullptr) hooks().autoKill = autoKill;
    return *this;
}

Tween& Tween::setId(std::string id) {
    if (record("id") != nullptr) hooks().id = std::move(id);
    return *this;
}

Tween& Tween::setTarget(const void* target) {
    if (record("target") != nullptr) hooks().target = target;
    return *this;
}

Tween& Tween::setAlive(std::function<bool()> alive) {
    TweenRecord* r = record("liveness check");
    if (r == nullptr) return *this;
    // The flag is read from the callback before the move below takes it away, and refreshFast()
    // needs the flag in place.
    r->hasAlive = static_cast<bool>(alive);
    TweenManager::refreshFast(*r, hooks());
    hooks().alive = std::move(alive);
    return *this;
}

Tween& Tween::setOwner(const void* target, engine::detail::Anchor* anchor) {
    TweenRecord* r = record("owner");
    if (r == nullptr) return *this;
    assert(anchor != nullptr && "every scene object and component has a liveness cell");
    if (r->pose != Pose::None) {
        log::warning(
            "Tween owner ignored: a transform tween belongs to its transform; use setAlive for a "
            "further check.");
        return *this;
    }
    // An owner destroyed already kills the tween quietly at its first step.
    r->anchor = anchor;
    // A float written by address loses its quick step here, since that step does not look at the
    // anchor.
    TweenManager::refreshFast(*r, hooks());
    detail::TweenHooks& h = hooks();
    h.owner = detail::AnchorHold(anchor);
    h.target = target;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (record("on-complete") != nullptr) hooks().onComplete = std::move(callback);
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> callback) {
    TweenRecord* r = record("on-update");
    if (r == nullptr) return *this;
    r->hasOnUpdate = static_cast<bool>(callback);
    TweenManager::refreshFast(*r, hooks());
    hooks().onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::onKill(std::function<void()> callback) {
    if (record("on-kill") != nullptr) hooks().onKill = std::move(callback);
    return *this;
}

void Tween::play() {
    TweenRecord* r = record("play");
    // Only a paused tween goes on; a Done one must be rewound first.
    if (r == nullptr || r->state != TweenState::Paused) return;
    r->state = TweenState::Running;
    TweenManager::refreshFast(*r, hooks());
}

void Tween::pause() {
    TweenRecord* r = record(nullptr);
    if (r == nullptr || r->state != TweenState::Running) return;
    r->state = TweenState::Paused;
    TweenManager::refreshFast(*r, hooks());
}

void Tween::rewind() {
    if (record("rewind") == nullptr) return;
    manager_->rewindNow(index());
}

void Tween::restart() {
    if (record("restart") == nullptr) return;
    manager_->rewindNow(index());
    // The rewind may have run a setter that killed the tween.
    if (TweenRecord* r = record(nullptr)) {
        r->state = TweenState::Running;
        TweenManager::refreshFast(*r, hooks());
    }
}

void Tween::complete() {
    if (record(nullptr) == nullptr) return;
    manager_->completeNow(index());
}

void Tween::kill(bool complete) {
    if (record(nullptr) == nullptr) return;
    if (complete) manager_->completeNow(index());
    // Completing may already have killed it, by auto-kill or from a callback, hence the second
    // look.
    if (record(nullptr) != nullptr) manager_->killNow(index(), true);
}

bool Tween::isActive() const { return record(nullptr) != nullptr; }

bool Tween::isPlaying() const {
    const TweenRecord* r = record(nullptr);
    return r != nullptr && r->state == TweenState::Running;
}

TweenState Tween::state() const {
    const TweenRecord* r = record(nullptr);
    return r == nullptr ? TweenState::Killed : r->state;
}

float Tween::elapsed() const {
    const TweenRecord* r = record(nullptr);
    if (r == nullptr || !r->started) return 0.0f;
    // A finished tween of 3 loops of 2 seconds has 2 loops done and position 2, giving 2 * 2 + 2 =
    // 6.
    return static_cast<float>(hooks().loopsDone) * r->duration + r->position;
}

float Tween::progress() const {
    const TweenRecord* r = record(nullptr);
    if (r == nullptr) return 0.0f;
    if (r->state == TweenState::Done) return 1.0f;
    if (!(r->duration > 0.0f)) return 0.0f;
    return std::clamp(r->position * detail::inverseDuration(r->duration), 0.0f, 1.0f);
}

int Tween::completedLoops() const {
    const TweenRecord* r = record(nullptr);
    if (r == nullptr) return 0;
    // The last loop is not added to loopsDone when the tween finishes, so Done adds it here.
    return hooks().loopsDone + (r->state == TweenState::Done ? 1 : 0);
}

}  // namespace engine::tween
