#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Sequence.h"
#include "engine/core/StaticReset.h"
#include "services/AdVariant.h"
#include "services/RVFetch.h"

namespace engine {
class SceneObject;
}

// Decides when an interstitial advert may be shown, whether a rewarded video may be offered,
// starts both through the ad network (engine::services::AdNetwork) and keeps the pacing between
// them. Every decision is tuned by remote parameters, keyed by the placement's name in lower
// case. Class-level only; the state lives as long as the run, except the seconds since the last
// interstitial, which are saved.
//
// Pacing: the count of interstitial requests grows with every ShowInterstitial and the saved
// seconds grow while the SDK manager's game timer runs (during gameplay). An interstitial that is
// shown resets both; a watched rewarded video resets the seconds when "RESET_INTERSTITIAL_INTERVAL"
// is on and the count when "RV_RESET_INT_QUEUE" is on.
class AdManager {
public:
    using RewardedCallback = std::function<void(bool watched)>;

    // Called by the SDK manager when it starts: reads the remote pacing flags.
    static void Init();
    // Reads "RESET_INTERSTITIAL_INTERVAL" and "RV_RESET_INT_QUEUE", again every second of real
    // time until the service has answered both.
    static void SetRemoteParameters();

    // The pacing decision for an interstitial of this placement (the suffix changes nothing).
    static bool IsInterstitialAvailable(AdVariantReference variant, const std::string& suffix = "");
    // Counts the request, then shows the interstitial when the pacing allows; a refused request
    // calls the callback at once and forgets it, a granted one keeps it for the network.
    static void ShowInterstitial(AdVariantReference variant, bool showCountdown = false,
                                 std::function<void()> callback = {});
    // Sets the request count to 0, and the saved seconds too when resetTime.
    static void ResetInterstitialTracking(bool resetTime);

    // Seconds of counted play time since the last reset (saved as "ads.timeSinceLastInterstitial").
    static int timeFromLastInterstitial();
    static void setTimeFromLastInterstitial(int seconds);

    // Whether a rewarded video of this placement may be offered (the suffix changes nothing).
    static bool IsRewardedAvailable(AdVariantReference variant, const std::string& suffix = "");
    // Plays a rewarded video when one is available at this moment (else it reports "not
    // watched" at once); callback is called exactly once, with true only when the video was
    // watched and the reward is due, even while the game's time scale is 0.
    // reward says in the player's words what watching gives, for the network to show.
    static void ShowRewarded(AdVariantReference variant, RewardedCallback callback,
                             const std::string& suffix = "", std::function<void()> videoStartCallback = {},
                             std::string_view reward = {});
    // Waits on behalf of owner until a rewarded video of the placement is available, then calls
    // back once; a second wait for the same owner and placement while one runs is dropped.
    static void FetchRV(engine::SceneObject* owner, AdVariantReference adVariant,
                        std::function<void()> callback);

    // Asks the network for a banner, once, unless review mode or "BANNERS_ACTIVE" says no.
    static void ShowBanner();
    // Changes nothing.
    static void HideBanner();
    // Waits waitTime seconds of game time, then ShowBanner; the caller's component runs it.
    static engine::Sequence DelayedShowBanner(float waitTime);

    inline static std::map<std::string, bool> isPlacementShown;
    inline static int interstitialCount = 0;
    inline static bool resetInterstitialInterval = false;
    inline static bool resetInterstitialQueue = false;
    inline static bool banerIsActive = false;
    inline static std::function<void()> videoStartedCallback;
    inline static RewardedCallback videoCallback;
    inline static std::function<void()> interstitialAdCallback;
    inline static std::vector<std::shared_ptr<RVFetch>> activeRvFetches;

private:
    // Hands a granted interstitial to the network and starts the pacing afresh.
    static void showGrantedInterstitial(const std::string& placement);
    // What a watched rewarded video resets, as the remote flags say.
    static void resetAfterWatchedVideo();

    static void clearAll();
    inline static engine::StaticReset reset_{[] { clearAll(); }};
};
