/*
 * Gates and paces adverts. A request passes the remote switches, then, for an interstitial, the
 * pacing rules over interstitialCount and the saved seconds; a granted one goes to the network,
 * perhaps after a countdown, and its outcome returns through a callback. The state is static and
 * shared by all callers, so interstitialAdCallback holds one request's callback at a time, and
 * ShowInterstitial and showGrantedInterstitial depend on the order in which it is stored, restored
 * and read.
 */
#include "services/AdManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/AdNetwork.h"
#include "services/RemoteConfigManager.h"
#include "services/SDKManager.h"
#include "toolkit/CInvoker.h"

namespace {

constexpr const char* kTimeSinceLastInterstitialKey = "ads.timeSinceLastInterstitial";
constexpr const char* kLevelNumberKey = "LevelNumber";
constexpr float kRetrySeconds = 1.0f;  // real time
// Seconds the countdown before an interstitial runs (game time).
constexpr float kCountdownSeconds = 5.0f;

// Defaults of the two pacing rules: both must hold (dependency 1), or either suffices.
constexpr int kBothRulesTimeSeconds = 20;
// ShowInterstitial counts a request before judging it, so with 1 the first request after a reset
// already meets this rule and the seconds alone decide.
constexpr int kBothRulesRequests = 1;
constexpr int kEitherRuleTimeSeconds = 3600;
// The second request since a reset is granted whatever the time; a first one needs 3600 seconds.
constexpr int kEitherRuleRequests = 2;

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Spaces stay as they are: "REVIVE PLAYER HEALTH" gives the key "rewarded_disabled_revive
    // player health". The unsigned char parameter matters, since std::tolower is undefined for
    // negative values.
    return text;
}

bool remoteBool(const std::string& key, bool defaultValue) {
    // The found flag is dropped here, so a switch is judged on the value at hand and nothing waits
    // for the service.
    return RemoteConfigManager::GetParameter(key, defaultValue).value;
}

int remoteInt(const std::string& key, int defaultValue) {
    return RemoteConfigManager::GetParameter(key, defaultValue).value;
}

engine::services::AdNetwork& network() { return engine::services::AdNetwork::current(); }

// The countdown display of the SDK manager created last, if it has one.
UICountdown* countdownDisplay() {
    return SDKManager::instance != nullptr ? SDKManager::instance->adUITimer.get() : nullptr;
}

}  // namespace

void AdManager::Init() { SetRemoteParameters(); }

void AdManager::SetRemoteParameters() {
    const auto interval = RemoteConfigManager::GetParameter("RESET_INTERSTITIAL_INTERVAL", false);
    resetInterstitialInterval = interval.value;
    const auto queue = RemoteConfigManager::GetParameter("RV_RESET_INT_QUEUE", false);
    resetInterstitialQueue = queue.value;
    // One missing answer is enough to read both again; until then the flags hold the values just
    // returned.
    if (!interval.found || !queue.found)
        CInvoker::InvokeDelayed([] { SetRemoteParameters(); }, kRetrySeconds, "");
}

bool AdManager::IsInterstitialAvailable(AdVariantReference variant, const std::string&) {
    if (SDKManager::reviewMode) return false;
    // The counter is 0 during the first mission, so no interstitial appears before it has moved
    // on.
    if (engine::World::current().preferences().getInt(kLevelNumberKey, 0) < 1) return false;
    // One advert at a time: while the countdown before one runs, no other is granted.
    if (const UICountdown* display = countdownDisplay(); display != nullptr && display->isShowing)
        return false;
    if (!remoteBool("INTERSTITIALS_ACTIVE", true)) return false;
    if (remoteBool("interstitials_disabled_" + lowerCase(variant.type), false)) return false;

    // 1 asks for both rules, any other value for either one. The remote keys are the same in both
    // cases and only the defaults differ: 25 seconds and 1 request pass under 1 (20 and 1), but
    // fail under 0 (3600 and 2).
    const int dependency = remoteInt("INTERSTITIAL_AD_INTERVAL_DEPENDENCY", 1);
    const int seconds = timeFromLastInterstitial();
    const int requests = interstitialCount;
    if (dependency == 1) {
        return seconds >= remoteInt("INTERSTITIAL_AD_TIME_INTERVAL", kBothRulesTimeSeconds) &&
               requests >= remoteInt("INTERSTITIAL_AD_FREQUENCY_INTERVAL", kBothRulesRequests);
    }
    if (seconds >= remoteInt("INTERSTITIAL_AD_TIME_INTERVAL", kEitherRuleTimeSeconds)) return true;
    return requests >= remoteInt("INTERSTITIAL_AD_FREQUENCY_INTERVAL", kEitherRuleRequests);
}

