/*
 * Keeps a line of text in step with whether the preferences can be saved. showSaveNotice builds a
 * canvas holding one empty text from an inline scene description and attaches the component to
 * that text; from then on onUpdate compares the preferences' current problem with the last one
 * shown and rewrites the text when they differ.
 */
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
    // Both the remembered problem and the built text start empty, so nothing is written until a
    // first problem appears; a problem that clears counts as a change and empties the text.
    if (problem == shownProblem_) return;
    shownProblem_ = problem;
    if (engine::Text* text = object().get<engine::Text>()) text->text = textFor(problem);
}

void showSaveNotice(engine::World& world) {
    // Bottom centre, small, between the home screen's corner controls, above every panel.
    const nlohmann::json notice = {
        {"objects",
         {{{"name", "SaveNotice"},
           // A square reference keeps the text as readable on a phone held upright as on a wide screen.
           {"components", {{{"type", "Canvas"}, {"referenceResolution", {1080, 1080}}, {"sortOrder", 900}}}},
           {"children",
            {{{"name", "Text"},
              {"transform",
               {{"type", "RectTransform"},
                {"anchorMin", {0.5, 0}},
                {"anchorMax", {0.5, 0}},
                {"pivot", {0.5, 0}},
                {"anchoredPosition", {0, 12}},
                {"sizeDelta", {1040, 44}}}},
              {"components",
               {{{"type", "Text"},
                 {"text", ""},
                 {"fontSize", 30},
                 {"color", {1, 0.55, 0.45}},
                 {"alignment", "Center"}}}}}}}}}}};
    engine::content::buildScene(world, notice, "the save notice");
    engine::SceneObject* root = world.findObject("SaveNotice");
    engine::SceneObject* text = world.findObject("SaveNotice/Text");
    // If either lookup fails, no component is added and the text would stay empty.
    if (root == nullptr || text == nullptr) return;
    root->keepAcrossScenes();
    // The component sits on the child, not the canvas, because onUpdate looks for the Text on its
    // own object.
    text->add<SaveNotice>();
}

}  // namespace app
