#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/detail/ReadRecord.h"

namespace engine {

class ComponentType;

namespace detail {

// What the first build of a JSON node did, so that later builds of the same node do it again
// without the JSON: which objects and components were made and what their fields read. The
// JSON nodes are kept for a component whose reflect visits differently on a later build.

// A component's fields read from an entry (a component of an object, an override's values).
struct ComponentRecord {
    const nlohmann::json* entry = nullptr;
    std::string pointer;                  // for messages when the entry is read again
    const ComponentType* type = nullptr;  // nullptr: the entry was skipped (components only)
    bool read = false;                    // false: the component was not there to read
    ReadRecord fields;
    int8_t enabled = -1;  // -1: not given
};

struct TransformRecord {
    const nlohmann::json* node = nullptr;
    std::string pointer;
    bool valid = false;                   // the node is an object
    const ComponentType* type = nullptr;  // the transform type named, when known
    ReadRecord fields;
};

struct HeaderRecord {
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<TransformRecord> transform;
};

struct OverrideRecord {
    const nlohmann::json* node = nullptr;
    std::string pointer;
    bool valid = false;    // the override is an object
    bool reached = false;  // the template had the object it names
    std::string path;
    int8_t active = -1;
    std::optional<TransformRecord> transform;
    bool hasValues = false;
    std::string component;
    ComponentRecord values;
};

struct ObjectRecord {
    enum class Kind : uint8_t { Skipped, Plain, Instance };
    Kind kind = Kind::Skipped;
    std::string createName;                // Plain
    std::string templateName;              // Instance
    const nlohmann::json* node = nullptr;  // Instance: for a build that finds the template anew
    std::string pointer;
    bool instanceBuilt = false;
    HeaderRecord header;
    std::vector<ComponentRecord> components;
    std::vector<OverrideRecord> overrides;
    std::vector<ObjectRecord> children;
};

// One node's record and the depth it was built at: a replay at another depth is the same
// build only when no object was left out for nesting too deep, then or now.
struct NodeRecord {
    ObjectRecord object;
    int depth = 0;
    int height = 0;    // levels of objects below the node that were built
    bool cut = false;  // an object under it was left out for nesting too deep

    bool fits(int at) const { return at == depth || (!cut && at + height <= content::kMaxDepth); }
};

}  // namespace detail

namespace content {

// The records of one parsed document: a template's root, or a scene's objects.
class BuildRecord {
public:
    std::vector<detail::NodeRecord> nodes;
};

}  // namespace content

}  // namespace engine
