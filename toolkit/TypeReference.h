#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// What every typed reference is: the id of a definition, "NONE" when it names none. References
// of any kind compare by that id alone (ordinal, case-sensitive), and equal a plain string of it.
class TypeReference {
public:
    TypeReference() = default;
    explicit TypeReference(std::string id) : type(std::move(id)) {}
    virtual ~TypeReference() = default;

    // False for none; the same object, or the same id.
    bool Equals(const TypeReference* other) const {
        if (other == nullptr) return false;
        return other == this || other->type == type;
    }
    bool Equals(std::string_view id) const { return type == id; }
    size_t GetHashCode() const { return std::hash<std::string>{}(type); }

    friend bool operator==(const TypeReference& a, const TypeReference& b) { return a.Equals(&b); }
    friend bool operator==(const TypeReference& a, std::string_view id) { return a.Equals(id); }

    std::string type = "NONE";

protected:
    // An empty id reads as "NONE", and the reference keeps it so.
    const std::string& normalisedType() {
        if (type.empty()) type = "NONE";
        return type;
    }
};

// Comparisons where either side may be missing, as saved data and callers hold them: two
// missing sides are equal, one missing side is not.
inline bool sameReference(const TypeReference* a, const TypeReference* b) {
    return a == nullptr ? b == nullptr : a->Equals(b);
}
inline bool sameReference(const TypeReference* a, const char* id) {
    if (a == nullptr || id == nullptr) return a == nullptr && id == nullptr;
    return a->Equals(std::string_view(id));
}
