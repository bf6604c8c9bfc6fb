/*
 * Counts enemy planes by walking a template's JSON tree depth first, adding up each object's
 * included template, its own components and its children. An empty result at any depth passes
 * straight up and makes the whole answer empty, so a partial sum is never returned.
 */
#include "flow/EnemyTargetCount.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Content.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace {

using nlohmann::json;

bool isText(const json& node, const char* key, std::string_view text) {
    const auto it = node.find(key);
    return it != node.end() && it->is_string() && it->get_ref<const std::string&>() == text;
}

// The planes an object and its children send; nothing once the count cannot be trusted.
std::optional<int> countIn(const json& node, int depth) {
    if (!node.is_object()) return 0;
    // Includes and children both deepen the walk, so a template that includes itself ends here
    // instead of recursing forever.
    if (depth > engine::content::kMaxDepth) return std::nullopt;
    int count = 0;
    if (const auto name = node.find("template"); name != node.end() && name->is_string()) {
        const engine::Template* inner =
            engine::World::current().resources().loadTemplate(name->get<std::string>());
        if (inner == nullptr) return std::nullopt;
        // An include sending 2, 3 planes of the object's own and a child sending 1 give 6; a
        // template included twice counts twice.
        const std::optional<int> included = countIn(inner->root, depth + 1);
        if (!included) return std::nullopt;
        count += *included;
    }
    // An override could change the planes or the side they belong to, so one naming this component
    // makes the total unknowable.
    if (const auto overrides = node.find("overrides"); overrides != node.end() && overrides->is_array())
        for (const json& o : *overrides)
            if (o.is_object() && isText(o, "component", "PlansAssigner")) return std::nullopt;
    if (const auto components = node.find("components"); components != node.end() && components->is_array()) {
        for (const json& c : *components) {
            if (!c.is_object() || !isText(c, "type", "PlansAssigner")) continue;
            const auto base = c.find("isPlayerBase");
            // A missing or non-boolean flag counts as an enemy base.
            if (base != c.end() && base->is_boolean() && base->get<bool>()) continue;
            const auto planes = c.find("planes");
            if (planes != c.end() && planes->is_array()) count += static_cast<int>(planes->size());
        }
    }
    if (const auto children = node.find("children"); children != node.end() && children->is_array()) {
        for (const json& child : *children) {
            const std::optional<int> below = countIn(child, depth + 1);
            if (!below) return std::nullopt;
            count += *below;
        }
    }
    return count;
}

}  // namespace

std::optional<int> EnemyTargetsSentBy(std::string_view templateName) {
    if (templateName.empty() || !engine::World::hasCurrent()) return std::nullopt;
    const engine::Template* source = engine::World::current().resources().loadTemplate(templateName);
    if (source == nullptr) return std::nullopt;
    return countIn(source->root, 0);
}
