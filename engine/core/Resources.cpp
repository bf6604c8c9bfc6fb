/*
 * Turns a plain name into a parsed JSON file from the content folder and keeps the result in one
 * of two maps, for templates or for records. A load asks its map first, then checks the name, then
 * looks for the file and parses it. Only a success is stored, so a missing or broken file is tried
 * again on the next call. The maps own what the returned pointers name.
 */
#include "engine/core/Resources.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Names come from content and level records; keep them inside their folder.
bool isPlainName(std::string_view name) {
    // Two dots are refused anywhere, so "a..b" fails as well as "..".
    if (name.empty() || name.find("..") != std::string_view::npos) return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

}  // namespace

std::filesystem::path Resources::fileFor(std::string_view folder, std::string_view name) const {
    return world_.contentDir() / folder / (std::string(name) + ".json");
}

const Template* Resources::loadTemplate(std::string_view name) {
    // A cached name skips the plain-name check, so a template registered in code as "a/b" is still
    // found.
    if (auto it = templates_.find(name); it != templates_.end()) return it->second.get();
    if (!isPlainName(name)) {
        log::warning("Template name \"" + std::string(name) + "\" is not a plain name; nothing loaded");
        return nullptr;
    }
    std::filesystem::path file = fileFor("templates", name);
    std::error_code ec;
    // The error code overload keeps exists from throwing; a failed check reads as no file.
    if (!std::filesystem::exists(file, ec)) return nullptr;
    std::string error;
    auto parsed = content::parseFile(file, error);
    if (!parsed) {
        log::error("Template " + std::string(name) + " cannot be loaded: " + error);
        return nullptr;
    }
    auto made = std::make_unique<Template>(
        Template{std::string(name), content::displayName(world_, file), std::move(*parsed)});
    const Template* result = made.get();
    templates_.emplace(std::string(name), std::move(made));
    return result;
}

// This does the full load: a true answer leaves the template cached, and a file that does not
// parse counts as absent.
bool Resources::hasTemplate(std::string_view name) { return loadTemplate(name) != nullptr; }

const Template& Resources::addTemplate(std::string name, nlohmann::json root) {
    auto made = std::make_unique<Template>(Template{name, "template " + name, std::move(root)});
    const Template& result = *made;
    // Assignment destroys an earlier template of the same name, so pointers to that one end here.
    templates_[name] = std::move(made);
    return result;
}

const nlohmann::json* Resources::loadRecord(std::string_view name) {
    if (auto it = records_.find(name); it != records_.end()) return it->second.get();
    if (!isPlainName(name)) {
        log::warning("Record name \"" + std::string(name) + "\" is not a plain name; nothing loaded");
        return nullptr;
    }
    std::filesystem::path file = fileFor("records", name);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return nullptr;
    std::string error;
    auto parsed = content::parseFile(file, error);
    if (!parsed) {
        log::error("Record " + std::string(name) + " cannot be loaded: " + error);
        return nullptr;
    }
    auto made = std::make_unique<nlohmann::json>(std::move(*parsed));
    const nlohmann::json* result = made.get();
    records_.emplace(std::string(name), std::move(made));
    return result;
}

namespace resources {
const Template* loadTemplate(std::string_view name) {
    return World::current().resources().loadTemplate(name);
}
const nlohmann::json* loadRecord(std::string_view name) {
    return World::current().resources().loadRecord(name);
}
}  // namespace resources

}  // namespace engine
