/*
 * Runs coroutine sequences across frames. A promise takes a scheduler slot when it is created, and
 * a wait files that slot with its generation among the timers, the next-frame list or the
 * conditions. update resumes the entries that are due and drops those whose generation no longer
 * matches, because their coroutine is gone. Sequences awaiting one another form a chain under one
 * root, which carries the stop request and is destroyed only after the outermost resume has
 * returned.
 */
#include "engine/core/Sequence.h"

#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/detail/SequenceScheduler.h"

namespace engine {

// The slot is taken when the coroutine function is called, before the sequence is started, and it
// comes from the world that is current at that moment.
Sequence::promise_type::promise_type(detail::SourceLocation where) : functionName(where.function_name()) {
    scheduler = &World::current().sequences();
    scheduler->acquire(*this);
}

Sequence::promise_type::~promise_type() {
    if (scheduler) scheduler->release(*this);
}

std::string Sequence::promise_type::name() const {
    // "engine::Sequence UIManager::DelayInComplete()" -> "UIManager::DelayInComplete"
    // Clang writes "(anonymous namespace)::" where GCC writes "{anonymous}::": drop both.
    std::string text = functionName;
    // This has to come before the search for '(' below, which would otherwise take the bracket of
    // "(anonymous namespace)" for the start of the parameter list.
    for (std::string_view anonymous : {"(anonymous namespace)::", "{anonymous}::"})
        for (size_t at = text.find(anonymous); at != std::string::npos; at = text.find(anonymous))
            text.erase(at, anonymous.size());
    std::string_view full = text;
    size_t paren = full.find('(');
    std::string_view head = full.substr(0, paren);
    size_t space = head.rfind(' ');
    if (space != std::string_view::npos) head = head.substr(space + 1);
    // Keep "Class::operation"; namespaces only make log lines longer.
    size_t last = head.rfind("::");
    // "game::ui::Menu::Open" becomes "Menu::Open"; a name with a single "::" stays whole. The test
    // for last > 0 keeps last - 1 from wrapping.
    if (last != std::string_view::npos && last > 0) {
        size_t before = head.rfind("::", last - 1);
        if (before != std::string_view::npos) head = head.substr(before + 2);
    }
    return std::string(head);
}

void Sequence::promise_type::unhandled_exception() {
    failed = true;
    std::string what = "an unknown exception";
    try {
        // Rethrowing the exception in flight is the way to reach its text. It is caught again
        // here, so the coroutine goes on to its final suspend, where FinalAwaiter reads failed.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::string where =
        owner ? owner->componentType().name + " on '" + owner->object().path() + "'" : "no owner";
    log::error("Sequence " + name() + " (" + where + ") ended by an exception: " + what);
}

// An inner sequence that ends well passes control straight to the one awaiting it. In the other
// cases the no-op handle returns control to the scheduler's resume, which then sees done or
// stopRequested on the root and destroys the chain.
std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        if (!p.failed) return p.continuation;
        // A failing inner sequence ends the whole chain, not just itself.
        p.root->stopRequested = true;
        return std::noop_coroutine();
    }
    p.done = true;
    return std::noop_coroutine();
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

// The child inherits the root itself, not its parent, so if A awaits B and B awaits C, all three
// point to A. Returning the child's handle starts it within the same resume.
std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    promise_type& p = parent.promise();
    child.owner = p.owner;
    child.root = p.root;
    child.continuation = parent;
    return handle_;
}

void SequenceHandle::stop() {
    if (!scheduler_) return;
    if (Sequence::promise_type* p = scheduler_->find(slot_, generation_)) scheduler_->stopRoot(*p);
}

bool SequenceHandle::isRunning() const {
    if (!scheduler_) return false;
    Sequence::promise_type* p = scheduler_->find(slot_, generation_);
    // A sequence that stops itself still has its slot until it suspends, so finding the promise is
    // not enough.
    return p != nullptr && !p->done && !p->stopRequested;
}

// The wait is filed for the promise that awaits, which may be an inner sequence; that one is
// resumed directly, not its root.
void WaitSeconds::await_suspend(Sequence::Handle h) const {
    h.promise().scheduler->waitGame(h.promise(), seconds);
}
void WaitRealSeconds::await_suspend(Sequence::Handle h) const {
    h.promise().scheduler->waitReal(h.promise(), seconds);
}
void WaitNextFrame::await_suspend(Sequence::Handle h) const {
    h.promise().scheduler->waitNextFrame(h.promise());
}
void WaitUntil::await_suspend(Sequence::Handle h) const {
    h.promise().scheduler->waitUntil(h.promise(), condition);
}

}  // namespace engine

namespace engine::detail {

SequenceScheduler::~SequenceScheduler() {
    // Frames still alive belong to components that are being torn down with the world;
    // they release their slots through their promises, which must not call back into us.
    for (Slot& s : slots_)
        if (s.promise) s.promise->scheduler = nullptr;
}

void SequenceScheduler::acquire(Sequence::promise_type& p) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[slot].promise = &p;
    p.slot = slot;
    p.generation = slots_[slot].generation;
}

void SequenceScheduler::release(Sequence::promise_type& p) {
    Slot& s = slots_[p.slot];
    if (s.promise != &p) return;
    s.promise = nullptr;
    // Raising the generation makes old references stale: a timer filed at generation 4 finds
    // nothing once the slot is at 5, even if another sequence has taken it.
    ++s.generation;
    free_.push_back(p.slot);
}