void AdManager::ShowInterstitial(AdVariantReference variant, bool showCountdown,
                                 std::function<void()> callback) {
    interstitialAdCallback = std::move(callback);
    // Counted before the check, so the request includes itself and refused requests also bring the
    // next grant closer. A caller that asks IsInterstitialAvailable beforehand sees a count one
    // lower than the one used here.
    ++interstitialCount;
    if (!IsInterstitialAvailable(variant)) {
        // Moved out and cleared before the call, so a callback that requests another interstitial
        // does not have its newly stored callback wiped afterwards.
        std::function<void()> refused = std::move(interstitialAdCallback);
        interstitialAdCallback = nullptr;
        if (refused) refused();
        return;
    }
    if (showCountdown) {
        UICountdown* display = countdownDisplay();
        if (display == nullptr) {
            engine::log::error(
                "Tried to show UI Timer for ad but one has not been assigned to the SDKManager!");
            return;
        }
        // Raised before the countdown starts: this flag is what makes IsInterstitialAvailable
        // refuse other requests while it runs.
        display->isShowing = true;
        engine::Ref<UICountdown> shown(display);
        // A request refused while the countdown runs takes the stored callback's place; the
        // advert that follows is this request's, so its callback goes back in.
        display->ShowCountdown(kCountdownSeconds,
                               [shown, placement = variant.type, callback = interstitialAdCallback] {
                                   if (shown) shown->isShowing = false;
                                   interstitialAdCallback = callback;
                                   showGrantedInterstitial(placement);
                               });
        return;
    }
    showGrantedInterstitial(variant.type);
}

void AdManager::ResetInterstitialTracking(bool resetTime) {
    engine::log::info(std::string("Resetting Interstitial, time too? ") + (resetTime ? "True" : "False"));
    if (resetTime) setTimeFromLastInterstitial(0);
    interstitialCount = 0;
}

int AdManager::timeFromLastInterstitial() {
    return engine::World::current().preferences().getInt(kTimeSinceLastInterstitialKey, 0);
}

void AdManager::setTimeFromLastInterstitial(int seconds) {
    // Seconds of play the player never sees: written with the next commit of a change.
    engine::World::current().preferences().setUnseenInt(kTimeSinceLastInterstitialKey, seconds);
}

// Only review mode and the remote switches can refuse; the network is not asked whether it has a
// video, and both no-fill parameters leave the answer true.
bool AdManager::IsRewardedAvailable(AdVariantReference variant, const std::string&) {
    if (SDKManager::reviewMode) return false;
    if (!remoteBool("video_active", true)) return false;
    if (remoteBool("rewarded_disabled_" + lowerCase(variant.type), false)) return false;
    if (!remoteBool("check_no_fill", true)) return true;
    if (!remoteBool("check_no_fill_once_per_variant", false)) return true;
    // Only the once-per-placement record of the no-fill check is kept; the answer stays true.
    isPlacementShown[variant.type] = true;
    return true;
}

