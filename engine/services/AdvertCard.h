#pragma once

#include "engine/core/Component.h"
#include "engine/core/Methods.h"

namespace engine {
class Button;
class Image;
class Text;
class World;
}  // namespace engine

namespace engine::services {

class DemoAdNetwork;

// The demo ad network's full-screen card, drawn over the game and taking every press while it
// shows: what watching gives in the player's words ("Triple your coins"; "Advert" for an
// interstitial), the placement in small print, a bar and a countdown of the advert, and a close
// control. Every frame it
// counts the advert down by the frame's real time and follows it: the countdown ends in "Reward
// earned" for a rewarded video, and an interstitial's close control only works once its
// countdown is over. The card goes when the advert ends. It survives scene loads, as the advert
// does.
class AdvertCard : public Component {
public:
    // Labels the card shows (the autopilot reads them as a player would).
    static constexpr const char* kRewardEarned = "Reward earned";
    static constexpr const char* kCanClose = "You can close the advert";

    // The card of the advert now showing, built when there is none yet.
    static AdvertCard& open(World& world);

    void onUpdate() override;

    // The close control: ends the advert when the network lets it.
    void CloseAdvert();

    static void methods(Methods<AdvertCard> m);

    Ref<Text> titleLabel;
    Ref<Text> placementLabel;
    Ref<Text> countdownLabel;
    Ref<Image> progressBar;
    Ref<Button> closeButton;

private:
    // Follows the advert; false when it has ended and the card has gone.
    bool follow();

    double lastRealtime_ = 0.0;
};

}  // namespace engine::services
