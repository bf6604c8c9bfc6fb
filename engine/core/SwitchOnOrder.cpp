#include "engine/core/SwitchOnOrder.h"

namespace engine {

std::uint64_t nextSwitchOnStamp() {
    // Only the main thread switches components on.
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace engine
