/*
 * Checks that ButtonMemory, which is kept alive while screens change, gives the same press
 * position as a fresh findButton search. The fixture writes a small scene to a temporary
 * directory, and the test loads it into a world rooted there. A table of changes then switches
 * panels, disables, destroys and reloads buttons, and after each change both lookups are compared.
 * The changes build on one another, so their order matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "app/autopilot/Controls.h"
#include "engine/Registration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "tests/support/TestWorld.h"

namespace {

// A home panel with the play button and an end panel (off) whose two buttons both play on:
// the autopilot must press where findButton, which searches every button, would.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "transform": {"type": "RectTransform"}, "components": [{"type": "Canvas"}],
   "children": [
     {"name": "Home", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
      "children": [
        {"name": "Play", "transform": {"type": "RectTransform", "anchoredPosition": [0, 200], "sizeDelta": [300, 100]},
         "components": [{"type": "Button", "onClick": [{"target": "Canvas", "component": "Canvas", "operation": "Go"}]}]}]},
     {"name": "End", "active": false,
      "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
      "children": [
        {"name": "Again", "transform": {"type": "RectTransform", "anchoredPosition": [-300, 0], "sizeDelta": [200, 90]},
         "components": [{"type": "Button", "onClick": [{"target": "Canvas", "component": "Canvas", "operation": "Go"}]}]},
        {"name": "Next", "transform": {"type": "RectTransform", "anchoredPosition": [300, 0], "sizeDelta": [200, 90]},
         "components": [{"type": "Button", "onClick": [{"target": "Canvas", "component": "Canvas", "operation": "Go"}]}]}]}]}]})";

struct ButtonMemoryTest : ::testing::Test {
    void SetUp() override {
        engine::registerEngineComponents(engine::ComponentRegistry::global());
        // The running test's name is part of the path, so tests with different names don't write
        // to the same directory.
        dir = std::filesystem::temp_directory_path() /
              ("seaguard-buttons-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "scenes");
        // The stream is a temporary that closes at the end of this statement, so the scene is
        // fully written before anything loads it.
        std::ofstream(dir / "scenes" / "Boot.json") << kScene;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Paths run from the root object down, as in "Canvas/End/Next". The result is dereferenced
    // unchecked, so the object must exist at that moment.
    engine::SceneObject& object(const char* path) { return *tw->world().findObject(path); }
    engine::Button& button(const char* path) { return *object(path).get<engine::Button>(); }

    std::filesystem::path dir;
    // Optional because the world needs the directory, which has no path until SetUp has run; the
    // test creates it with emplace.
    std::optional<engine::test::TestWorld> tw;
};

TEST_F(ButtonMemoryTest, PressesWhereASearchOfEveryButtonWouldAsTheScreensChange) {
    tw.emplace(1, dir);
    ASSERT_TRUE(tw->world().scenes().loadNow("Boot"));
    tw->step();
    // One memory serves every case, so whatever it kept from an earlier screen is put to the test
    // by the next change.
    app::autopilot::ButtonMemory memory;

    using Change = std::function<void()>;
    // Here shown says whether any "Go" button can be pressed after the change. For example, with
    // Again not interactable the answer is still true through Next, and it turns false only once
    // Next is disabled too.
    const struct {
        const char* what;
        Change change;
        bool shown;
    } cases[] = {
        {"the home screen", [] {}, true},
        {"the end panel replaces the home panel",
         [&] {
             object("Canvas/Home").setActive(false);
             object("Canvas/End").setActive(true);
         },
         true},
        {"the first end button cannot be pressed", [&] { button("Canvas/End/Again").interactable = false; },
         true},
        {"the second end button is switched off", [&] { button("Canvas/End/Next").setEnabled(false); },
         false},
        {"the first end button is back", [&] { button("Canvas/End/Again").interactable = true; }, true},
        {"the first end button is removed",
         [&] {
             // Just before this, Again was the only button that could be pressed, so a memory
             // holding on to it would now refer to a destroyed object. Next is enabled in the same
             // change so that there is another answer to find.
             engine::destroyNow(object("Canvas/End/Again"));
             button("Canvas/End/Next").setEnabled(true);
         },
         true},
        {"the scene is loaded again", [&] { ASSERT_TRUE(tw->world().scenes().loadNow("Boot")); }, true},
        {"the reloaded home panel is switched off", [&] { object("Canvas/Home").setActive(false); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // The change gets one frame to take effect before either lookup runs.
        tw->step();
        const std::optional<glm::vec2> searched = app::autopilot::findButton(tw->world(), "Go");
        // The search is first held to the expected result, so that two empty answers can't agree
        // unnoticed. A mismatch ends the test, as later cases start from this screen.
        ASSERT_EQ(searched.has_value(), c.shown);
        // Positions are compared, not just presence: the end buttons sit at x -300 and 300, so
        // picking the other one of the two would fail.
        EXPECT_EQ(memory.find(tw->world(), "Go"), searched);
    }
    EXPECT_EQ(memory.find(tw->world(), "Stop"), std::nullopt) << "no button does that";
}

}  // namespace
