/*
 * Checks when AdManager asks the ad network for a banner. A counting network is installed as the
 * current one, the remote values and review mode are set, and the count shows how many requests
 * got through. The second test runs the delayed banner as a sequence on a scene component, with
 * the game clock paused and resumed.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ServicesScene.h"
#include "engine/core/Clock.h"
#include "engine/services/AdNetwork.h"
#include "services/AdManager.h"
#include "services/SDKManager.h"

namespace {

using services_test::ServicesScene;

// A network that counts the banners asked of it.
class BannerCounter : public engine::services::AdNetwork {
public:
    // Points at a counter in the test, because the network itself is given away to setCurrent. It
    // must be set before the first showBanner, which does not check for null.
    int* banners = nullptr;
    void showBanner() override { ++*banners; }
};

// Gives the test a component to start the sequence on.
class BannerHost : public engine::Component {};

TEST(Banners, OneIsAskedForUnlessReviewModeOrTheRemoteSwitchSaysNo) {
    struct Case {
        const char* what;
        std::map<std::string, std::string, std::less<>> remote;
        bool reviewMode;
        int banners;
    };
    const std::vector<Case> cases = {
        {"defaults", {}, false, 1},
        {"review mode", {}, true, 0},
        {"switched off", {{"BANNERS_ACTIVE", "false"}}, false, 0},
    };
    for (const Case& c : cases) {
        ServicesScene s;
        int banners = 0;
        auto network = std::make_unique<BannerCounter>();
        network->banners = &banners;
        engine::services::AdNetwork::setCurrent(std::move(network));
        s.remote->values = c.remote;
        SDKManager::reviewMode = c.reviewMode;
        // Three shows around one hide: by default the network still hears of one, and
        // banerIsActive stays true after the hide.
        AdManager::ShowBanner();
        AdManager::ShowBanner();
        AdManager::HideBanner();
        AdManager::ShowBanner();
        EXPECT_EQ(banners, c.banners) << c.what << ": asked for once, and hiding changes nothing";
        EXPECT_EQ(AdManager::banerIsActive, c.banners == 1) << c.what;
    }
}

TEST(Banners, ADelayedBannerWaitsOnGameTime) {
    ServicesScene s;
    int banners = 0;
    auto network = std::make_unique<BannerCounter>();
    network->banners = &banners;
    engine::services::AdNetwork::setCurrent(std::move(network));
    BannerHost& host = s.tw.create("Host").add<BannerHost>();
    host.startSequence(AdManager::DelayedShowBanner(2.0f));
    s.tw.step();
    engine::time::setScale(0.0f);
    // At scale 0 these 5 s add nothing to the 2 s delay; the 2.1 s after the scale returns to 1
    // complete it.
    s.tw.advance(5.0);
    EXPECT_EQ(banners, 0) << "paused with the game";
    engine::time::setScale(1.0f);
    s.tw.advance(2.1);
    EXPECT_EQ(banners, 1);
}

}  // namespace
