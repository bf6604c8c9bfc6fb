/*
 * Replays the visits that need more than a plain copy: references and listener targets are queued
 * in pending_ for later resolving, while list counts and element indices steer or check the
 * visitor's loop.
 */
#include "engine/core/detail/ReplayReader.h"

namespace engine::detail {

void ReplayReader::visitRef(std::string_view name, RefAccess& access) {
    const ReadStep* s = next(name, ReadKind::Ref);
    if (!s) return;
    if (const RefValue* value = std::get_if<RefValue>(&s->value)) {
        // The queue keeps a pointer into the record, which must outlive it.
        pending_.refs.push_back({value, std::move(access)});
    } else {
        access.assign(nullptr, {});
    }
}

void ReplayReader::visitListeners(std::string_view name, Listeners& v) {
    const ReadStep* s = next(name, ReadKind::Listeners);
    if (!s) return;
    const auto* recorded = std::get_if<std::vector<RecordedBinding>>(&s->value);
    if (!recorded) {
        diverged_ = true;
        return;
    }
    v.bindings().clear();
    // pending_ takes the address of each binding below, so the vector must not reallocate while it
    // fills.
    v.bindings().reserve(recorded->size());
    for (const RecordedBinding& b : *recorded) {
        v.bindings().push_back(b.binding);
        pending_.bindings.push_back({&b.target, &v.bindings().back()});
    }
}

bool ReplayReader::beginList(std::string_view name, size_t& count) {
    const ReadStep* s = next(name, ReadKind::List);
    if (!s) return false;
    count = std::get<size_t>(s->value);
    return true;
}

void ReplayReader::beginElement(size_t index) {
    const ReadStep* s = next({}, ReadKind::Element);
    if (s && std::get<size_t>(s->value) != index) diverged_ = true;
}

}  // namespace engine::detail
