/*
 * Reads saved JSON trees through Database and picks numbers out of them, giving nothing when the
 * data is absent or of the wrong kind.
 */
#include "toolkit/SavedTree.h"

#include "engine/core/Log.h"
#include "toolkit/Database.h"

std::optional<JsonTree> readSavedTree(const std::string& store, const std::string& key) {
    try {
        std::optional<JsonTree> found;
        // The callback fills the local found, so this relies on ReadAsync calling it before
        // returning.
        Database::ReadAsync<JsonTree>(
            store, key,
            [&found](bool success, JsonTree tree) {
                if (success && !tree.is_null()) found = std::move(tree);
            },
            "");
        return found;
    } catch (const DatabaseConversionError& error) {
        engine::log::warning("WARNING: " + std::string(error.what()) + "; keeping the defaults for " +
                             error.key);
        return std::nullopt;
    }
}

std::optional<double> numberMember(const JsonTree& data, const std::string& member) {
    if (!data.is_object()) return std::nullopt;
    auto it = data.find(member);
    // Integers and floats both count, but the text "3" does not.
    if (it == data.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}
