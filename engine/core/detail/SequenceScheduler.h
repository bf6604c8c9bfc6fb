#pragma once

#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

#include "engine/core/Sequence.h"

namespace engine::detail {

// Resumes the world's sequences: timers on game and real time, next-frame waits and
// polled conditions. Waiting sequences cost nothing per frame until their time comes.
class SequenceScheduler {
public:
    SequenceScheduler() = default;
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    void acquire(Sequence::promise_type& p);
    void release(Sequence::promise_type& p);
    bool isCurrent(uint32_t slot, uint32_t generation) const;
    Sequence::promise_type* find(uint32_t slot, uint32_t generation) const;

    void waitGame(Sequence::promise_type& p, float seconds);
    void waitReal(Sequence::promise_type& p, float seconds);
    void waitNextFrame(Sequence::promise_type& p);
    void waitUntil(Sequence::promise_type& p, std::function<bool()> condition);

    // Runs a new root sequence up to its first wait; returns its handle.
    SequenceHandle start(Component& owner, Sequence::Handle h);
    // Ends a root sequence now, or as soon as it suspends when it is running.
    void stopRoot(Sequence::promise_type& root);

    // Frame step 6: resumes every sequence whose wait is over.
    void update(double gameTime, double realTime, int64_t frame);
    void setClock(double gameTime, double realTime, int64_t frame);

    size_t liveCount() const { return slots_.size() - free_.size(); }

private:
    struct Slot {
        Sequence::promise_type* promise = nullptr;
        uint32_t generation = 1;
    };
    struct Timer {
        double wake;
        uint64_t order;
        int64_t frame;
        uint32_t slot;
        uint32_t generation;
        bool operator>(const Timer& o) const { return wake != o.wake ? wake > o.wake : order > o.order; }
    };
    struct Waiting {
        uint32_t slot;
        uint32_t generation;
        int64_t frame;
    };
    struct Condition {
        uint32_t slot;
        uint32_t generation;
        int64_t frame;
        std::function<bool()> test;
    };
    using TimerQueue = std::priority_queue<Timer, std::vector<Timer>, std::greater<Timer>>;

    void resume(Sequence::promise_type& p);
    void finishIfOver(Sequence::promise_type& root);
    void runTimers(TimerQueue& queue, double now);

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    TimerQueue gameTimers_;
    TimerQueue realTimers_;
    std::vector<Waiting> nextFrame_;
    std::vector<Waiting> nextFrameSwap_;
    std::vector<Condition> conditions_;
    std::vector<Timer> deferred_;
    uint64_t order_ = 0;
    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    int64_t frame_ = 0;
};

}  // namespace engine::detail
