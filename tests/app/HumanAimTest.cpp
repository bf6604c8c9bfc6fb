#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <iterator>
#include <vector>

#include "app/autopilot/HumanAim.h"
#include "tests/app/AutopilotRun.h"

namespace {

using app::autopilot::Arm;
using app::autopilot::Chance;
using app::autopilot::Eyes;
using app::autopilot::HumanTraits;

constexpr float kFrame = 1.0f / 60.0f;

// A target flying past a player who stands at the origin looking down +z; angles as the eyes
// take them for a view that points at (heading, pitch) degrees.
struct Crossing {
    glm::vec3 start{-40.0f, 10.0f, 200.0f};
    glm::vec3 velocity{30.0f, 0.0f, 0.0f};
    // Seconds into the flight at which it turns, and its speed after the turn.
    double turnAt = 1e9;
    glm::vec3 afterTurn{0.0f};

    glm::vec3 at(double t) const {
        if (t <= turnAt) return start + velocity * static_cast<float>(t);
        return start + velocity * static_cast<float>(turnAt) + afterTurn * static_cast<float>(t - turnAt);
    }
};

glm::vec2 anglesOf(const glm::vec3& p) {
    return glm::vec2(glm::degrees(std::atan2(p.x, p.z)),
                     glm::degrees(std::atan2(p.y, std::sqrt(p.x * p.x + p.z * p.z))));
}

// The human profile's eyes and hand on a fixture view: each frame the eyes look at the target,
// and the hand turns the view toward where they believe it is.
struct Player {
    HumanTraits traits;
    Chance chance{7};
    Eyes eyes{traits, chance};
    Arm arm{traits, chance};
    glm::vec2 view{0.0f};
    const void* id = &view;

    // One frame at time now; returns the view's turn.
    glm::vec2 frame(double now, const glm::vec3& target) {
        eyes.look(now, {{id, target}});
        const app::autopilot::Sighting* seen = eyes.find(id);
        std::optional<glm::vec3> believed = seen ? seen->believed(now) : std::nullopt;
        if (!believed) return glm::vec2(0.0f);
        // The aim drifts across the view as the target was seen to move.
        const glm::vec2 drift =
            (anglesOf(*believed + seen->seenVelocity(now) * 0.1f) - anglesOf(*believed)) / 0.1f;
        const glm::vec2 turn = arm.move(anglesOf(*believed) - view, drift, kFrame, traits.topSpeed);
        view += turn;
        return turn;
    }
};

TEST(HumanAim, TheViewStaysStillUntilTheTargetIsNoticedAndNeverTurnsFasterThanAHand) {
    // A target far to the side asks for a long, fast turn; a near one for a short correction.
    const Crossing flights[] = {{}, {{60.0f, -5.0f, 50.0f}, {-20.0f, 0.0f, 0.0f}}, {{1.0f, 1.0f, 300.0f}}};
    for (const Crossing& flight : flights) {
        Player player;
        glm::vec2 lastSpeed(0.0f);
        double firstTurn = -1.0;
        for (int frame = 0; frame < 60 * 4; ++frame) {
            const double now = frame * kFrame;
            const glm::vec2 turn = player.frame(now, flight.at(now));
            const glm::vec2 speed = turn / kFrame;
            if (firstTurn < 0.0 && glm::length(turn) > 0.0f) firstTurn = now;
            EXPECT_LE(glm::length(speed), player.traits.topSpeed + 1e-3f) << "frame " << frame;
            EXPECT_LE(glm::length(speed - lastSpeed), player.traits.topAcceleration * kFrame + 1e-3f)
                << "frame " << frame;
            lastSpeed = speed;
        }
        EXPECT_GE(firstTurn, 0.12) << "no one reacts at once";
        EXPECT_LE(firstTurn, 0.5);
        // The hand has caught the target up by the end and follows it.
        const glm::vec2 miss = anglesOf(flight.at(4.0)) - player.view;
        EXPECT_LT(glm::length(miss), 1.0f);
    }
}

// A long turn to a still target overshoots it a little and comes back, as a hand does.
TEST(HumanAim, AFlickOvershootsAndCorrects) {
    Player player;
    const glm::vec3 still(100.0f, 0.0f, 100.0f);  // 45 degrees right, on the horizon
    float furthest = 0.0f;
    for (int frame = 0; frame < 60 * 2; ++frame) {
        player.frame(frame * kFrame, still);
        furthest = std::max(furthest, player.view.x);
    }
    EXPECT_GT(furthest, 45.2f) << "past the target";
    EXPECT_LT(furthest, 50.0f) << "but not by much";
    EXPECT_NEAR(player.view.x, 45.0f, 0.2f) << "and back on it";
}

TEST(HumanAim, ATurnIsSeenOnlyAReactionTimeLater) {
    HumanTraits traits;
    traits.reactionSpread = 0.0f;
    Chance chance(3);
    Eyes eyes(traits, chance);
    Crossing flight;
    flight.turnAt = 1.0;
    flight.afterTurn = glm::vec3(-30.0f, 20.0f, 0.0f);
    const int id = 0;
    std::optional<glm::vec3> believed;
    for (int frame = 0; frame * kFrame <= 1.0 + traits.reactionSeconds * 0.8; ++frame) {
        const double now = frame * kFrame;
        eyes.look(now, {{&id, flight.at(now)}});
        believed = eyes.find(&id)->believed(now);
        if (now < traits.reactionSeconds) {
            EXPECT_FALSE(believed) << "at " << now << " s";
        }
    }
    ASSERT_TRUE(believed);
    // Still believed on its old course: the straight line carried on.
    const double now = 1.0 + traits.reactionSeconds * 0.8;
    const glm::vec3 straightOn = flight.start + flight.velocity * static_cast<float>(now);
    EXPECT_LT(glm::length(*believed - straightOn), 1.0f);
    EXPECT_GT(glm::length(*believed - flight.at(now)), 5.0f);
}

TEST(HumanAim, TheSameSeedPlaysTheSameAndAnotherSeedDiffers) {
    Chance a(11), b(11), c(12);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const double x = a.uniform();
        EXPECT_EQ(x, b.uniform());
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
        differs = differs || x != c.uniform();
    }
    EXPECT_TRUE(differs);

