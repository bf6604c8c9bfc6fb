#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/detail/Coroutine.h"

namespace engine {

class Component;

namespace detail {
class SequenceScheduler;
}

// A timed sequence: a coroutine owned by the component that starts it. It runs at once up
// to its first co_await, is resumed by the world in the sequence step of a later frame, and
// ends without resuming when it is stopped or its owner is switched off or destroyed.
// Hooks: resumed in frame step 6 (after every onUpdate), never twice in one frame.
class [[nodiscard]] Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        explicit promise_type(detail::SourceLocation where = detail::SourceLocation::current());
        ~promise_type();
        promise_type(const promise_type&) = delete;
        promise_type& operator=(const promise_type&) = delete;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::string name() const;

        const char* functionName;
        Component* owner = nullptr;
        promise_type* root = this;
        std::coroutine_handle<> continuation;
        detail::SequenceScheduler* scheduler = nullptr;
        uint32_t slot = 0;
        uint32_t generation = 0;
        bool failed = false;
        // Root only: set while the world is inside a resume of this chain, so that a stop
        // requested from inside it is carried out once the chain has suspended.
        bool executing = false;
        bool done = false;
        bool stopRequested = false;
    };

    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    // Awaiting another sequence runs it at once and waits until it has finished.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    // Hands the coroutine over (used by Component::startSequence).
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

// Names a started sequence so that it can be stopped; harmless once it has ended.
class SequenceHandle {
public:
    SequenceHandle() = default;
    SequenceHandle(detail::SequenceScheduler* scheduler, uint32_t slot, uint32_t generation)
        : scheduler_(scheduler), slot_(slot), generation_(generation) {}

    // Ends the sequence without resuming it.
    void stop();
    // True while the sequence has neither finished nor been stopped.
    bool isRunning() const;

private:
    detail::SequenceScheduler* scheduler_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// Waits this many seconds of game time (scaled; never ends while the time scale is 0).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits this many seconds of real time (goes on while the game is paused).
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until the next frame's sequence step.
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until the condition holds, checked once a frame in the sequence step.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(float seconds) { return {seconds}; }
inline WaitRealSeconds waitReal(float seconds) { return {seconds}; }
inline WaitNextFrame nextFrame() { return {}; }
inline WaitUntil until(std::function<bool()> condition) { return {std::move(condition)}; }

}  // namespace engine
