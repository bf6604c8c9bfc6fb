#pragma once

#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"

namespace toolkit::detail {

// The class-level `_instance` of one singleton type: empty again in every new world, and read
// as empty once its component has been destroyed.
template <class T, class Tag>
engine::Ref<T>& instanceSlot() {
    static engine::Ref<T> slot;
    static engine::StaticReset reset([] { instanceSlot<T, Tag>() = nullptr; });
    return slot;
}

}  // namespace toolkit::detail
