#include "app/SaveNotice.h"

#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/Preferences.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace app {

std::string SaveNotice::textFor(const std::string& problem) {
    return problem.empty() ? std::string() : "progress not saved: " + problem;
}

void SaveNotice::onUpdate() {
    const std::string& problem = world().preferences().saveProblem();
    if (problem == shownProblem_) return;
    shownProblem_ = problem;
    if (engine::Text* text = object().get<engine::Text>()) text->text = textFor(problem);
}

void showSaveNotice(engine::World& world) {
    // Bottom left, small and clear of the controls, above every panel of the game.
    const nlohmann::json notice = {
        {"objects",
         {{{"name", "SaveNotice"},
           {"components", {{{"type", "Canvas"}, {"referenceResolution", {1920, 1080}}, {"sortOrder", 900}}}},
           {"children",
            {{{"name", "Text"},
              {"transform",
               {{"type", "RectTransform"},
                {"anchorMin", {0, 0}},
                {"anchorMax", {0, 0}},
                {"pivot", {0, 0}},
                {"anchoredPosition", {24, 16}},
                {"sizeDelta", {1000, 40}}}},
              {"components",
               {{{"type", "Text"},
                 {"text", ""},
                 {"fontSize", 28},
                 {"color", {1, 0.55, 0.45}},
                 {"alignment", "Left"}}}}}}}}}}};
    engine::content::buildScene(world, notice, "the save notice");
    engine::SceneObject* root = world.findObject("SaveNotice");
    engine::SceneObject* text = world.findObject("SaveNotice/Text");
    if (root == nullptr || text == nullptr) return;
    root->keepAcrossScenes();
    text->add<SaveNotice>();
}

}  // namespace app
