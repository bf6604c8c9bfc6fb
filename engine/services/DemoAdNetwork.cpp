/*
 * Plays pretend adverts by counting seconds, one at a time. A show request ends the advert in
 * progress, lets fills decide whether there is a new one, keeps the callback, and has start record
 * the state and open the card. The card then feeds time to update and passes presses to close.
 * Reaching zero does not end an advert by itself: finish does, called from close or from the next
 * request, and it reports to the caller.
 */
#include "engine/services/DemoAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/AdvertCard.h"

namespace engine::services {
namespace {

// Negative, infinite and NaN lengths are replaced; zero is accepted and gives an advert that is
// complete at once.
double checkedSeconds(double seconds, const char* what) {
    if (std::isfinite(seconds) && seconds >= 0.0) return seconds;
    log::warning(std::string("Demo ad network: ") + what + " cannot last " + std::to_string(seconds) +
                 " seconds; using 5");
    return 5.0;
}

}  // namespace

DemoAdNetwork::DemoAdNetwork(double secondsPerAdvert)
    : DemoAdNetwork(DemoAdSettings{secondsPerAdvert, secondsPerAdvert, 100}) {}

DemoAdNetwork::DemoAdNetwork(DemoAdSettings settings) : settings_(settings) {
    settings_.rewardedSeconds = checkedSeconds(settings_.rewardedSeconds, "a rewarded video");
    settings_.interstitialSeconds = checkedSeconds(settings_.interstitialSeconds, "an interstitial");
    if (settings_.fillPercent < 0 || settings_.fillPercent > 100) {
        log::warning("Demo ad network: a fill of " + std::to_string(settings_.fillPercent) +
                     " percent is not between 0 and 100; using " +
                     std::to_string(std::clamp(settings_.fillPercent, 0, 100)));
        settings_.fillPercent = std::clamp(settings_.fillPercent, 0, 100);
    }
    // Starting the credit this high fills the very first request (unless nothing is filled).
    fillCredit_ = settings_.fillPercent > 0 ? 100 - settings_.fillPercent : 0;
}

DemoAdNetwork::~DemoAdNetwork() {
    if (showing_ == Showing::Rewarded)
        log::warning("Demo ad network: the rewarded video for " + placement_ +
                     " was still showing when the network closed; its outcome is not reported");
}

void DemoAdNetwork::showRewarded(std::string_view placement, RewardedOutcome onOutcome,
                                 std::function<void()> onStarted, std::string_view reward) {
    // One advert at a time: the one showing ends unwatched before the next starts.
    if (isShowing()) finish(false);
    // An unfilled request is answered before this returns, with false and without calling
    // onStarted.
    if (!fills()) {
        log::info("Demo ad network: no video to show for " + std::string(placement));
        if (onOutcome) onOutcome(false);
        return;
    }
    // Kept only after finish has run, since finish clears both stored callbacks.
    onOutcome_ = std::move(onOutcome);
    start(Showing::Rewarded, placement, reward, settings_.rewardedSeconds);
    if (onStarted) onStarted();
}

void DemoAdNetwork::showInterstitial(std::string_view placement, std::function<void()> onClosed) {
    if (isShowing()) finish(false);
    if (!fills()) {
        log::info("Demo ad network: no interstitial to show for " + std::string(placement));
        return;
    }
    log::info("Interstitial Show");
    onClosed_ = std::move(onClosed);
    start(Showing::Interstitial, placement, {}, settings_.interstitialSeconds);
}

void DemoAdNetwork::update(double realSeconds) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // times.
    if (!isShowing() || !(realSeconds > 0.0)) return;
    secondsLeft_ = std::max(0.0, secondsLeft_ - realSeconds);
}

bool DemoAdNetwork::close() {
    if (!canClose()) return false;
    // A rewarded video closed before its end therefore counts as unwatched.
    finish(hasPlayedToEnd());
    return true;
}

double DemoAdNetwork::progress() const {
    // A zero-length advert is full from the start, which also avoids dividing by zero. Otherwise 2
    // seconds left of 5 gives 0.6.
    if (!isShowing() || secondsTotal_ <= 0.0) return isShowing() ? 1.0 : 0.0;
    return 1.0 - secondsLeft_ / secondsTotal_;
}

// Spreads the filled requests evenly without chance. At 30 percent the credit starts at 70, so the
// first request reaches 100 and is filled, leaving 0; the next three reach 30, 60 and 90 and are
// not; the fifth reaches 120, is filled and leaves 20.
bool DemoAdNetwork::fills() {
    fillCredit_ += settings_.fillPercent;
    if (fillCredit_ < 100) return false;
    fillCredit_ -= 100;
    return true;
}

void DemoAdNetwork::start(Showing kind, std::string_view placement, std::string_view reward, double seconds) {
    showing_ = kind;
    placement_ = std::string(placement);
    reward_ = std::string(reward);
    secondsLeft_ = seconds;
    secondsTotal_ = seconds;
    // Opened last because the card reads the state set above. Without a current world there is no
    // card, so the owner must call update and close.
    if (World::hasCurrent()) AdvertCard::open(World::current());
}

void DemoAdNetwork::finish(bool watched) {
    // The callers may start the next advert from their callback, so clear everything first.
    Showing ended = std::exchange(showing_, Showing::Nothing);
    secondsLeft_ = 0.0;
    RewardedOutcome outcome = std::move(onOutcome_);
    std::function<void()> closed = std::move(onClosed_);
    // A moved-from std::function may still hold something, so both are emptied explicitly.
    onOutcome_ = nullptr;
    onClosed_ = nullptr;
    if (ended == Showing::Rewarded && outcome) outcome(watched);
    if (ended == Showing::Interstitial && closed) closed();
}

}  // namespace engine::services
