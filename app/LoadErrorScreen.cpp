/*
 * Turns a load failure's message into a small scene written as JSON and passes it to the content
 * builder. The message is cut at its first ": " into a headline and a detail, and the detail is
 * wrapped into short lines. Text objects for the headline, the detail lines and a closing hint
 * then go under one canvas, placed by their distance from its centre. The positions run downwards,
 * so the hint moves with the number of detail lines.
 */
#include "app/LoadErrorScreen.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/World.h"

namespace app {

namespace {

// Makes one centred text object; y is its offset from the middle of the canvas, with negative
// values below. The box is 1.4 times the font size high, so size 26 gives 36.4.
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

// The detail in lines of at most `most` characters, broken at spaces where it can be: one line
// of a file, a JSON path and a reason runs off any screen.
std::vector<std::string> wrapped(const std::string& text, size_t most) {
    std::vector<std::string> lines;
    std::string current;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(at, end - at);
        at = end + 1;
        // A word longer than a whole line is cut hard, after flushing the line before it to keep
        // the order: at most 100, a word of 250 gives pieces of 100 and 100, and the last 50 go on
        // as an ordinary word.
        while (word.size() > most) {
            if (!current.empty()) lines.push_back(std::move(current));
            current.clear();
            lines.push_back(word.substr(0, most));
            word.erase(0, most);
        }
        // The 1 is the joining space: with most 100, a line of 60 takes a word of 39 but not one
        // of 40.
        if (!current.empty() && current.size() + 1 + word.size() > most) {
            lines.push_back(std::move(current));
            current.clear();
        }
        current += current.empty() ? word : " " + word;
    }
    if (!current.empty()) lines.push_back(std::move(current));
    return lines;
}

}  // namespace

void showLoadError(engine::World& world, const std::string& message) {
    // "Scene Gameplay cannot be loaded: <file>: <path>: <reason>" reads best over two lines.
    std::string headline = message;
    std::string detail;
    // Later separators stay inside the detail. Without one, the whole message is the headline and
    // no detail lines are made.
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
             line("Headline", headline, 60, 56)}}}}}};
    // The detail's first line is "Detail", the next ones "Detail 2", "Detail 3" and so on.
    constexpr float kDetailStep = 36;
    const std::vector<std::string> lines = wrapped(detail, 100);
    nlohmann::json& children = screen["objects"][0]["children"];
    for (size_t i = 0; i < lines.size(); ++i)
        children.push_back(line(i == 0 ? "Detail" : "Detail " + std::to_string(i + 1), lines[i],
                                -40 - kDetailStep * static_cast<float>(i), 26));
    // The hint keeps 96 units below the last detail line: with three lines that one is at -112 and
    // the hint at -208.
    children.push_back(line("Hint", "Mend the file and start the game again",
                            -100 - kDetailStep * static_cast<float>(lines.size()), 32));
    engine::content::buildScene(world, screen, "the load error screen");
}

}  // namespace app
