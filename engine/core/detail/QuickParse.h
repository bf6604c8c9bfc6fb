#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace engine::detail {

// Parses JSON text (comments allowed) straight into a document, for text that is plainly
// well-formed: no key twice in one object and nesting shallower than depthLimit. Returns false
// for anything else (a syntax error too), leaving the careful parse that names the place and
// reason to deal with it; what it returns true for, the careful parse reads the same.
bool quickParse(std::string_view text, int depthLimit, nlohmann::json& out);

}  // namespace engine::detail
