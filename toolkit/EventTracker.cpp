/*
 * Forwards a named event to the current analytics service, with an empty parameter set when none
 * is given.
 */
#include "toolkit/EventTracker.h"

namespace TolmAnalytics {

void AnalyticsManager::TrackEvent(std::string_view evt,
                                  const std::optional<engine::services::EventParameters>& data) {
    engine::services::Analytics::current().logEvent(evt, data.value_or(engine::services::EventParameters{}));
}

}  // namespace TolmAnalytics
