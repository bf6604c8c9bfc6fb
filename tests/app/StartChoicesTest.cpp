/*
 * Checks what the start choices leave in the preferences: a mission sets the saved level counter
 * and the tutorial key, a gun sets only the selection. Each result is read straight back from the
 * preferences of a TestWorld made for that case.
 */
#include <gtest/gtest.h>

#include "app/StartChoices.h"
#include "engine/core/Preferences.h"
#include "flow/GameInitialization.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(StartChoices, AMissionSavesTheCounterBeforeItAndPastTheFirstTheTutorialAsDone) {
    struct Case {
        int mission;
        int counter;
        bool tutorialDone;
    };
    // 0 keeps what was saved: a counter of 2 from earlier play.
    const Case cases[] = {{0, 2, false}, {1, 0, false}, {2, 1, true}, {12, 11, true}};
    for (const Case& c : cases) {
        engine::test::TestWorld tw;
        engine::Preferences& saved = tw.world().preferences();
        // Starting from 2 tells "keep" from "write": mission 0 must leave the 2, while mission 1
        // must replace it with 0.
        saved.setInt("LevelNumber", 2);
        app::startAtMission(tw.world(), c.mission);
        EXPECT_EQ(saved.getInt("LevelNumber", -1), c.counter) << "mission " << c.mission;
        EXPECT_EQ(saved.hasKey(GameInitialization::isFirstTimeKey), c.tutorialDone)
            << "mission " << c.mission;
    }
}

TEST(StartChoices, AGunIsSelectedWithoutBuyingIt) {
    engine::test::TestWorld tw;
    engine::Preferences& saved = tw.world().preferences();
    // A negative id means no choice, so the key must stay absent rather than hold -1.
    app::selectGun(tw.world(), -1);
    EXPECT_FALSE(saved.hasKey("SelectedVehicleId"));
    app::selectGun(tw.world(), 3);
    EXPECT_EQ(saved.getInt("SelectedVehicleId", -1), 3);
    EXPECT_FALSE(saved.hasKey("VehicleStatusId3")) << "the store's record of the gun is left alone";
}

}  // namespace
