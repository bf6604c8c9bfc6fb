#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "enemies/ShootingFromAeroplane.h"
#include "enemies/TorpedoRocket.h"
#include "engine/core/World.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "health/EnemyHealth.h"
#include "tests/app/AutopilotRun.h"
#include "weapons/MovementController.h"

namespace {

// How the rocket launcher's levels were won: what the rockets flew at, which enemies fell
// before the level was decided, and whether any hit counter moved (crosshair fire).
struct RocketWatch {
    int rocketsLaunched = 0;
    std::vector<engine::Ref<MovementController>> flying;
    std::set<const engine::SceneObject*> rocketTargets;
    std::set<const engine::SceneObject*> killedBeforeTheEnd;
    std::map<const engine::SceneObject*, int> counters;
    std::vector<engine::Ref<engine::SceneObject>> listed;
    int countersThatMoved = 0;

    void look(engine::World& world) {
        // A rocket in flight that was not in flight at the last look was launched since (a
        // reference to a rocket that is gone reads as none, so a new one is never taken for it).
        std::vector<engine::Ref<MovementController>> now;
        for (MovementController* rocket : world.findAll<MovementController>()) {
            if (!rocket->enabled()) continue;
            const bool known =
                std::any_of(flying.begin(), flying.end(),
                            [&](const engine::Ref<MovementController>& r) { return r.get() == rocket; });
            if (!known) ++rocketsLaunched;
            now.emplace_back(rocket);
            if (rocket->HitTarget) rocketTargets.insert(&rocket->HitTarget->object());
        }
        flying = std::move(now);
        if (LevelManager::Instance == nullptr || GameManager::instance == nullptr) return;
        const bool decided = GameManager::instance->isLevelCompleted || GameManager::instance->isLevelFailed;
        // An enemy that was listed in the last frame and has begun its destruction now was shot
        // down (one that is simply gone, such as a drone that blew up at a base, was not).
        for (const engine::Ref<engine::SceneObject>& enemy : listed)
            if (enemy && isGoing(*enemy) && !decided) killedBeforeTheEnd.insert(enemy.get());
        listed.clear();
        for (const engine::Ref<engine::SceneObject>& enemy :
             LevelManager::Instance->currentLevel.EnemyAeroplanesList) {
            if (!enemy || isGoing(*enemy)) continue;
            listed.push_back(enemy);
            if (const auto* health = enemy->get<EnemyHealth>()) {
                auto [at, fresh] = counters.emplace(enemy.get(), health->playerRemainingHealth);
                if (!fresh && at->second != health->playerRemainingHealth) {
                    ++countersThatMoved;
                    at->second = health->playerRemainingHealth;
                }
            }
        }
    }

    static bool isGoing(const engine::SceneObject& enemy) {
        if (enemy.isDestroyPending()) return true;
        if (const auto* plane = enemy.get<ShootingFromAeroplane>(); plane && plane->isBeingDestroyed())
            return true;
        if (const auto* torpedo = enemy.get<TorpedoRocket>(); torpedo && torpedo->isBeingDestroyed())
            return true;
        return false;
    }
};

// The rocket launcher wins by launching rockets from its fire control: every enemy that falls
// before the level is decided was the target of a rocket, and no hit counter ever moves (the
// crosshair never fires for it).
TEST(RocketLauncher, WinsTheFirstThreeLevelsByRocketsFromTheFireControl) {
    RocketWatch watch;
    app::test::AutopilotRun run = app::test::runAutopilot(app::autopilot::Mode::Play, 3, 1, 1, nullptr,
                                                          [&](engine::World& world) { watch.look(world); });
    ASSERT_EQ(run.report.levels.size(), 3u);
    int kills = 0;
    int shots = 0;
    for (const auto& level : run.report.levels) {
        EXPECT_EQ(level.outcome, "won") << "mission " << level.mission;
        kills += level.kills;
        shots += level.shots;
    }
    EXPECT_GT(kills, 0);
    EXPECT_EQ(watch.countersThatMoved, 0) << "no crosshair fire";
    EXPECT_GE(watch.rocketsLaunched, kills);
    EXPECT_EQ(watch.rocketsLaunched, shots) << "one rocket for every press of the fire control";
    for (const engine::SceneObject* killed : watch.killedBeforeTheEnd)
        EXPECT_TRUE(watch.rocketTargets.count(killed)) << "an enemy fell to something other than a rocket";
    EXPECT_FALSE(watch.killedBeforeTheEnd.empty());
}

}  // namespace
