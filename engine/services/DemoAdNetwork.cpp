#include "engine/services/DemoAdNetwork.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"

namespace engine::services {

DemoAdNetwork::DemoAdNetwork(double secondsPerAdvert) : secondsPerAdvert_(secondsPerAdvert) {
    if (!std::isfinite(secondsPerAdvert_) || secondsPerAdvert_ < 0.0) {
        log::warning("Demo ad network: an advert cannot last " + std::to_string(secondsPerAdvert) +
                     " seconds; using 5");
        secondsPerAdvert_ = 5.0;
    }
}

DemoAdNetwork::~DemoAdNetwork() {
    if (showing_ == Showing::Rewarded)
        log::warning("Demo ad network: the rewarded video for " + placement_ +
                     " was still showing when the network closed; its outcome is not reported");
}

void DemoAdNetwork::showRewarded(std::string_view placement, RewardedOutcome onOutcome,
                                 std::function<void()> onStarted) {
    // One advert at a time: the one showing ends unwatched before the next starts.
    if (isShowing()) finish(false);
    showing_ = Showing::Rewarded;
    placement_ = std::string(placement);
    secondsLeft_ = secondsPerAdvert_;
    onOutcome_ = std::move(onOutcome);
    if (onStarted) onStarted();
}

void DemoAdNetwork::showInterstitial(std::string_view placement, std::function<void()> onClosed) {
    if (isShowing()) finish(false);
    log::info("Interstitial Show");
    showing_ = Showing::Interstitial;
    placement_ = std::string(placement);
    secondsLeft_ = secondsPerAdvert_;
    onClosed_ = std::move(onClosed);
}

void DemoAdNetwork::update(double realSeconds) {
    if (!isShowing()) return;
    secondsLeft_ -= realSeconds;
    if (secondsLeft_ <= 0.0) finish(true);
}

void DemoAdNetwork::close() {
    if (!isShowing()) return;
    finish(false);
}

void DemoAdNetwork::finish(bool watched) {
    // The callers may start the next advert from their callback, so clear everything first.
    Showing ended = std::exchange(showing_, Showing::Nothing);
    secondsLeft_ = 0.0;
    RewardedOutcome outcome = std::move(onOutcome_);
    std::function<void()> closed = std::move(onClosed_);
    onOutcome_ = nullptr;
    onClosed_ = nullptr;
    if (ended == Showing::Rewarded && outcome) outcome(watched);
    if (ended == Showing::Interstitial && closed) closed();
}

}  // namespace engine::services
