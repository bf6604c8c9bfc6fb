#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Content.h"

namespace engine {

// Templates and data records by name from the content folder, loaded once and cached.
// A name that is not there gives nullptr without a word: the caller reports it in its own terms.
class Resources {
public:
    explicit Resources(World& world) : world_(world) {}

    // content/templates/<name>.json
    const Template* loadTemplate(std::string_view name);
    // content/records/<name>.json
    const nlohmann::json* loadRecord(std::string_view name);
    bool hasTemplate(std::string_view name);
    // Registers a template made in code (tests, generated content).
    const Template& addTemplate(std::string name, nlohmann::json root);

private:
    std::filesystem::path fileFor(std::string_view folder, std::string_view name) const;

    World& world_;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
    std::map<std::string, std::unique_ptr<nlohmann::json>, std::less<>> records_;
};

namespace resources {
// Shortcuts on the current world.
const Template* loadTemplate(std::string_view name);
const nlohmann::json* loadRecord(std::string_view name);
}  // namespace resources

}  // namespace engine
