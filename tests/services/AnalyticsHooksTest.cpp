/*
 * Checks which analytics events the game's screens send when its state changes. Each test installs
 * its own analytics service as the current one, builds the same small scene, drives it by invoking
 * GameController::changeGameState, and compares the events that arrive, in order. The first test
 * goes through the service that writes JSON lines and reads the file back; the second keeps events
 * in memory and looks at the reported play time. The current service is shared state, so both
 * tests clear it at the end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/JsonLinesAnalytics.h"
#include "flow/GameController.h"
#include "flow/Registration.h"
#include "services/AnalyticsManager.h"
#include "tests/support/TestWorld.h"
#include "toolkit/EventTracker.h"

namespace {

// The screens and the state machine, as the gameplay scene has them.
constexpr const char* kScreensScene = R"({"objects": [
  {"name": "Controller", "components": [{"type": "GameController"}]},
  {"name": "Home"}, {"name": "Play", "active": false}, {"name": "Won", "active": false},
  {"name": "Lost", "active": false},
  {"name": "Screens", "components": [{"type": "UIManager", "homePanel": "Home", "gamplayPanel": "Play",
    "competePanel": "Won", "levelFailPanel": "Lost"}]}
]})";

// A line that is not valid JSON makes parse throw, which fails the test. A file that cannot be
// opened gives an empty list, which the size check then catches.
std::vector<nlohmann::json> readLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(AnalyticsHooks, TheScreensWriteALineForEachLevelStartCompleteAndFail) {
    registerFlowComponents(engine::ComponentRegistry::global());
    engine::test::TestWorld tw;
    const std::filesystem::path file =
        std::filesystem::path(testing::TempDir()) / ("analytics-" + std::to_string(::getpid()) + ".jsonl");
    // The process id in the name keeps parallel runs apart, but ids come round again, so a
    // leftover file is removed first.
    std::filesystem::remove(file);
    auto owned = std::make_unique<engine::services::JsonLinesAnalytics>(file);
    // The reference is taken before the move, since owned is null afterwards and the test still
    // has to call flush.
    engine::services::JsonLinesAnalytics& analytics = *owned;
    engine::services::Analytics::setCurrent(std::move(owned));

    // Events carry the saved number plus one: with 4 saved, the level being started is "5".
    tw.world().preferences().setInt("LevelNumber", 4);
    tw.buildScene(kScreensScene);
    tw.step();
    GameController::changeGameState.invoke(GameState::Gameplay);
    // The won level moves the saved counter on before the screens hear of it.
    tw.world().preferences().setInt("LevelNumber", 5);
    // The saved number is already 5 here, yet the completed level must still be reported as "5",
    // not "6". The next start, with the same 5 saved, is "6", and so is the failure after it.
    GameController::changeGameState.invoke(GameState::Complete);
    GameController::changeGameState.invoke(GameState::Gameplay);
    GameController::changeGameState.invoke(GameState::Fail);
    TolmAnalytics::AnalyticsManager::TrackEvent("First_Load");
    // The file is read while the service is still installed, so lines it has not yet written out
    // must be flushed first.
    analytics.flush();

    const std::vector<nlohmann::json> lines = readLines(file);
    // An assertion rather than an expectation, because the checks below index into lines.
    ASSERT_EQ(lines.size(), 5u);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"level_start", "5"}, {"level_complete", "5"}, {"level_start", "6"}, {"level_fail", "6"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i]["event"], expected[i].first) << i;
        EXPECT_EQ(lines[i]["parameters"]["level"], expected[i].second) << i;
        EXPECT_TRUE(lines[i]["time"].is_string()) << i;
    }
    EXPECT_EQ(lines[4]["event"], "First_Load");
    engine::services::Analytics::setCurrent(nullptr);
    std::filesystem::remove(file);
}

// Keeps every event it is sent.
struct RecordedAnalytics : engine::services::Analytics {
    std::vector<std::pair<std::string, engine::services::EventParameters>> events;
    void logEvent(std::string_view name, const engine::services::EventParameters& parameters) override {
        // The name is copied because a string_view does not own its text, which may be gone once
        // the call returns.
        events.emplace_back(std::string(name), parameters);
    }
};

TEST(AnalyticsHooks, ALevelsEndCarriesTheGameTimeItWasPlayedForWhateverTheWallClockSaid) {
    registerFlowComponents(engine::ComponentRegistry::global());
    engine::test::TestWorld tw;
    auto owned = std::make_unique<RecordedAnalytics>();
    RecordedAnalytics& analytics = *owned;
    engine::services::Analytics::setCurrent(std::move(owned));
    tw.buildScene(kScreensScene);
    tw.advance(3.0);  // time at home does not count

    // The virtual clock runs these seconds in microseconds of wall-clock time.
    GameController::changeGameState.invoke(GameState::Gameplay);
    tw.advance(9.6);
    GameController::changeGameState.invoke(GameState::Complete);
    GameController::changeGameState.invoke(GameState::Gameplay);
    // The second level must report 2.25, not 11.85: timing starts anew with each level and does
    // not add up over the session.
    tw.advance(2.25);
    GameController::changeGameState.invoke(GameState::Fail);

    // The second value is the expected game_seconds, written with two decimals. The empty text
    // stands for a start event, which has no such parameter.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"level_start", ""}, {"level_complete", "9.60"}, {"level_start", ""}, {"level_fail", "2.25"}};
    ASSERT_EQ(analytics.events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& [name, parameters] = analytics.events[i];
        EXPECT_EQ(name, expected[i].first) << i;
        const auto seconds = parameters.find("game_seconds");
        EXPECT_EQ(seconds == parameters.end() ? "" : seconds->second, expected[i].second) << i;
    }
    engine::services::Analytics::setCurrent(nullptr);
}

}  // namespace
