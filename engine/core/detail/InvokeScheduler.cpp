/*
 * Keeps named component calls until game time reaches them. add appends to pending_ and cancel
 * only marks entries; update takes out the due ones, drops marked or dead ones, queues the next
 * round of repeating ones and makes the calls.
 */
#include "engine/core/detail/InvokeScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine::detail {

void InvokeScheduler::add(Component& target, std::string_view operation, double when, float repeatEvery) {
    pending_.push_back(
        {when, order_++, repeatEvery, Ref<Component>(target), &target, std::string(operation)});
}

void InvokeScheduler::cancel(const Component& target, std::string_view operation) {
    for (Pending& p : pending_) {
        if (p.owner == &target && (operation.empty() || p.operation == operation)) p.cancelled = true;
    }
}

bool InvokeScheduler::has(const Component& target, std::string_view operation) const {
    return std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) {
        return !p.cancelled && p.owner == &target && p.target &&
               (operation.empty() || p.operation == operation);
    });
}

void InvokeScheduler::update(double now) {
    if (pending_.empty()) return;
    // Take the due calls out first: a call may schedule or cancel others.
    std::vector<Pending> due;
    auto split = std::stable_partition(pending_.begin(), pending_.end(), [&](const Pending& p) {
        return p.cancelled || !p.target || p.when > now;
    });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
    // The tail was moved from, so it goes before anything reads pending_ again.
    pending_.erase(split, pending_.end());
    std::erase_if(pending_, [](const Pending& p) { return p.cancelled || !p.target; });
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.when != b.when ? a.when < b.when : a.order < b.order;
    });
    for (Pending& p : due) {
        if (!p.target) continue;
        if (p.repeatEvery > 0.0f) {
            double next = p.when + p.repeatEvery;
            // With when 1.0 and repeatEvery 0.5, now 1.2 gives 1.5, but now 3.0 gives 3.5: missed
            // rounds are dropped, not made up.
            if (next <= now) next = now + p.repeatEvery;
            // Queued before the call, so that the operation can cancel its own repeat.
            pending_.push_back({next, order_++, p.repeatEvery, p.target, p.owner, p.operation});
        }
        p.target->call(p.operation);
    }
}

}  // namespace engine::detail
