#pragma once

#include <cstring>
#include <nlohmann/json.hpp>
#include <string_view>

namespace engine::detail {

// The value under key in a JSON object, or nullptr when node is no object or has no such key.
// Content objects are small: a walk that compares lengths first and bytes only on a length
// match beats the ordered map's search, which compares bytes at every step.
inline const nlohmann::json* member(const nlohmann::json& node, std::string_view key) {
    if (!node.is_object()) return nullptr;
    const auto& members = node.get_ref<const nlohmann::json::object_t&>();
    if (members.size() > 24) {
        auto it = members.find(key);
        return it == members.end() ? nullptr : &it->second;
    }
    for (const auto& [name, value] : members) {
        if (name.size() == key.size() && std::memcmp(name.data(), key.data(), key.size()) == 0) return &value;
    }
    return nullptr;
}

}  // namespace engine::detail
