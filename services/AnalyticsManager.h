#pragma once

#include <string>
#include <string_view>

#include "engine/core/StaticReset.h"

// The game's analytics hooks, sent to the analytics service (engine::services::Analytics) as
// events named "level_start", "level_fail", "level_complete", "locked_gun_interaction",
// "rewarded_ad" and "interstitial_ad". The level events carry the mission number ("level") of
// the level that started, so a level's end reports the level played even after the saved
// counter has moved on. The fail and complete events also carry "game_seconds": the seconds of
// game time the level was played since its start (the service's own wall-clock time of each
// event says little when a run is faster or slower than real time, or paused).
class AnalyticsManager {
public:
    // The gameplay screen, when a level starts.
    static void LogLevelStartEvent();
    // The fail screen, when a level is lost.
    static void LogLevelFailEvent();
    // The complete screen, when a level is won.
    static void LogLevelCompleteEvent();
    // A shot of a gun in the store: its object's name, "_" and its gun number.
    static void LockedGunInteractions(std::string_view gunName);
    static void LogGARewardedAdEvent(std::string_view placement);
    static void LogGAInterAdEvent(std::string_view placement);

private:
    // The mission number of the level being played; 0 before any start.
    inline static int levelInPlay_ = 0;
    // Game time (seconds) at the start of the level being played.
    inline static double levelStartedAt_ = 0.0;
    inline static engine::StaticReset reset_{[] {
        levelInPlay_ = 0;
        levelStartedAt_ = 0.0;
    }};
};
