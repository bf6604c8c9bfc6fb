/*
 * Hits an EnemyHealth by hand and checks when its destroyable flag turns on.
 */
#include <gtest/gtest.h>

#include "health/EnemyHealth.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(EnemyHealthTest, AnObjectBecomesDestroyableOnTheHitAfterItsCount) {
    engine::test::TestWorld tw;
    for (const int count : {0, 2, 5}) {
        auto& enemy = tw.create("Heli").add<EnemyHealth>();
        // With a count of 2, hits 1 and 2 leave the flag off and the third sets it; with 0 the
        // loop is skipped and the first hit sets it.
        enemy.playerRemainingHealth = count;
        for (int hit = 1; hit <= count; ++hit) {
            enemy.DamagePlayerHealth();
            EXPECT_FALSE(enemy.CanBeDestroyed) << "count " << count << ", hit " << hit;
        }
        enemy.DamagePlayerHealth();
        EXPECT_TRUE(enemy.CanBeDestroyed) << "count " << count;
        EXPECT_FALSE(enemy.IsDestroyed) << "only the burst fire sets it";
    }
}

}  // namespace
