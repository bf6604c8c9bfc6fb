#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// The JSON trees entities and modules save: objects keep their members in the order written,
// so saved contents load back in the same order.
using JsonTree = nlohmann::ordered_json;

// Parses saved JSON with the same nesting cap as content files; on failure returns nothing and
// says why in error.
std::optional<JsonTree> parseJsonTree(std::string_view text, std::string& error);