    using app::autopilot::Mode;
    const auto runOf = [](uint64_t seed) { return app::test::runAutopilot(Mode::Human, 1, 0, seed).report; };
    const app::autopilot::Report first = runOf(5);
    const app::autopilot::Report again = runOf(5);
    ASSERT_EQ(first.levels.size(), 1u);
    ASSERT_EQ(again.levels.size(), 1u);
    EXPECT_EQ(first.table(), again.table());
}

// A person's first mission, with every gun: it ends, won or lost, with the run going on.
class HumanWithGun : public ::testing::TestWithParam<int> {};

TEST_P(HumanWithGun, PlaysTheFirstMissionToItsEnd) {
    app::test::AutopilotRun run = app::test::runAutopilot(app::autopilot::Mode::Human, 1, GetParam(), 2);
    ASSERT_EQ(run.report.levels.size(), 1u);
    EXPECT_TRUE(run.report.failure.empty()) << run.report.failure;
    const auto& level = run.report.levels.front();
    EXPECT_TRUE(level.outcome == "won" || level.outcome == "lost") << level.outcome;
    EXPECT_GT(level.shots, 0);
    EXPECT_EQ(level.revives, 0) << "the human profile declines the revive offer";
}

// In a window frames come unevenly, and a paused frame has no length: the hand still plays on.
TEST_P(HumanWithGun, PlaysTheFirstMissionToItsEndAtAnUnevenFrameRate) {
    const double pattern[] = {1.0 / 60.0, 1.0 / 25.0, 0.0, 1.0 / 45.0, 1.0 / 33.0, 1.0 / 52.0, 1.0 / 29.0};
    app::test::AutopilotRun run =
        app::test::runAutopilot(app::autopilot::Mode::Human, 1, GetParam(), 2,
                                [&](int64_t frame) { return pattern[frame % std::size(pattern)]; });
    ASSERT_EQ(run.report.levels.size(), 1u);
    EXPECT_TRUE(run.report.failure.empty()) << run.report.failure;
    const auto& level = run.report.levels.front();
    EXPECT_TRUE(level.outcome == "won" || level.outcome == "lost") << level.outcome;
}

INSTANTIATE_TEST_SUITE_P(EveryGun, HumanWithGun, ::testing::Values(0, 1, 2, 3));

}  // namespace