bool SequenceScheduler::isCurrent(uint32_t slot, uint32_t generation) const {
    return slot < slots_.size() && slots_[slot].generation == generation && slots_[slot].promise != nullptr;
}

Sequence::promise_type* SequenceScheduler::find(uint32_t slot, uint32_t generation) const {
    return isCurrent(slot, generation) ? slots_[slot].promise : nullptr;
}

void SequenceScheduler::waitGame(Sequence::promise_type& p, float seconds) {
    gameTimers_.push({gameTime_ + static_cast<double>(seconds), order_++, frame_, p.slot, p.generation});
}

void SequenceScheduler::waitReal(Sequence::promise_type& p, float seconds) {
    realTimers_.push({realTime_ + static_cast<double>(seconds), order_++, frame_, p.slot, p.generation});
}

void SequenceScheduler::waitNextFrame(Sequence::promise_type& p) {
    nextFrame_.push_back({p.slot, p.generation, frame_});
}

void SequenceScheduler::waitUntil(Sequence::promise_type& p, std::function<bool()> condition) {
    conditions_.push_back({p.slot, p.generation, frame_, std::move(condition)});
}

SequenceHandle SequenceScheduler::start(Component& owner, Sequence::Handle h) {
    Sequence::promise_type& p = h.promise();
    p.owner = &owner;
    p.root = &p;
    if (!owner.sequences_) owner.sequences_ = std::make_unique<std::vector<Sequence::promise_type*>>();
    owner.sequences_->push_back(&p);
    // The handle is built before the first resume because the sequence may run to its end there,
    // which destroys p. The owner's list is filled first for the same reason, as finishIfOver
    // removes the entry.
    SequenceHandle handle(this, p.slot, p.generation);
    resume(p);
    return handle;
}

void SequenceScheduler::stopRoot(Sequence::promise_type& root) {
    // A coroutine cannot be destroyed while it is running, so a stop from inside the chain is only
    // noted and resume carries it out.
    if (root.executing) {
        root.stopRequested = true;
        return;
    }
    root.stopRequested = true;
    finishIfOver(root);
}

void SequenceScheduler::resume(Sequence::promise_type& p) {
    // The root is fetched beforehand because p may be an inner sequence whose frame is gone when
    // resume returns. Only the outermost call clears executing and may finish the chain.
    Sequence::promise_type& root = *p.root;
    bool outer = !root.executing;
    root.executing = true;
    Sequence::Handle::from_promise(p).resume();
    if (!outer) return;
    root.executing = false;
    finishIfOver(root);
}

void SequenceScheduler::finishIfOver(Sequence::promise_type& root) {
    if (!root.done && !root.stopRequested) return;
    if (Component* owner = root.owner; owner != nullptr && owner->sequences_)
        std::erase(*owner->sequences_, &root);
    // The owner's entry is removed first so that no pointer to a freed promise remains. Sequence
    // objects held in the root's frame are destroyed with it, and they destroy the inner
    // coroutines.
    Sequence::Handle::from_promise(root).destroy();
}

void SequenceScheduler::setClock(double gameTime, double realTime, int64_t frame) {
    gameTime_ = gameTime;
    realTime_ = realTime;
    frame_ = frame;
}

void SequenceScheduler::runTimers(TimerQueue& queue, double now) {
    deferred_.clear();
    while (!queue.empty() && queue.top().wake <= now) {
        // Copied and popped before the resume, which may push new timers onto this same queue.
        Timer t = queue.top();
        queue.pop();
        // A wait that began in this frame ends in a later one at the earliest.
        if (t.frame >= frame_) {
            // A wait of 0 seconds begun during this loop is due at once; pushing it straight back
            // would keep the loop from ending, so it returns to the queue afterwards.
            deferred_.push_back(t);
            continue;
        }
        if (Sequence::promise_type* p = find(t.slot, t.generation)) resume(*p);
    }
    for (const Timer& t : deferred_) queue.push(t);
}

void SequenceScheduler::update(double gameTime, double realTime, int64_t frame) {
    // The clock moves first, so that waits begun by the resumes below count from this frame's time
    // and carry its number.
    setClock(gameTime, realTime, frame);

    nextFrameSwap_.clear();
    // Swapping lets resumed sequences add to nextFrame_ without disturbing the list being walked.
    std::swap(nextFrameSwap_, nextFrame_);
    for (const Waiting& w : nextFrameSwap_) {
        if (w.frame >= frame_) {
            nextFrame_.push_back(w);
            continue;
        }
        if (Sequence::promise_type* p = find(w.slot, w.generation)) resume(*p);
    }

    runTimers(gameTimers_, gameTime_);
    runTimers(realTimers_, realTime_);

    if (!conditions_.empty()) {
        std::vector<Condition> polling;
        std::swap(polling, conditions_);
        for (Condition& c : polling) {
            // Checked before the test so that the condition of an ended sequence is not called.
            if (!isCurrent(c.slot, c.generation)) continue;
            if (c.frame >= frame_ || !c.test()) {
                conditions_.push_back(std::move(c));
                continue;
            }
            // Looked up again because the condition is caller code and may itself have stopped the
            // sequence.
            if (Sequence::promise_type* p = find(c.slot, c.generation)) resume(*p);
        }
    }
}

}  // namespace engine::detail
