// The campaign as the gameplay scene ships it: every mission's record points at objects and
// templates that exist, its wave holds enough targets and flies where its gun can turn, it
// has a look of its own that wins over the scene's default while it plays, and the gun bands
// make the guns below a mission's band take the heavier hits.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <set>
#include <string>
#include <tuple>

#include "app/Registration.h"
#include "enemies/PlansAssigner.h"
#include "enemies/RandomWaypoints.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/media/Light.h"
#include "engine/render/Environment.h"
#include "engine/tween/TweenPath.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameInitialization.h"
#include "flow/GunID.h"
#include "flow/LevelManager.h"
#include "flow/SwipeValuesContainer.h"
#include "health/HealthManager.h"
#include "tests/support/TestWorld.h"

namespace app {
namespace {

using engine::SceneObject;

constexpr size_t kMissions = 12;

bool isUnder(const engine::Transform& t, const engine::Transform& root) {
    for (const engine::Transform* at = &t; at != nullptr; at = at->parent())
        if (at == &root) return true;
    return false;
}

class CampaignTest : public ::testing::Test {
protected:
    void SetUp() override { registerAllComponents(); }

    // The gameplay scene as on a second run (no tutorial), one frame in.
    static void loadSecondRun(engine::test::TestWorld& tw) {
        tw.world().preferences().setInt(GameInitialization::isFirstTimeKey, 1);
        ASSERT_TRUE(tw.world().scenes().loadNow("Gameplay"));
        tw.step();
    }

    static void tapOn(engine::test::TestWorld& tw, const std::string& path) {
        engine::SceneObject* object = tw.world().findObject(path);
        ASSERT_NE(object, nullptr) << path;
        auto* rect = dynamic_cast<engine::RectTransform*>(&object->transform());
        ASSERT_NE(rect, nullptr) << path;
        tw.tap(rect->screenRect().center());
    }

