#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"
#include "toolkit/UICountdown.h"

// Counts plays and play time, starts the ad pacing and decides the review mode (no adverts of
// any kind) from the remote "REVIEW_MODE": the lowest application version that runs in review
// mode. Placed in the gameplay scene, so each load of it counts one more play. Its game timer
// counts the seconds of gameplay (from the Gameplay state to the level's end, paused with the
// game's time scale) into the play time and into the seconds since the last interstitial.
class SDKManager : public engine::Component {
public:
    // The SDK manager created last.
    inline static SDKManager* instance = nullptr;
    // True for the first 120 real seconds after the very first start.
    inline static bool isFirstPlay = false;
    inline static bool reviewMode = false;
    // The version the review-mode decision compares with; the build's own unless a test sets it.
    inline static std::string applicationVersion;

    // The countdown shown before an interstitial asked for with one; without it such a request
    // is reported and shows nothing.
    engine::Ref<UICountdown> adUITimer;

    // How many times an SDK manager has started ("TimesPlayed").
    static int timesPlayed();
    static void setTimesPlayed(int count);
    // Counted seconds of play in total ("_game_timeInGame").
    static int timeInGame();
    static void setTimeInGame(int seconds);

    static void methods(engine::Methods<SDKManager> m);

    void reflect(engine::Reflector& r) override;
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    // Decides the review mode; retries every second of real time until the service answers.
    void SetRemoteParameters();
    // Counts a second of play every second of game time from one second on.
    void StartGameTimer();
    // Stops counting play time.
    void StopGameTimer();
    // One more second of play and one more since the last interstitial, both saved.
    void CountGameTime();

    // The build's version ("0.1").
    static std::string buildVersion();

private:
    inline static engine::StaticReset reset_{[] {
        instance = nullptr;
        isFirstPlay = false;
        reviewMode = false;
        applicationVersion = buildVersion();
    }};
};
