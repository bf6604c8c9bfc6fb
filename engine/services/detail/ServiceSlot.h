#pragma once

#include <memory>

#include "engine/core/StaticReset.h"

namespace engine::services::detail {

// The class-level current instance of one outside service: the "without a network" default
// until a host installs another, and the default again in every new world.
template <class Service, class Default = Service>
class ServiceSlot {
public:
    ServiceSlot() : reset_([this] { current_.reset(); }) {}

    Service& get() {
        if (!current_) current_ = std::make_unique<Default>();
        return *current_;
    }
    // nullptr puts the default back.
    void set(std::unique_ptr<Service> service) { current_ = std::move(service); }

private:
    std::unique_ptr<Service> current_;
    StaticReset reset_;
};

}  // namespace engine::services::detail
