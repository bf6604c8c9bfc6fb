/*
 * Keeps one entry per name; adding a name again replaces its entry in place.
 */
#include "engine/core/Methods.h"

namespace engine {

void MethodTable::add(MethodEntry entry) {
    for (MethodEntry& existing : entries_) {
        if (existing.name == entry.name) {
            existing = std::move(entry);
            return;
        }
    }
    entries_.push_back(std::move(entry));
}

// The result points into entries_, so a later add may invalidate it.
const MethodEntry* MethodTable::find(std::string_view name) const {
    for (const MethodEntry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace engine
