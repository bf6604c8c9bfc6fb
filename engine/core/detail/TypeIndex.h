#pragma once

#include <cstddef>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {
class Component;
class ComponentType;
}  // namespace engine

namespace engine::detail {

// Live components grouped by concrete type, so that a scene-wide search for a type visits
// only the groups whose type derives from it: O(matches), not O(objects).
class TypeIndex {
public:
    void add(Component& c);
    void remove(Component& c);
    using Group = std::vector<Component*>;
    // The live components of every concrete type that passes `matches` (tested once per
    // concrete type), one group per type; nothing is copied.
    const std::vector<const Group*>& groups(const std::type_info& query, bool (*matches)(Component*));

private:
    struct Bucket {
        Group members;
    };
    struct Query {
        std::vector<const Group*> matching;
        std::vector<Bucket*> undecided;  // empty when first seen: decided once a member exists
        size_t bucketsSeen = 0;
    };
    // By address, not by type name: hashing and comparing names was a loading hot spot. A
    // type seen under two addresses only costs a second entry that answers alike.
    std::unordered_map<const ComponentType*, Bucket> buckets_;
    std::vector<Bucket*> bucketOrder_;
    std::unordered_map<const std::type_info*, Query> queries_;
};

}  // namespace engine::detail
