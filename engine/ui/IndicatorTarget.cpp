/*
 * Keeps one end time for an object's alert and compares it with the game clock when asked.
 */
#include "engine/ui/IndicatorTarget.h"

#include <algorithm>

#include "engine/core/Clock.h"

namespace engine {

// A later alert can extend a running one but not shorten it: at time 10, alert(5) sets 15, and
// alert(2) at 11 leaves it there. Negative seconds count as 0.
void IndicatorTarget::alert(float seconds) {
    alertedUntil_ = std::max(alertedUntil_, time::now() + static_cast<double>(std::max(seconds, 0.0f)));
}

bool IndicatorTarget::isAlerted() const { return time::now() < alertedUntil_; }

}  // namespace engine
