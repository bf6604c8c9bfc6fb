#include <gtest/gtest.h>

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
#include "engine/media/Camera.h"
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

    engine::test::TestWorld tw;  // the game's own content folder
};

// The player opens the store and holds a finger on each of the four guns in turn: every one
// hits the board behind the stand, the rifle and machine guns with their shot rays and the
// launcher with its rocket, and the first shot puts the hint hand away for good.
TEST_F(StoreTestFireScene, EveryStoreGunHitsTheBoardAndTheFirstShotRetiresTheHint) {
    ASSERT_TRUE(tw.world().scenes().loadNow("Gameplay"));
    tw.step(2);
    auto* storeButton = dynamic_cast<engine::RectTransform*>(&find("Canvas/Home/StoreButton").transform());
    ASSERT_NE(storeButton, nullptr);
    tw.tap(storeButton->screenRect().center());
    tw.advance(1.0);
    engine::SceneObject& hand = find("Store/Stand/HintHand");
    ASSERT_TRUE(hand.activeInHierarchy());
    auto* board = find("Store/Stand/TargetBoard").get<engine::effects::Damageable>();
    ASSERT_NE(board, nullptr);
    GarageUIManager* garage = GarageUIManager::Instance();
    ASSERT_NE(garage, nullptr);
    tw.log().clear();

    for (int gun = 0; gun < 4; ++gun) {
        const std::string path = "Store/Stand/Gun_" + std::to_string(gun);
        engine::SceneObject& model = find(path);
        ASSERT_TRUE(model.activeInHierarchy()) << path << " is the gun on show";
        engine::Camera* view = engine::Camera::main();
        ASSERT_NE(view, nullptr);
        const glm::vec3 onScreen = view->worldToScreenPoint(model.transform().position());
        const size_t before = board->getRecords().size();

        tw.press({onScreen.x, onScreen.y});
        tw.advance(1.2);
        tw.release();
        tw.advance(0.6);

        ASSERT_GT(board->getRecords().size(), before) << path << " missed the board";
        const DamageType expected = gun == 1 ? DamageType::Explosion : DamageType::Bullet;
        for (size_t i = before; i < board->getRecords().size(); ++i)
            EXPECT_EQ(board->getRecords()[i].damageType, expected) << path;
        EXPECT_FALSE(hand.activeSelf());
        garage->ShowNext();
        tw.advance(0.6);
    }
    EXPECT_EQ(tw.world().preferences().getInt("isHandUsed", 0), 1);
    for (const auto& line : tw.log().lines())
        EXPECT_EQ(line.level, engine::log::Level::Info) << "the store test-fires cleanly: " << line.text;
    EXPECT_GT(board->getDecalCount(), 0u);
    EXPECT_LT(board->getHealth(), board->maxHealth);
}

}  // namespace
