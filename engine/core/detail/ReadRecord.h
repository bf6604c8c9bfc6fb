#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace engine::detail {

// A reference value from content, decoded once. Paths ("Rig/Gun", "/Boat", {"path": ...}) are
// kept as text; the forms a copy writes ($local, $external) and malformed values stay JSON.
struct RefValue {
    bool isPath = false;
    std::string path;       // when isPath
    std::string component;  // the component type the value names, if any
    nlohmann::json raw;     // when not isPath
    std::string where;      // "file: /json/pointer" for messages

    static RefValue decode(const nlohmann::json& value, std::string where);
};

// A listener as read from content, its target still to be resolved.
struct RecordedBinding {
    Listeners::Binding binding;
    RefValue target;
};

enum class ReadKind : uint8_t {
    Bool,
    Int,
    Float,
    Double,
    String,
    Vec2,
    Vec3,
    Vec4,
    Quat,
    Color,
    Enum,
    Ref,
    Template,
    Asset,
    Listeners,
    Record,
    EndRecord,
    List,
    Element,
    EndElement,
    EndList,
};

// One visit of a component's reflect while reading content: the field asked for and, when
// reading gave it a value, that value (a list's count, an element's index, a record's presence).
struct ReadStep {
    using Value =
        std::variant<std::monostate, bool, int32_t, float, double, std::string, glm::vec2, glm::vec3,
                     glm::vec4, glm::quat, Color, int64_t, size_t, RefValue, std::vector<RecordedBinding>>;
    ReadKind kind;
    bool present = false;
    std::string name;
    Value value;

    bool matches(std::string_view visited, ReadKind visitedKind) const {
        return kind == visitedKind && name.size() == visited.size() &&
               std::char_traits<char>::compare(name.data(), visited.data(), visited.size()) == 0;
    }
};

// What one reading of a component's (or record's) fields gave, in visiting order.
using ReadRecord = std::vector<ReadStep>;

}  // namespace engine::detail