void AdManager::ShowRewarded(AdVariantReference variant, RewardedCallback callback, const std::string&,
                             std::function<void()> videoStartCallback, std::string_view reward) {
    videoCallback = callback;
    videoStartedCallback = videoStartCallback;
    // A control may have been pressed before it learnt that videos are off (review mode, a
    // remote switch): no video is shown then, and the caller hears "not watched" at once.
    if (!IsRewardedAvailable(variant)) {
        engine::log::info("No rewarded video for " + variant.type + ": videos are not offered now");
        if (callback) callback(false);
        return;
    }
    // Shared through a pointer because std::function may copy the lambda, and each copy must see
    // the same flag for the callback to run just once.
    auto reported = std::make_shared<bool>(false);
    const std::string placement = variant.type;
    network().showRewarded(
        placement,
        [reported, placement, callback = std::move(callback)](bool watched) {
            if (*reported) {
                engine::log::warning("WARNING: the ad network reported the rewarded video for " + placement +
                                     " twice; the second outcome is dropped");
                return;
            }
            *reported = true;
            // Done before the callback, so an interstitial requested from inside it is already
            // judged on the reset pacing.
            if (watched) resetAfterWatchedVideo();
            if (callback) callback(watched);
        },
        std::move(videoStartCallback), reward);
}

void AdManager::FetchRV(engine::SceneObject* owner, AdVariantReference adVariant,
                        std::function<void()> callback) {
    const engine::Ref<engine::SceneObject> ownerRef(owner);
    // A finished fetch stays listed until forget runs, so a repeat made from within its own
    // callback is dropped too.
    for (const auto& fetch : activeRvFetches) {
        if (fetch->owner.get() == owner && fetch->adVariant == adVariant) return;
    }
    auto fetch = std::make_shared<RVFetch>(ownerRef, adVariant);
    activeRvFetches.push_back(fetch);
    // The fetch is handed callbacks that refer to itself; a strong pointer in them could form a
    // cycle that keeps it alive after its removal from the list.
    const std::weak_ptr<RVFetch> weak = fetch;
    auto forget = [weak] {
        const std::shared_ptr<RVFetch> ended = weak.lock();
        std::erase(activeRvFetches, ended);
    };
    fetch->StartFetch(
        [callback = std::move(callback), forget] {
            if (callback) callback();
            // Removal is put off until the callback has returned, since erasing the entry may
            // destroy the fetch whose code is still running.
            CInvoker::InvokeDelayed(forget, 0.0f);
        },
        forget);
}

void AdManager::ShowBanner() {
    if (SDKManager::reviewMode || banerIsActive) return;
    if (!remoteBool("BANNERS_ACTIVE", true)) return;
    // Within this class only clearAll lowers this flag, so later calls ask the network for
    // nothing.
    banerIsActive = true;
    network().showBanner();
}

void AdManager::HideBanner() {}

engine::Sequence AdManager::DelayedShowBanner(float waitTime) {
    co_await engine::wait(waitTime);
    // The switches are read after the wait, so a change made meanwhile counts.
    ShowBanner();
}

void AdManager::showGrantedInterstitial(const std::string& placement) {
    network().showInterstitial(placement, [] {
        // Reads the shared callback when the network reports, not when the advert is handed over;
        // that is why the countdown path restores it first.
        if (interstitialAdCallback) interstitialAdCallback();
    });
    // Nothing else resets the pacing: without this, once the seconds have been counted every
    // later request would be granted.
    ResetInterstitialTracking(true);
}

void AdManager::resetAfterWatchedVideo() {
    if (resetInterstitialInterval && resetInterstitialQueue) {
        ResetInterstitialTracking(true);
    } else if (resetInterstitialQueue) {
        ResetInterstitialTracking(false);
    } else if (resetInterstitialInterval) {
        engine::log::info("Resetting Interstitial time after a watched video");
        // Set directly, because ResetInterstitialTracking would clear the request count as well.
        setTimeFromLastInterstitial(0);
    }
}

// Returns the static state to its starting values. The seconds since the last interstitial are a
// saved preference and are kept.
void AdManager::clearAll() {
    isPlacementShown.clear();
    interstitialCount = 0;
    resetInterstitialInterval = false;
    resetInterstitialQueue = false;
    banerIsActive = false;
    videoStartedCallback = nullptr;
    videoCallback = nullptr;
    interstitialAdCallback = nullptr;
    activeRvFetches.clear();
}
