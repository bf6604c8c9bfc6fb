#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace engine::services {

// Told once, when a rewarded video ends, whether it was watched and the reward is due.
using RewardedOutcome = std::function<void(bool watched)>;

// The seam to the network that loads and plays adverts. The game's ad pacing makes every
// decision and hands over here where an advert would be played. This base is the game without
// a network: nothing is ever shown, rewarded videos end at once unwatched, and an interstitial
// is only written to the log. Hosts install a real network (or the demo one) as the current one.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // Whether the network has a rewarded video ready for the placement. Without a network
    // nothing says no: the pacing's own rules alone decide, so this is true.
    virtual bool isRewardedAvailable(std::string_view placement) const;
    // Whether the network has an interstitial ready for the placement; true without a network,
    // for the same reason.
    virtual bool isInterstitialAvailable(std::string_view placement) const;

    // Plays a rewarded video. onOutcome is called exactly once, with true only when the reward is
    // due; onStarted (optional) when the video starts. reward says in the player's words what
    // watching gives ("Triple your coins"), for a network that shows it with the video. Without
    // a network: not watched, then started, both before this returns.
    virtual void showRewarded(std::string_view placement, RewardedOutcome onOutcome,
                              std::function<void()> onStarted = {}, std::string_view reward = {});
    // Shows an interstitial; onClosed (optional) is for the network to call when the player
    // closes it. Without a network: logs "Interstitial Show" and keeps no callback.
    virtual void showInterstitial(std::string_view placement, std::function<void()> onClosed = {});
    // Shows a banner; without a network there is none to show.
    virtual void showBanner() {}

    // The ad network the game talks to now.
    static AdNetwork& current();
    // Installs a network (nullptr goes back to none); every new world starts without one.
    static void setCurrent(std::unique_ptr<AdNetwork> network);
};

}  // namespace engine::services
