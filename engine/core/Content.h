#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;
class Transform;
class World;

namespace content {
class BuildRecord;
}

// An object template loaded by name: one root object described in JSON.
struct Template {
    std::string name;
    std::string file;  // for messages
    nlohmann::json root;
    // What the first build read from root, replayed by later builds; it lives and dies with
    // root, which must not change once the template has been built.
    mutable std::shared_ptr<content::BuildRecord> record{};
};

namespace content {

// Deepest nesting a content file may have; deeper files are refused.
inline constexpr int kMaxDepth = 128;
// Largest content file read, in bytes: many times the gameplay scene, and far from a memory
// problem.
inline constexpr size_t kMaxFileBytes = size_t{16} << 20;

// Parses JSON content (comments allowed); on failure returns nothing and says why in error.
// A NUL byte is refused with its offset: a reader would drop what follows it without a word.
std::optional<nlohmann::json> parse(std::string_view text, std::string& error);
// Reads and parses a content file: a regular file of at most mostBytes (see readTextFile); the
// error names the file.
std::optional<nlohmann::json> parseFile(const std::filesystem::path& file, std::string& error,
                                        size_t mostBytes = kMaxFileBytes);
// The file name as messages show it: relative to the content folder's parent when inside it.
std::string displayName(const World& world, const std::filesystem::path& file);

// True when a parsed document has the shape of a scene: {"objects": [...]}.
bool isSceneDocument(const nlohmann::json& document);

// Builds the objects of a parsed scene document ({"objects": [...]}) into the world, then runs
// their creation steps. Bad items are logged with the file and JSON path and skipped.
void buildScene(World& world, const nlohmann::json& document, const std::string& file);
// The same for a document kept between builds: the first build fills `record` (it belongs to the
// document and must be dropped with it), later ones replay it without reading the JSON again.
void buildScene(World& world, const nlohmann::json& document, const std::string& file,
                std::shared_ptr<BuildRecord>& record);

}  // namespace content

// Creates an object from a template; its creation steps run before this returns.
SceneObject* instantiate(const Template& source, Transform* parent = nullptr);
SceneObject* instantiate(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                         Transform* parent = nullptr);
// Copies an object with its children; references inside the copy point into the copy.
SceneObject* instantiate(const SceneObject& original, Transform* parent = nullptr);
SceneObject* instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                         Transform* parent = nullptr);

}  // namespace engine
