#pragma once

#include <gtest/gtest.h>

#include <string>

#include "economy/Registration.h"
#include "enemies/Registration.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "feedback/Registration.h"
#include "flow/GameInitialization.h"
#include "health/Registration.h"
#include "services/Registration.h"
#include "settings/Registration.h"
#include "store_weapons/Registration.h"
#include "tests/flow/FlowFixture.h"
#include "tests/support/TestWorld.h"
#include "weapons/Registration.h"

namespace flow_test {

// The real gameplay scene with every game folder's components, and what a player looks at
// and taps in it.
class GameplaySceneTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        auto& registry = engine::ComponentRegistry::global();
        registerHealthComponents(registry);
        registerFeedbackComponents(registry);
        registerEnemiesComponents(registry);
        registerWeaponsComponents(registry);
        registerSettingsComponents(registry);
        registerEconomyComponents(registry);
        registerServicesComponents(registry);
        registerStoreWeaponsComponents(registry);
    }

    // Loads the scene as on a second run: no tutorial, every aircraft in play, the fire control shown.
    static void loadSecondRun(engine::test::TestWorld& tw) {
        tw.world().preferences().setInt(GameInitialization::isFirstTimeKey, 1);
        ASSERT_TRUE(tw.world().scenes().loadNow("Gameplay")) << tw.world().scenes().loadError();
        tw.step();
    }

    static bool isOn(engine::test::TestWorld& tw, const std::string& path) {
        engine::SceneObject* object = tw.world().findObject(path);
        EXPECT_NE(object, nullptr) << path;
        return object != nullptr && object->activeInHierarchy();
    }

    // Where an interface element is on the screen, in window pixels.
    static engine::Rect rectOf(engine::test::TestWorld& tw, const std::string& path) {
        engine::SceneObject* object = tw.world().findObject(path);
        EXPECT_NE(object, nullptr) << path;
        auto* rect = object ? dynamic_cast<engine::RectTransform*>(&object->transform()) : nullptr;
        EXPECT_NE(rect, nullptr) << path << " is not an interface element";
        return rect ? rect->screenRect() : engine::Rect{};
    }

    // Taps the middle of an interface element, as the player would.
    static void tapOn(engine::test::TestWorld& tw, const std::string& path) {
        tw.tap(rectOf(tw, path).center());
    }
};

}  // namespace flow_test
