#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/Registration.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/input/Feed.h"
#include "engine/ui/RectTransform.h"
#include "feedback/Registration.h"
#include "flow/GameInitialization.h"
#include "health/Registration.h"
#include "settings/Registration.h"
#include "tests/flow/FlowFixture.h"
#include "tests/support/TestWorld.h"
#include "weapons/Registration.h"

namespace {

// The real gameplay scene laid out on the screens players have: wide, old, ultrawide, a phone
// held upright.
class ScreenShapesTest : public flow_test::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        auto& registry = engine::ComponentRegistry::global();
        registerHealthComponents(registry);
        registerFeedbackComponents(registry);
        registerEnemiesComponents(registry);
        registerWeaponsComponents(registry);
        registerSettingsComponents(registry);
    }
};

engine::Rect rectOf(engine::World& world, const std::string& path) {
    engine::SceneObject* object = world.findObject(path);
    EXPECT_NE(object, nullptr) << path;
    if (object == nullptr) return {};
    EXPECT_TRUE(object->activeInHierarchy()) << path << " is not shown";
    auto* rect = dynamic_cast<engine::RectTransform*>(&object->transform());
    EXPECT_NE(rect, nullptr) << path;
    return rect ? rect->screenRect() : engine::Rect{};
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

// Every element lies on the screen, at least `margin` pixels from its edges, and none covers
// another.
void expectLaidOut(engine::World& world, const std::vector<std::string>& paths, glm::vec2 screen,
                   float margin, const std::string& shape) {
    std::vector<engine::Rect> rects;
    for (const std::string& path : paths) {
        const engine::Rect r = rectOf(world, path);
        EXPECT_GE(r.min.x, margin) << shape << ": " << path;
        EXPECT_GE(r.min.y, margin) << shape << ": " << path;
        EXPECT_LE(r.max().x, screen.x - margin) << shape << ": " << path;
        EXPECT_LE(r.max().y, screen.y - margin) << shape << ": " << path;
        rects.push_back(r);
    }
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(overlap(rects[i], rects[j])) << shape << ": " << paths[i] << " covers " << paths[j];
}

TEST_F(ScreenShapesTest, TheHudAndThePanelsFitEveryScreenShapeWithoutOverlapping) {
    struct Shape {
        const char* name;
        glm::vec2 pixels;
    };
    const Shape shapes[] = {
        {"16:9", {1920, 1080}}, {"4:3", {1440, 1080}}, {"21:9", {2560, 1080}}, {"portrait", {1080, 1920}}};
    const std::vector<std::string> hud = {
        "Canvas/Gameplay/TopBar/PlayerLabel",
        "Canvas/Gameplay/TopBar/PlayerHealth",
        "Canvas/Gameplay/TopBar/OpponentLabel",
        "Canvas/Gameplay/TopBar/OpponentHealth",
        "Canvas/Gameplay/MissionText",
        "Canvas/Gameplay/PauseButton",
        "Canvas/Gameplay/TargetsBox",
        "Canvas/Gameplay/ZoomSystem/FireButton",
        "Canvas/CoinsBox",
        "Canvas/FrameRate",
    };
    for (const Shape& shape : shapes) {
        engine::test::TestWorld tw;
        tw.world().preferences().setInt(GameInitialization::isFirstTimeKey, 1);
        engine::input::setScreenSize(shape.pixels);
        ASSERT_TRUE(tw.world().scenes().loadNow("Gameplay"));
        tw.step();
        auto* play = dynamic_cast<engine::RectTransform*>(
            &tw.world().findObject("Canvas/Home/PlayButton")->transform());
        ASSERT_NE(play, nullptr);
        tw.tap(play->screenRect().center());
        tw.step(10);
        expectLaidOut(tw.world(), hud, shape.pixels, 10.0f, shape.name);

        for (const char* panel :
             {"Canvas/Pause/PausePanel", "Canvas/Pause/SettingsPanel", "Canvas/Pause/QuitPanel"}) {
            tw.world().findObject(panel)->setActive(true);
            expectLaidOut(tw.world(), {std::string(panel) + "/Box"}, shape.pixels, 10.0f, shape.name);
            tw.world().findObject(panel)->setActive(false);
        }
    }
}

}  // namespace
