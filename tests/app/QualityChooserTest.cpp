/*
 * Feeds made-up frame times to the quality chooser and checks the level it settles on and the
 * render quality it derives from the player's settings. Time comes only from the numbers passed
 * in, so nothing here waits or draws. A chooser keeps its level and its judgement from frame to
 * frame, so the order of the frames matters and each case starts with a new one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/desktop/QualityChooser.h"
#include "settings/PlayerSettings.h"
#include "tests/support/TestWorld.h"

namespace app {
namespace {

constexpr double kAimed = 1.0 / 60.0;

// Feeds frames of one length for at least the given seconds of real time.
void play(QualityChooser& chooser, double frameSeconds, double seconds) {
    // The division is cut to a whole number, so one more frame is added to be sure the time is
    // reached. Three seconds of 0.05 s frames come to 60 + 1 frames, or 3.05 s.
    const int frames = static_cast<int>(seconds / frameSeconds) + 1;
    for (int i = 0; i < frames; ++i) chooser.noteFrame(frameSeconds, kAimed);
}

TEST(QualityChooser, StepsDownOnlyWhenFramesTakeLongerThanTheirTime) {
    struct Case {
        const char* name;
        bool software;
        std::vector<double> frameSeconds;  // three seconds of each, in turn
        QualityLevel expected;
    };
    // Two rows mark the tolerance: frames 1.1 times their due length keep the level, while 1/45 s,
    // about 1.33 times 1/60 s, lowers it.
    const Case cases[] = {
        {"a GPU keeping time", false, {kAimed, kAimed, kAimed}, QualityLevel::High},
        {"a software renderer starts at medium", true, {kAimed}, QualityLevel::Medium},
        {"slow frames for three seconds", false, {1.0 / 20.0}, QualityLevel::Medium},
        {"slow frames for six seconds", false, {1.0 / 20.0, 1.0 / 20.0}, QualityLevel::Low},
        {"low is the floor", true, {0.1, 0.1, 0.1, 0.1}, QualityLevel::Low},
        {"a little late is not late", false, {kAimed * 1.1, kAimed * 1.1}, QualityLevel::High},
        {"45 frames a second where 60 are asked for", true, {1.0 / 45.0}, QualityLevel::Low},
        {"fast frames do not raise it again",
         false,
         {1.0 / 20.0, 1.0 / 200.0, 1.0 / 200.0},
         QualityLevel::Medium},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::test::TestWorld tw;
        QualityChooser chooser(c.software);
        // One judged period of slow frames costs one level, so two periods take a chooser from
        // high to low.
        for (double frame : c.frameSeconds) play(chooser, frame, QualityChooser::kJudgedSeconds);
        EXPECT_EQ(chooser.level(), c.expected);
    }
}

TEST(QualityChooser, StallsAmongFramesOnTimeAreNotASlowGame) {
    engine::test::TestWorld tw;
    QualityChooser chooser(false);
    for (int i = 0; i < 3; ++i) {
        // One frame of 2.5 s is very late, but the frames after it are on time, so the period as a
        // whole must not count as slow.
        chooser.noteFrame(2.5, kAimed);  // a scene loading
        play(chooser, kAimed, QualityChooser::kJudgedSeconds);
    }
    EXPECT_EQ(chooser.level(), QualityLevel::High);
}

TEST(QualityChooser, TheLevelCapsThePlayersSettingsAndNeverRaisesThem) {
    struct Case {
        const char* name;
        int steps;  // seconds of slow frames, in judged periods
        float renderScale;
        int seaDetail;
        float expectedScale;
        int expectedSea;
    };
    const Case cases[] = {
        {"high keeps the settings", 0, 0.9f, 2, 0.9f, 2},
        {"medium caps them", 1, 0.9f, 2, 0.75f, 1},
        {"low caps them further", 2, 1.0f, 2, 0.5f, 0},
        {"settings below the level stay", 1, 0.6f, 0, 0.6f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::test::TestWorld tw;
        QualityChooser chooser(false);
        // Frames of 0.1 s are six times too long, so each turn lowers the level by one: 0 stays
        // high, 1 gives medium, 2 gives low.
        for (int i = 0; i < c.steps; ++i) play(chooser, 0.1, QualityChooser::kJudgedSeconds);
        PlayerSettings settings;
        settings.renderScale = c.renderScale;
        settings.seaDetail = c.seaDetail;
        const engine::render::RenderQuality q = chooser.quality(settings);
        // The smaller of the setting and the level's cap wins: at medium 0.9 becomes 0.75, but 0.6
        // stays 0.6.
        EXPECT_FLOAT_EQ(q.sceneScale, c.expectedScale);
        EXPECT_EQ(q.seaDetail, c.expectedSea);
    }
}

}  // namespace
}  // namespace app
