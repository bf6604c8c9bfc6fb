/*
 * Groups components by componentType, each storing its position in its group so that removal needs
 * no search through members, and keeps per query the groups already matched, testing only
 * undecided ones on later calls.
 */
#include "engine/core/detail/TypeIndex.h"

#include "engine/core/Component.h"

namespace engine::detail {

void TypeIndex::add(Component& c) {
    auto [it, isNew] = buckets_.try_emplace(&c.componentType());
    if (isNew) bucketOrder_.push_back(&it->second);
    c.bucketSlot_ = static_cast<int>(it->second.members.size());
    it->second.members.push_back(&c);
}

void TypeIndex::remove(Component& c) {
    auto it = buckets_.find(&c.componentType());
    if (it == buckets_.end()) return;
    auto& members = it->second.members;
    auto slot = static_cast<size_t>(c.bucketSlot_);
    if (c.bucketSlot_ < 0 || slot >= members.size() || members[slot] != &c) return;
    // The last member fills the gap, so order is not kept; the -1 is set last since c may itself
    // be that member.
    members[slot] = members.back();
    members[slot]->bucketSlot_ = c.bucketSlot_;
    members.pop_back();
    c.bucketSlot_ = -1;
}

const std::vector<const TypeIndex::Group*>& TypeIndex::groups(const std::type_info& query,
                                                              bool (*matches)(Component*)) {
    Query& q = queries_[&query];
    for (; q.bucketsSeen < bucketOrder_.size(); ++q.bucketsSeen)
        q.undecided.push_back(bucketOrder_[q.bucketsSeen]);
    // An empty bucket has no member to test, so it waits; one member's answer decides for its
    // whole bucket.
    std::erase_if(q.undecided, [&](Bucket* b) {
        if (b->members.empty()) return false;
        if (matches(b->members.front())) q.matching.push_back(&b->members);
        return true;
    });
    return q.matching;
}

}  // namespace engine::detail
