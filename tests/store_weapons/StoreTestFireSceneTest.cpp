/*
 * Loads the Gameplay scene into a headless world, taps the store open and holds the pointer on the
 * gun on show, then reads what the target board recorded. Fixture setup fills the global component
 * registry before a test loads the scene. Gun positions are projected through the main camera to
 * get the pixel to press, and results come back through the board's Damageable, the preference
 * store and the captured log. ShowNext brings up the next gun, so the loops depend on the guns
 * coming in the order of their numbers. The layout suite repeats the walk for several window
 * shapes, using ray casts instead of damage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <memory>
#include <string>

#include "economy/GarageUIManager.h"
#include "economy/Registration.h"
#include "enemies/Registration.h"
#include "engine/Registration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Preferences.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/effects/Damageable.h"
#include "engine/input/Feed.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/AdvertCard.h"
#include "engine/services/DemoAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "feedback/Registration.h"
#include "flow/Registration.h"
#include "health/Registration.h"
#include "services/Registration.h"
#include "settings/Registration.h"
#include "store_weapons/Registration.h"
#include "tests/support/TestWorld.h"
#include "weapons/Registration.h"

namespace {

using engine::effects::DamageType;

struct StoreTestFireScene : ::testing::Test {
    void SetUp() override {
        // The registry is global and this runs before each test, so the same registrations are
        // repeated within one program. The world member already exists by now; what matters is
        // that the registry is filled before a test calls loadNow.
        auto& registry = engine::ComponentRegistry::global();
        engine::registerEngineComponents(registry);
        registerFlowComponents(registry);
        registerFeedbackComponents(registry);
        registerHealthComponents(registry);
        registerEnemiesComponents(registry);
        registerWeaponsComponents(registry);
        registerServicesComponents(registry);
        registerEconomyComponents(registry);
        registerStoreWeaponsComponents(registry);
        registerSettingsComponents(registry);
    }

    engine::SceneObject& find(const std::string& path) {
        engine::SceneObject* object = tw.world().findObject(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }

    // Some particle of the board's hit effect is alive at the board.
    bool hitEffectSparking() {
        const glm::vec3 board = find("Store/Stand/TargetBoard").transform().position();
        for (const engine::ParticleSystem* system : tw.world().findAll<engine::ParticleSystem>()) {
            const engine::Transform* root = system->transform().parent();
            // The name is checked on the direct parent, so a particle system on the effect's root
            // itself, or nested deeper, is passed over.
            if (root == nullptr || root->object().name() != "StoreBulletHit") continue;
            // Distance is measured from the effect's root, not from its particles. The live
            // particle count is needed too, because an effect that has finished can still be
            // standing at the board.
            if (system->particleCount() > 0 && glm::distance(root->position(), board) < 2.0f) return true;
        }
        return false;
    }

    // Degrees between where the muzzle points and the middle of the board's face.
    float degreesOffBoard(const std::string& muzzlePath) {
        const engine::Transform& board = find("Store/Stand/TargetBoard").transform();
        const engine::Transform& muzzle = find(muzzlePath).transform();
        const glm::vec3 toBoard = glm::normalize(board.transformPoint({0, 0, -0.5f}) - muzzle.position());
        // Rounding can bring the dot product of two unit vectors slightly above 1, where acos
        // gives NaN and a less-than check would fail. Clamped, 1.0000001 gives 0 degrees; a dot
        // product of 0.9986 gives about 3.
        return glm::degrees(std::acos(std::clamp(glm::dot(toBoard, muzzle.forward()), -1.0f, 1.0f)));
    }

    engine::test::TestWorld tw;  // the game's own content folder
};

// An advert card over the store (a video for a gun) takes every press: holding a finger where
// the gun is behind it, or closing it, fires nothing and leaves the hint where it is.
TEST_F(StoreTestFireScene, PressesOnAnAdvertCardOverTheStandAreTheCardsAlone) {
    ASSERT_TRUE(tw.world().scenes().loadNow("Gameplay"));
    tw.step(2);
    auto* storeButton = dynamic_cast<engine::RectTransform*>(&find("Canvas/Home/StoreButton").transform());
    ASSERT_NE(storeButton, nullptr);
    tw.tap(storeButton->screenRect().center());
    tw.advance(1.0);
    auto owned = std::make_unique<engine::services::DemoAdNetwork>(1.0);
    // The reference is taken before the move, since owned is null afterwards. It may be used until
    // the current network is replaced at the end of the test.
    engine::services::DemoAdNetwork& demo = *owned;
    engine::services::AdNetwork::setCurrent(std::move(owned));
    demo.showRewarded("RV Store Unlocked", [](bool) {});
    tw.step();
    auto* board = find("Store/Stand/TargetBoard").get<engine::effects::Damageable>();
    engine::Camera* view = engine::Camera::main();
    ASSERT_NE(view, nullptr);
    const glm::vec3 gun = view->worldToScreenPoint(find("Store/Stand/Gun_0").transform().position());

    tw.press({gun.x, gun.y});
    // The test below shows that a hold of this length makes gun 0 hit the board at least twice, so
    // an empty record list here means that the press did not reach the gun.
    tw.advance(1.2);
    tw.release();
    tw.step();
    auto* card = engine::findFirst<engine::services::AdvertCard>();
    ASSERT_NE(card, nullptr);
    auto* close = dynamic_cast<engine::RectTransform*>(&card->closeButton->transform());
    tw.tap(close->screenRect().center());
    // The wait comes before the checks so that a shot set off by the closing tap would have time
    // to show up on the board.
    tw.advance(1.0);
    EXPECT_FALSE(demo.isShowing()) << "the card closed";
    EXPECT_TRUE(board->getRecords().empty()) << "nothing was test-fired behind the card";
    // Asks for the key itself, not its value: even a stored 0 would fail here.
    EXPECT_FALSE(tw.world().preferences().hasKey("isHandUsed"));
    EXPECT_TRUE(find("Canvas/Store/TryHint").activeInHierarchy());
    // The current network is static and outlives this fixture, so it is reset to keep the demo
    // network out of later tests.
    engine::services::AdNetwork::setCurrent(nullptr);
}

// The player opens the store and holds a finger on each of the four guns in turn: every one
// hits the board above the stand, the rifle and machine guns with their shot rays (several holes
// in several places, each hit puffing sparks) and the launcher with its rocket, each turned with
// its muzzle on the board while it fires, and the first shot puts the hint hand away for good.
TEST_F(StoreTestFireScene, EveryStoreGunHitsTheBoardAndTheFirstShotRetiresTheHint) {
    ASSERT_TRUE(tw.world().scenes().loadNow("Gameplay"));
    tw.step(2);
    auto* storeButton = dynamic_cast<engine::RectTransform*>(&find("Canvas/Home/StoreButton").transform());
    ASSERT_NE(storeButton, nullptr);
    tw.tap(storeButton->screenRect().center());
    tw.advance(1.0);
    engine::SceneObject& hand = find("Canvas/Store/TryHint");
    ASSERT_TRUE(hand.activeInHierarchy());
    auto* board = find("Store/Stand/TargetBoard").get<engine::effects::Damageable>();
    ASSERT_NE(board, nullptr);
    GarageUIManager* garage = GarageUIManager::Instance();
    ASSERT_NE(garage, nullptr);
    // Drops what loading and opening the store logged, so the log check at the end judges just the
    // lines written from here on.
    tw.log().clear();

    for (int gun = 0; gun < 4; ++gun) {
        const std::string path = "Store/Stand/Gun_" + std::to_string(gun);
        engine::SceneObject& model = find(path);
        ASSERT_TRUE(model.activeInHierarchy()) << path << " is the gun on show";
        engine::Camera* view = engine::Camera::main();
        ASSERT_NE(view, nullptr);
        const glm::vec3 onScreen = view->worldToScreenPoint(model.transform().position());
        // The board keeps its records from gun to gun, so each gun is judged on those from this
        // index on. If gun 0 leaves 5 records, gun 1 is checked from index 5.
        const size_t before = board->getRecords().size();

        const int puffsBefore = board->getHitEffectCount();

        tw.press({onScreen.x, onScreen.y});
        bool sparking = false;
        // Stepped frame by frame instead of with advance, because sparks may be gone by the end of
        // the hold and the aim has to be read while the gun is firing.
        for (int frame = 0; frame < 72; ++frame) {  // 1.2 s
            tw.step();
            sparking = sparking || hitEffectSparking();
            // Frame 36 is the 37th step, about 0.62 s into the hold: halfway through, which leaves
            // the gun time to turn first.
            if (frame == 36) {
                EXPECT_LT(degreesOffBoard(path + "/MuzzleFlash"), 3.0f)
                    << path << " has turned to fire its preview bullets at the board";
            }
        }
        tw.release();
        // Hits that land up to 0.6 s after the release still count for this gun, as the records
        // are read after this wait.
        tw.advance(0.6);

        ASSERT_GT(board->getRecords().size(), before) << path << " missed the board";
        // Gun 1 is the launcher; its hits must be recorded as explosions, those of the other three
        // as bullets.
        const bool bullets = gun != 1;
        const DamageType expected = bullets ? DamageType::Bullet : DamageType::Explosion;
        float widest = 0.0f;
        // Compares each new hit with the new ones before it and keeps the largest gap. Holes at 0,
        // 0.01 and 0.03 along a line give gaps of 0.01, 0.03 and 0.02, so widest is 0.03 and
        // passes the 0.02 limit.
        for (size_t i = before; i < board->getRecords().size(); ++i) {
            EXPECT_EQ(board->getRecords()[i].damageType, expected) << path;
            for (size_t j = before; j < i; ++j)
                widest = std::max(
                    widest, glm::distance(board->getRecords()[i].hitPoint, board->getRecords()[j].hitPoint));
        }
        if (bullets) {
            const size_t shots = board->getRecords().size() - before;
            // Has to come before the spread check: with a single hit there is no pair to measure
            // and widest stays 0.
            ASSERT_GE(shots, 2u) << path << " fires more than once in a 1.2 s hold";
            EXPECT_GT(widest, 0.02f) << path << ": its holes are not all in one spot";
            EXPECT_EQ(board->getHitEffectCount() - puffsBefore, static_cast<int>(shots))
                << path << ": every bullet hit puffs";
            EXPECT_TRUE(sparking) << path << ": the hit effect shows at the board while firing";
        } else {
            EXPECT_EQ(board->getHitEffectCount(), puffsBefore) << "the rocket's blast is its own";
        }
        EXPECT_FALSE(hand.activeSelf());
        garage->ShowNext();
        // Gives the change of gun time to finish, since the next pass begins by requiring its gun
        // to be active.
        tw.advance(0.6);
    }
    EXPECT_EQ(tw.world().preferences().getInt("isHandUsed", 0), 1);
    for (const auto& line : tw.log().lines())
        EXPECT_FALSE(engine::log::isProblem(line.level)) << "the store test-fires cleanly: " << line.text;
    EXPECT_GT(board->getDecalCount(), 0u);
    EXPECT_GT(board->getHealth(), 0.0f) << "an emptied board fills again, so every gun's damage shows";
}

// Whatever the window's shape, every gun on the stand, at rest or turned to test-fire, leaves the
// whole target board in sight (no gun's body lies on a line from the camera to the board) and no
// store button lies over a gun, so a press on a button never test-fires.
struct StoreLayout : StoreTestFireScene, ::testing::WithParamInterface<glm::vec2> {};

TEST_P(StoreLayout, NoGunHidesTheBoardAndNoButtonLiesOverAGun) {
    const glm::vec2 window = GetParam();
    // Input and media each hold their own screen size. Both get the same one, so that projected
    // points and pointer presses share the same pixels, and they get it before the scene loads.
    engine::input::setScreenSize(window);
    engine::media::setScreenSize(window);
    ASSERT_TRUE(tw.world().scenes().loadNow("Gameplay"));
    tw.step(2);
    auto* storeButton = dynamic_cast<engine::RectTransform*>(&find("Canvas/Home/StoreButton").transform());
    ASSERT_NE(storeButton, nullptr);
    tw.tap(storeButton->screenRect().center());
    tw.advance(1.0);
    engine::Camera* view = engine::Camera::main();
    ASSERT_NE(view, nullptr);
    const engine::Transform& board = find("Store/Stand/TargetBoard").transform();

    // The board's face towards the camera: its middle and its corners a little in.
    const auto expectBoardInSight = [&] {
        // The board's edges lie at 0.5 in its own space, so 0.45 keeps the rays clear of the rim,
        // where rounding could make them miss.
        for (const glm::vec2 at : {glm::vec2(0, 0), glm::vec2(-0.45f, -0.45f), glm::vec2(0.45f, -0.45f),
                                   glm::vec2(-0.45f, 0.45f), glm::vec2(0.45f, 0.45f)}) {
            const glm::vec3 onScreen = view->worldToScreenPoint(board.transformPoint({at.x, at.y, -0.5f}));
            EXPECT_TRUE(onScreen.x > 0 && onScreen.y > 0 && onScreen.x < window.x && onScreen.y < window.y)
                << "the board at " << at.x << "," << at.y << " is off the screen";
            // Sends the pixel back into the scene as a ray. The nearest collider must be the
            // board, so a gun standing in between is reported by this check.
            const auto hit = engine::physics::raycast(view->screenPointToRay({onScreen.x, onScreen.y}));
            // A failed assertion returns from the lambda alone; the test itself carries on with
            // the next step.
            ASSERT_TRUE(hit.has_value());
            EXPECT_EQ(hit->object->name(), "TargetBoard")
                << "the board at " << at.x << "," << at.y << " is hidden";
        }
    };

    for (int gun = 0; gun < 4; ++gun) {
        SCOPED_TRACE("gun " + std::to_string(gun));
        expectBoardInSight();
        {
            SCOPED_TRACE("turned to the board, test-firing");
            const glm::vec3 onGun = view->worldToScreenPoint(
                find("Store/Stand/Gun_" + std::to_string(gun)).transform().position());
            tw.press({onGun.x, onGun.y});
            tw.advance(0.5);
            // Checked while the pointer is still down, because the gun is turned during the hold.
            expectBoardInSight();
            tw.release();
            tw.advance(0.6);
        }
        for (engine::Button* button : tw.world().findAll<engine::Button>()) {
            auto* rect = dynamic_cast<engine::RectTransform*>(&button->transform());
            if (rect == nullptr) continue;
            const engine::Rect area = rect->screenRect();
            for (const glm::vec2 inside : {glm::vec2(0.5f), glm::vec2(0.1f), glm::vec2(0.9f),
                                           glm::vec2(0.1f, 0.9f), glm::vec2(0.9f, 0.1f)}) {
                // The fractions pick the centre and four points a tenth in from the corners. A
                // button at (100, 50) sized 200 by 80 is probed for (0.1, 0.9) at pixel (120,
                // 122).
                const auto hit =
                    engine::physics::raycast(view->screenPointToRay(area.min + area.size * inside));
                // A miss or a hit on something else passes. The message reads hit->object safely,
                // as it is built just when the check fails, which needs a hit.
                EXPECT_FALSE(hit && hit->object && hit->object->tag() == "StoreGun")
                    << button->object().name() << " lies over " << hit->object->name();
            }
        }
        GarageUIManager::Instance()->ShowNext();
        tw.advance(0.6);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, StoreLayout,
                         ::testing::Values(glm::vec2(1920, 1080), glm::vec2(1024, 768), glm::vec2(720, 1280)),
                         [](const ::testing::TestParamInfo<glm::vec2>& window) {
                             // Test names may not contain a dot, and a float would print as
                             // 1920.000000; the casts give names such as 1920x1080.
                             return std::to_string(static_cast<int>(window.param.x)) + "x" +
                                    std::to_string(static_cast<int>(window.param.y));
                         });

}  // namespace
