#pragma once

#include <functional>
#include <string>

#include "engine/services/AdNetwork.h"

namespace engine::services {

// How the demo network behaves: how long its adverts last and how often it has one to show.
struct DemoAdSettings {
    // Seconds of real time a rewarded video plays before it counts as watched.
    double rewardedSeconds = 5.0;
    // Seconds of real time before an interstitial can be closed.
    double interstitialSeconds = 5.0;
    // Of every 100 requests, how many the network fills (spread evenly, the first one filled);
    // an unfilled rewarded video ends at once as not watched.
    int fillPercent = 100;
};

// A stand-in network for the hosts: every advert "plays" for a fixed time of real time while an
// advert card (AdvertCard) shows it over the game with a countdown and a close control. The card
// counts the advert down on the world's real-time clock, so adverts end even while the game's
// time scale is 0. A rewarded video that has played to its end is watched when the player closes
// it; closed before its end it is not watched; either way its outcome is reported exactly once.
// An interstitial can be closed once its countdown is over.
class DemoAdNetwork : public AdNetwork {
public:
    enum class Showing { Nothing, Rewarded, Interstitial };

    // secondsPerAdvert: how long each advert lasts, in seconds of real time.
    explicit DemoAdNetwork(double secondsPerAdvert = 5.0);
    explicit DemoAdNetwork(DemoAdSettings settings);
    // An advert still showing is dropped without its outcome (the run that asked is over).
    ~DemoAdNetwork() override;

    void showRewarded(std::string_view placement, RewardedOutcome onOutcome,
                      std::function<void()> onStarted = {}, std::string_view reward = {}) override;
    void showInterstitial(std::string_view placement, std::function<void()> onClosed = {}) override;

    // Counts the advert down by realSeconds, down to zero; the advert stays until closed.
    void update(double realSeconds);
    // The player presses close: a rewarded video ends, watched when it had played to its end;
    // an interstitial ends once its countdown is over. False when nothing was closed.
    bool close();

    // What the card shows now, for which placement and for how much longer (real seconds).
    Showing showing() const { return showing_; }
    bool isShowing() const { return showing_ != Showing::Nothing; }
    const std::string& placement() const { return placement_; }
    // What watching the rewarded video showing gives, in the player's words; empty for an
    // interstitial (or a video whose caller did not say).
    const std::string& reward() const { return reward_; }
    double secondsLeft() const { return secondsLeft_; }
    // How much of the advert has played, 0..1.
    double progress() const;
    // The advert has played to its end (a rewarded video's reward is due when it is closed).
    bool hasPlayedToEnd() const { return isShowing() && secondsLeft_ <= 0.0; }
    // The close control would end the advert now.
    bool canClose() const { return showing_ == Showing::Rewarded || hasPlayedToEnd(); }
    const DemoAdSettings& settings() const { return settings_; }

private:
    // Whether this request is one of the filled ones.
    bool fills();
    void start(Showing kind, std::string_view placement, std::string_view reward, double seconds);
    // Ends the advert showing now and then tells its caller.
    void finish(bool watched);

    DemoAdSettings settings_;
    int fillCredit_ = 0;
    Showing showing_ = Showing::Nothing;
    std::string placement_;
    std::string reward_;
    double secondsLeft_ = 0.0;
    double secondsTotal_ = 0.0;
    RewardedOutcome onOutcome_;
    std::function<void()> onClosed_;
};

}  // namespace engine::services
