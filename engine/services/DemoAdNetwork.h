#pragma once

#include <functional>
#include <string>

#include "engine/services/AdNetwork.h"

namespace engine::services {

// A stand-in network for the desktop host: every advert "plays" for a fixed time of real time
// while the host draws an overlay with a countdown from what this reports. A rewarded video is
// watched when the countdown runs out and not watched when the player closes it first; either
// way its outcome is reported exactly once. The host calls update() every frame with the
// frame's real time, so adverts end even while the game's time scale is 0.
class DemoAdNetwork : public AdNetwork {
public:
    enum class Showing { Nothing, Rewarded, Interstitial };

    // secondsPerAdvert: how long each advert lasts, in seconds of real time.
    explicit DemoAdNetwork(double secondsPerAdvert = 5.0);
    // An advert still showing is dropped without its outcome (the run that asked is over).
    ~DemoAdNetwork() override;

    void showRewarded(std::string_view placement, RewardedOutcome onOutcome,
                      std::function<void()> onStarted = {}) override;
    void showInterstitial(std::string_view placement, std::function<void()> onClosed = {}) override;

    // Counts the advert down by realSeconds; at zero it ends, a rewarded video as watched.
    void update(double realSeconds);
    // The player closes the advert early; a rewarded video ends as not watched.
    void close();

    // What the overlay shows now, for which placement and for how much longer (real seconds).
    Showing showing() const { return showing_; }
    bool isShowing() const { return showing_ != Showing::Nothing; }
    const std::string& placement() const { return placement_; }
    double secondsLeft() const { return secondsLeft_; }

private:
    // Ends the advert showing now and then tells its caller.
    void finish(bool watched);

    double secondsPerAdvert_;
    Showing showing_ = Showing::Nothing;
    std::string placement_;
    double secondsLeft_ = 0.0;
    RewardedOutcome onOutcome_;
    std::function<void()> onClosed_;
};

}  // namespace engine::services
