/*
 * Parses saved JSON text into an ordered tree, turning both too deep nesting and syntax errors
 * into an empty result with a message.
 */
#include "toolkit/JsonTree.h"

#include "engine/core/Content.h"

namespace {
struct TooDeep {};
}  // namespace

std::optional<JsonTree> parseJsonTree(std::string_view text, std::string& error) {
    JsonTree::parser_callback_t guard = [](int depth, JsonTree::parse_event_t, JsonTree&) {
        // Throwing ends the parse here; returning false would only discard the value and read on.
        if (depth > engine::content::kMaxDepth) throw TooDeep{};
        return true;
    };
    try {
        return JsonTree::parse(text.begin(), text.end(), guard, true, false);
    } catch (const TooDeep&) {
        error = "nested deeper than " + std::to_string(engine::content::kMaxDepth) + " levels";
    } catch (const JsonTree::exception& e) {
        error = e.what();
    }
    return std::nullopt;
}
