/*
 * Keeps the current SDK in one shared slot and starts it once per instance: the first initialize
 * sets the flag and logs, and later calls return early.
 */
#include "engine/services/SocialSdk.h"

#include "engine/core/Log.h"
#include "engine/services/detail/ServiceSlot.h"

namespace engine::services {
namespace {

detail::ServiceSlot<SocialSdk>& slot() {
    static detail::ServiceSlot<SocialSdk> instance;
    return instance;
}

}  // namespace

void SocialSdk::initialize() {
    if (initialized_) return;
    initialized_ = true;
    log::info("Social SDK initialised");
}

SocialSdk& SocialSdk::current() { return slot().get(); }

void SocialSdk::setCurrent(std::unique_ptr<SocialSdk> sdk) { slot().set(std::move(sdk)); }

}  // namespace engine::services