    static void expectNoWarnings(engine::test::TestWorld& tw, const std::string& what) {
        for (const engine::log::Line& line : tw.log().lines())
            EXPECT_FALSE(engine::log::isProblem(line.level)) << what << " wrote: " << line.text;
    }
};

TEST_F(CampaignTest, EveryMissionHasItsOwnLevelObjectsAndTemplatesThatLoadCleanly) {
    engine::test::TestWorld tw;
    loadSecondRun(tw);
    const std::vector<LevelInfo>& levels = LevelManager::Instance->levels;
    ASSERT_GE(levels.size(), kMissions);

    std::set<const engine::Transform*> roots;
    std::set<std::string> mixes;
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE("Mission " + std::to_string(i + 1));
        const LevelInfo& level = levels[i];
        ASSERT_TRUE(level.levelData);
        if (i < kMissions) {
            EXPECT_TRUE(roots.insert(level.levelData.get()).second) << "a station of its own";
        } else {
            EXPECT_TRUE(roots.contains(level.levelData.get()))
                << "a later mission plays at one of the stations";
        }
        std::string mix = level.levelData->object().path() + " " + level.planesPrefabName;
        for (const ExtraWave& wave : level.extraWaves) mix += " " + wave.prefab;
        EXPECT_TRUE(mixes.insert(mix).second) << "a mission of its own: its station and attackers";
        for (const ExtraWave& wave : level.extraWaves)
            EXPECT_NE(engine::resources::loadTemplate(wave.prefab), nullptr) << wave.prefab;
        ASSERT_TRUE(level.gunSetupPos);
        EXPECT_NE(level.gunSetupPos->object().get<swipeValuesContainer>(), nullptr);
        ASSERT_TRUE(level.planesParent);
        EXPECT_TRUE(isUnder(level.planesParent->transform(), *level.levelData));
        ASSERT_TRUE(level.gunReferanceInStore);
        EXPECT_NE(level.gunReferanceInStore->get<GunID>(), nullptr);
        EXPECT_NE(engine::resources::loadTemplate(level.planesPrefabName), nullptr) << level.planesPrefabName;
        EXPECT_NE(engine::resources::loadTemplate(level.PlayerBasePrefabsName), nullptr)
            << level.PlayerBasePrefabsName;
    }
    expectNoWarnings(tw, "the gameplay scene with its templates");
}

// Yaw and pitch (degrees, the gun's own sense: pitch is positive looking down) from the gun to a point.
std::tuple<float, float> turnTo(const glm::vec3& gun, const glm::vec3& point) {
    const glm::vec3 d = point - gun;
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    const float pitch = -glm::degrees(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
    return {yaw, pitch};
}

// Each wave is created where its mission creates it: it has a member for every target, and
// every point a plane or helicopter flies through lies within the turn of that mission's gun,
// so no target can hide where the gun cannot aim.
TEST_F(CampaignTest, EachWaveHoldsEveryTargetAndFliesWithinTheGunsTurn) {
    engine::test::TestWorld tw;
    loadSecondRun(tw);
    const std::vector<LevelInfo> levels = LevelManager::Instance->levels;
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE("Mission " + std::to_string(i + 1) + ", " + levels[i].planesPrefabName);
        const LevelInfo& level = levels[i];
        const engine::Template* wave = engine::resources::loadTemplate(level.planesPrefabName);
        ASSERT_NE(wave, nullptr);
        SceneObject* created = engine::instantiate(*wave, &level.planesParent->transform());
        ASSERT_NE(created, nullptr);
        const PlansAssigner* assigner = created->get<PlansAssigner>();
        ASSERT_NE(assigner, nullptr);
        EXPECT_GE(static_cast<int>(assigner->planes.size()), level.totalTargets)
            << "a member for every target";

        const auto* limits = level.gunSetupPos->object().get<swipeValuesContainer>();
        const glm::vec3 gun = level.gunSetupPos->position();
        auto expectInReach = [&](const glm::vec3& point, const std::string& what) {
            const auto [yaw, pitch] = turnTo(gun, point);
            EXPECT_TRUE(yaw >= limits->minRotationY && yaw <= limits->maxRotationY)
                << what << " at yaw " << yaw << ", the gun turns " << limits->minRotationY << " to "
                << limits->maxRotationY;
            EXPECT_TRUE(pitch >= limits->minRotationX && pitch <= limits->maxRotationX)
                << what << " at pitch " << pitch << ", the gun tilts " << limits->minRotationX << " to "
                << limits->maxRotationX;
        };
        for (const engine::Ref<SceneObject>& member : assigner->planes) {
            ASSERT_TRUE(member);
            if (auto* path = member->get<engine::tween::TweenPath>()) {
                for (const glm::vec3& p : path->waypoints)
                    expectInReach(member->transform().parent()->localToWorld() * glm::vec4(p, 1.0f),
                                  member->name() + "'s path");
            }
            if (auto* loop = member->get<RandomWaypoints>()) {
                for (const engine::Ref<engine::Transform>& w : loop->waypoints)
                    if (w) expectInReach(w->position(), member->name() + "'s " + w->object().name());
            }
        }
        tw.world().destroyNow(*created);
    }
    expectNoWarnings(tw, "the waves");
}

// While a mission plays, its own sky, sea and sun are the ones drawn, over the scene's default,
// and no two missions look alike.
TEST_F(CampaignTest, EachMissionDrawsItsOwnLook) {
    engine::test::TestWorld tw;
    loadSecondRun(tw);
    const std::vector<LevelInfo>& levels = LevelManager::Instance->levels;
    std::set<std::tuple<float, float, float, float, float, float>> looks;
    // The stations: each of the first twelve missions; the later ones come back to them.
    for (size_t i = 0; i < kMissions; ++i) {
        SCOPED_TRACE("Mission " + std::to_string(i + 1));
        SceneObject& root = levels[i].levelData->object();
        root.setActive(true);
        const engine::render::Environment* look = engine::render::Environment::current();
        ASSERT_NE(look, nullptr);
        EXPECT_TRUE(isUnder(look->transform(), root.transform())) << "the scene's default is drawn instead";
        const engine::Light* sun = engine::Light::primary();
        ASSERT_NE(sun, nullptr);
        EXPECT_TRUE(isUnder(sun->transform(), root.transform())) << "the scene's sun shines instead";
        looks.insert({look->skyHorizonColor.r, look->skyHorizonColor.g, look->skyHorizonColor.b,
                      look->seaColor.r, look->seaColor.g, look->seaColor.b});
        root.setActive(false);
    }
    EXPECT_EQ(looks.size(), kMissions) << "two stations share a sky and sea";
}

// A gun below a mission's band takes 3.6 / 1.2 = three times the damage of a gun within it;
// the last missions shut the rifle, the launcher and the burst machine gun out of their band,
// the first ones no gun.
TEST_F(CampaignTest, TheLastMissionsHitEveryGunButTheCrosshairMachineGunHarder) {
    struct Case {
        int mission;
        int gun;
        float multiplier;
    };
    for (const Case& c :
         {Case{1, 0, 1.2f}, Case{3, 0, 1.2f}, Case{9, 0, 1.2f}, Case{10, 0, 3.6f}, Case{10, 3, 1.2f},
          Case{12, 0, 3.6f}, Case{12, 1, 3.6f}, Case{12, 2, 3.6f}, Case{12, 3, 1.2f}}) {
        SCOPED_TRACE("Mission " + std::to_string(c.mission) + ", gun " + std::to_string(c.gun));
        engine::test::TestWorld tw;
        tw.world().preferences().setInt("LevelNumber", c.mission - 1);
        tw.world().preferences().setInt("SelectedVehicleId", c.gun);
        loadSecondRun(tw);
        tapOn(tw, "Canvas/Home/PlayButton");
        const auto* health = tw.world().findFirst<HealthManager>();
        ASSERT_NE(health, nullptr);
        const float value = LevelManager::Instance->currentLevel.PlayerHealthValue;
        EXPECT_FLOAT_EQ(health->playerHeathDecrease, value * 0.0008f * c.multiplier);
    }
}

}  // namespace
}  // namespace app
