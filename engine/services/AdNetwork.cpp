/*
 * Supplies the behaviour of a game without adverts and holds whichever network is installed.
 * Availability is always true here, and showing anything finishes within the call. current and
 * setCurrent share one function-local slot, built on first use.
 */
#include "engine/services/AdNetwork.h"

#include "engine/core/Log.h"
#include "engine/services/detail/ServiceSlot.h"

namespace engine::services {
namespace {

detail::ServiceSlot<AdNetwork>& slot() {
    static detail::ServiceSlot<AdNetwork> instance;
    return instance;
}

}  // namespace

bool AdNetwork::isRewardedAvailable(std::string_view) const { return true; }

bool AdNetwork::isInterstitialAvailable(std::string_view) const { return true; }

void AdNetwork::showRewarded(std::string_view, RewardedOutcome onOutcome, std::function<void()> onStarted,
                             std::string_view) {
    if (onOutcome) onOutcome(false);
    if (onStarted) onStarted();
}

void AdNetwork::showInterstitial(std::string_view, std::function<void()>) { log::info("Interstitial Show"); }

AdNetwork& AdNetwork::current() { return slot().get(); }

void AdNetwork::setCurrent(std::unique_ptr<AdNetwork> network) { slot().set(std::move(network)); }

}  // namespace engine::services
