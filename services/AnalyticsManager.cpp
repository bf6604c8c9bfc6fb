/*
 * Turns game moments into analytics events. LogLevelStartEvent stores the mission and the clock,
 * and the fail and complete events read both, so it has to come first; the other events look up
 * the saved counter when they are sent.
 */
#include "services/AnalyticsManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/services/Analytics.h"

namespace {

constexpr const char* kLevelNumberKey = "LevelNumber";

void send(std::string_view event, engine::services::EventParameters parameters) {
    engine::services::Analytics::current().logEvent(event, parameters);
}

// Seconds of game time since the level's start, to the hundredth.
std::string gameSecondsSince(double start) {
    char text[32];
    // Clamped at zero, so a clock behind the stored start gives "0.00" rather than a negative
    // time.
    std::snprintf(text, sizeof text, "%.2f", std::max(0.0, engine::time::now() - start));
    return text;
}

int savedMission() {
    // The saved counter starts at 0 while missions count from 1; saturatingAdd keeps the largest
    // int from overflowing.
    return engine::saturatingAdd(engine::World::current().preferences().getInt(kLevelNumberKey, 0), 1);
}

}  // namespace

void AnalyticsManager::LogLevelStartEvent() {
    levelInPlay_ = savedMission();
    levelStartedAt_ = engine::time::now();
    send("level_start", {{"level", std::to_string(levelInPlay_)}});
}

void AnalyticsManager::LogLevelFailEvent() {
    const int level = levelInPlay_ > 0 ? levelInPlay_ : savedMission();
    send("level_fail",
         {{"level", std::to_string(level)}, {"game_seconds", gameSecondsSince(levelStartedAt_)}});
}

void AnalyticsManager::LogLevelCompleteEvent() {
    // With 4 saved at the start, levelInPlay_ is 5 and stays 5 even if the counter has reached 5,
    // where savedMission would give 6.
    const int level = levelInPlay_ > 0 ? levelInPlay_ : savedMission();
    send("level_complete",
         {{"level", std::to_string(level)}, {"game_seconds", gameSecondsSince(levelStartedAt_)}});
}

void AnalyticsManager::LockedGunInteractions(std::string_view gunName) {
    // Uses the saved counter because levelInPlay_ is not cleared when a level ends.
    send("locked_gun_interaction",
         {{"gun", std::string(gunName)}, {"level", std::to_string(savedMission())}});
}

void AnalyticsManager::LogGARewardedAdEvent(std::string_view placement) {
    send("rewarded_ad", {{"placement", std::string(placement)}, {"level", std::to_string(savedMission())}});
}

void AnalyticsManager::LogGAInterAdEvent(std::string_view placement) {
    send("interstitial_ad",
         {{"placement", std::string(placement)}, {"level", std::to_string(savedMission())}});
}
