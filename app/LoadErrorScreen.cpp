/*
 * Builds the load error screen as an in-memory scene description and hands it to the same kind of
 * scene builder that content goes through. The message is split into a headline and a detail, and
 * each text row comes from one helper that places it relative to the middle of the screen.
 */
#include "app/LoadErrorScreen.h"

#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/World.h"

namespace app {

namespace {

// y is the offset from the centre and the box is 1.4 times the font size high, so size 56 gives
// 78.4. The extra braces around the component make nlohmann build an array holding one object
// rather than a bare object.
nlohmann::json line(const std::string& name, const std::string& text, float y, float size) {
    return {{"name", name},
            {"transform",
             {{"type", "RectTransform"},
              {"anchorMin", {0.5, 0.5}},
              {"anchorMax", {0.5, 0.5}},
              {"anchoredPosition", {0, y}},
              {"sizeDelta", {1800, size * 1.4f}}}},
            {"components",
             {{{"type", "Text"},
               {"text", text},
               {"fontSize", size},
               {"color", {1, 0.85, 0.8}},
               {"alignment", "Center"}}}}};
}

}  // namespace

void showLoadError(engine::World& world, const std::string& message) {
    // "Scene Gameplay cannot be loaded: <file>: <path>: <reason>" reads best over two lines.
    std::string headline = message;
    std::string detail;
    // Only the first ": " splits, so "Scene A cannot be loaded: a.json: objects: bad" keeps
    // "a.json: objects: bad" whole as the detail. Without a separator the whole message is the
    // headline and the detail stays empty.
    if (size_t split = message.find(": "); split != std::string::npos) {
        headline = message.substr(0, split);
        detail = message.substr(split + 2);
    }
    nlohmann::json screen = {
        {"objects",
         {{{"name", "LoadError"},
           {"components", {{{"type", "Canvas"}, {"referenceResolution", {1920, 1080}}, {"sortOrder", 1000}}}},
           {"children",
            {{{"name", "Shade"},
              {"transform",
               {{"type", "RectTransform"},
                {"anchorMin", {0, 0}},
                {"anchorMax", {1, 1}},
                {"sizeDelta", {0, 0}}}},
              {"components", {{{"type", "Image"}, {"color", {0.25, 0.02, 0.02, 0.92}}}}}},
             line("Headline", headline, 60, 56),
             line("Detail", detail, -40, 26),
             line("Hint", "Mend the file and start the game again", -140, 32)}}}}}};
    engine::content::buildScene(world, screen, "the load error screen");
}

}  // namespace app
