#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Component;
}

namespace engine::detail {

// Delayed calls of a component's operation by name, on game time.
class InvokeScheduler {
public:
    void add(Component& target, std::string_view operation, double when, float repeatEvery);
    void cancel(const Component& target, std::string_view operation);
    bool has(const Component& target, std::string_view operation) const;
    // Frame step 6: calls every operation that is due, in due order.
    void update(double now);

private:
    struct Pending {
        double when;
        uint64_t order;
        float repeatEvery;  // 0 for a one-shot call
        Ref<Component> target;
        const Component* owner;
        std::string operation;
        bool cancelled = false;
    };
    std::vector<Pending> pending_;
    uint64_t order_ = 0;
};

}  // namespace engine::detail
