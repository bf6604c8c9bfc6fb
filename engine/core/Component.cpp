/*
 * Implements what components share: a lifetime anchor, on/off state, and access to sequences,
 * delayed calls and operations by name. Changes of state end in refreshLive, which works out live_
 * and queues the first start. Sequences and delayed calls are handed to the world's schedulers
 * with this component as owner.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/detail/InvokeScheduler.h"
#include "engine/core/detail/SequenceScheduler.h"

namespace engine {

namespace detail {
void reportDeadRef(const char* typeName) {
    log::error(std::string("Use of a destroyed ") + typeName +
               " through a reference; check the reference first");
    // The log entry is written in every build; the assert stops only builds without NDEBUG.
    assert(false && "use of a destroyed object through a Ref");
}
}  // namespace detail

Component::Component() : anchor_(new detail::Anchor{this, 1}) {}

Component::~Component() {
    // Cleared before the release, so whoever still holds the anchor finds null instead of a
    // dangling pointer. The count of 1 set at construction is the component's own share.
    anchor_->target = nullptr;
    anchor_->release();
}

void Component::onTriggerEnter(Collider&) {}
void Component::onContact(const Contact&) {}
void Component::reflect(Reflector&) {}

World& Component::world() const { return object_->world(); }
const std::string& Component::name() const { return object_->name(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ != nullptr && object_->activeInHierarchy();
}

void Component::refreshLive() {
    live_ = created_ && started_ && isActiveAndEnabled();
    // A component that was off at first is queued when it becomes active; startQueued_ keeps it
    // from being queued twice.
    if (!started_ && !startQueued_ && created_ && isActiveAndEnabled()) object_->world().queueStart(*this);
}

void Component::setEnabled(bool on) {
    if (enabled_ == on || destroyed_) return;
    enabled_ = on;
    // On an inactive or not yet created object only the flag is recorded, with no callback.
    if (!object_ || !object_->activeInHierarchy() || !created_) {
        refreshLive();
        return;
    }
    if (on && !enableNotified_) {
        // enableNotified_ keeps onEnable and onDisable strictly alternating. It changes before the
        // callback, so a nested setEnabled sees the right state.
        enableNotified_ = true;
        onEnable();
    } else if (!on && enableNotified_) {
        enableNotified_ = false;
        onDisable();
    }
    // Runs after the callbacks, as they may have changed the state again.
    refreshLive();
}

SequenceHandle Component::startSequence(Sequence sequence) {
    // Ownership passes to this function, so a refused sequence must be destroyed here or its frame
    // would leak.
    Sequence::Handle h = sequence.release();
    if (!h) return {};
    if (destroyed_ || !object_ || !object_->activeInHierarchy()) {
        log::error("Cannot start sequence " + h.promise().name() + ": '" + (object_ ? object_->path() : "?") +
                   "' is switched off or destroyed");
        h.destroy();
        return {};
    }
    return world().sequences().start(*this, h);
}

void Component::stopAllSequences() {
    if (!sequences_ || sequences_->empty()) return;
    // Loops over a copy, which stays valid if stopRoot takes entries out of the original.
    auto running = *sequences_;
    for (Sequence::promise_type* root : running) world().sequences().stopRoot(*root);
}

void Component::invoke(std::string_view operation, float seconds) {
    if (destroyed_) return;
    // Due in game time: 3 seconds asked for at time 12 gives 15, and a time scale of 0 holds it
    // back. The final 0 means no repeat.
    world().invokes().add(*this, operation, world().clock().time + seconds, 0.0f);
}

void Component::invokeRepeating(std::string_view operation, float first, float every) {
    if (destroyed_) return;
    // The negated test catches zero, negative and NaN periods.
    if (!(every > 0.0f)) {
        log::warning("invokeRepeating of " + std::string(operation) +
                     " needs a positive repeat time; calling once");
        invoke(operation, first);
        return;
    }
    world().invokes().add(*this, operation, world().clock().time + first, every);
}

void Component::cancelInvoke(std::string_view operation) { world().invokes().cancel(*this, operation); }

bool Component::isInvoking(std::string_view operation) const {
    return world().invokes().has(*this, operation);
}

// An unknown name is logged and returns false, so callers need not check beforehand.
bool Component::call(std::string_view operation, const MethodArg& arg) {
    const MethodEntry* entry = type_ ? type_->methods.find(operation) : nullptr;
    if (!entry) {
        log::error((type_ ? type_->name : std::string("component")) + " on '" +
                   (object_ ? object_->path() : "?") + "' has no operation named " + std::string(operation));
        return false;
    }
    entry->call(*this, arg);
    return true;
}

}  // namespace engine
