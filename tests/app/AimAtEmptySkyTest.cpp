/*
 * Checks that a shot at open sky neither finds nor destroys a target, even right after an aircraft
 * stood under the crosshair. The fixture starts the real game through its boot scene and play
 * button, then advances it by fixed ticks of 1/60 s. The test drags the view up to the sky, proves
 * with two raycasts that only a wall lies ahead, and moves one aircraft into the line of fire and
 * out again. What the game itself detects is read from RaycastDetection's shared instance after
 * each move, before the shot is fired.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "app/Registration.h"
#include "app/autopilot/Controls.h"
#include "enemies/PlaneTransformer.h"
#include "enemies/ShootingFromAeroplane.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Feed.h"
#include "engine/media/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/Tweens.h"
#include "flow/LevelManager.h"
#include "weapons/RaycastDetection.h"

namespace {

// The real gameplay scene, played through input from the home screen with the burst machine
// gun, the first run already behind the player.
struct LiveLevel : ::testing::Test {
    void SetUp() override {
        engine::log::setConsole(false);
        app::registerAllComponents();
        world.preferences().setInt("IsFirstTime", 1);
        world.preferences().setInt("SelectedVehicleId", 2);
        ASSERT_TRUE(world.scenes().loadNow("Boot"));
        ASSERT_TRUE(
            runUntil([&] { return app::autopilot::findButton(world, "TapToPlay").has_value(); }, 30.0));
        engine::input::tap(*app::autopilot::findButton(world, "TapToPlay"));
        // Both pointers are awaited because view() and crosshairRay() follow them without a check
        // of their own.
        ASSERT_TRUE(
            runUntil([] { return LevelManager::Instance && LevelManager::Instance->mainCamera; }, 5.0));
        frames(60);
    }

    // The callback runs before the tick, so a position it sets is already in place when that
    // frame's game code runs.
    void frames(int count, const std::function<void()>& eachFrame = nullptr) {
        for (int i = 0; i < count; ++i) {
            if (eachFrame) eachFrame();
            world.tick(1.0 / 60.0);
        }
    }

    // Seconds are simulated, not wall time: 5.0 allows 300 ticks. The condition is tested before
    // each tick and once more at the end, so a change made by the last tick still counts.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) return true;
            world.tick(1.0 / 60.0);
        }
        return done();
    }

    engine::Transform& view() { return LevelManager::Instance->mainCamera->transform(); }

    engine::physics::Ray crosshairRay() {
        return LevelManager::Instance->mainCamera->viewportPointToRay(glm::vec2(0.5f, 0.5f));
    }

    // Holds a listed aircraft still where the test wants it, whatever its flight would do.
    engine::SceneObject& holdAnAircraft() {
        for (const engine::Ref<engine::SceneObject>& enemy :
             LevelManager::Instance->currentLevel.EnemyAeroplanesList) {
            // The component is required here because the test reads it from the returned aircraft
            // at the end.
            if (!enemy || enemy->get<ShootingFromAeroplane>() == nullptr) continue;
            // Three separate sources of motion are stopped: running tweens, the path component and
            // the PlaneTransformer. With one left on, the aircraft could drift away from where the
            // test puts it.
            engine::tween::killAll(&enemy->transform());
            if (auto* path = enemy->get<engine::tween::TweenPath>()) engine::destroyNow(*path);
            if (auto* mover = enemy->get<PlaneTransformer>()) mover->canTransform = false;
            return *enemy;
        }
        ADD_FAILURE() << "the level lists no aircraft";
        return *LevelManager::Instance->currentLevel.EnemyAeroplanesList.front();
    }

    engine::World world{engine::WorldDesc{}};
};

TEST_F(LiveLevel, AShotAtEmptySkyDestroysNothing) {
    // Drag upward: the gun turns to the sky above the sea, where only the play area's walls are.
    engine::input::pressPointer({300, 300});
    frames(1);
    for (int step = 1; step <= 30; ++step) {
        // Thirty steps of 20 take the pointer from y 300 to y 900, one step a frame, so the turn
        // is spread over frames like a real drag.
        engine::input::movePointer({300, 300 + step * 20.0f});
        frames(1);
    }
    engine::input::releasePointer();
    frames(1);
    ASSERT_FALSE(engine::physics::raycast(crosshairRay(), RaycastDetection::instance->raycastDistance))
        << "the crosshair should look at empty sky";
    // The same ray over every layer must now hit, which shows that the miss above comes from the
    // layers searched and not from a ray that meets nothing at all.
    auto wall = engine::physics::raycast(crosshairRay(), RaycastDetection::instance->raycastDistance,
                                         engine::physics::kAllLayers);
    ASSERT_TRUE(wall && wall->object && wall->object->name() == "EndBoundries")
        << "the play area's wall stands behind the sky";

    // An aircraft under the crosshair is found...
    engine::SceneObject& aircraft = holdAnAircraft();
    // The point is computed once and then held, 150 units straight ahead of the camera.
    glm::vec3 at = view().position() + view().forward() * 150.0f;
    frames(2, [&] { aircraft.transform().setPosition(at); });
    ASSERT_EQ(RaycastDetection::instance->lastObject.get(), &aircraft);

    // ...and moved 300 units aside, the sky behind it is empty again: a burst fired now hits nothing.
    at += view().right() * 300.0f;
    // A single frame has to be enough for the detection to let go of the aircraft, since a target
    // kept any longer could still be hit by the next shot.
    frames(1, [&] { aircraft.transform().setPosition(at); });
    EXPECT_FALSE(RaycastDetection::instance->lastObject);
    EXPECT_FALSE(RaycastDetection::instance->ObjectFound);

    const std::optional<glm::vec2> fire = app::autopilot::findPressControl(world, "MousDownCalled");
    ASSERT_TRUE(fire);
    engine::input::tap(*fire);
    // One second of ticks gives the burst time to play out, with the aircraft put back in its
    // place aside before each one.
    frames(60, [&] { aircraft.transform().setPosition(at); });
    EXPECT_FALSE(aircraft.get<ShootingFromAeroplane>()->isBeingDestroyed());
}

}  // namespace
