/*
 * The base service drops its events; the installed one sits in a single static slot that current()
 * reads and setCurrent() replaces.
 */
#include "engine/services/Analytics.h"

#include "engine/services/detail/ServiceSlot.h"

namespace engine::services {
namespace {

detail::ServiceSlot<Analytics>& slot() {
    static detail::ServiceSlot<Analytics> instance;
    return instance;
}

}  // namespace

void Analytics::logEvent(std::string_view, const EventParameters&) {}

Analytics& Analytics::current() { return slot().get(); }

void Analytics::setCurrent(std::unique_ptr<Analytics> analytics) { slot().set(std::move(analytics)); }

}  // namespace engine::services
