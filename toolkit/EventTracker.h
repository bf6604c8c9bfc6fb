#pragma once

#include <optional>
#include <string_view>

#include "engine/services/Analytics.h"

namespace TolmAnalytics {

// The toolkit's event tracker: sends a named event, with optional values, to the analytics
// service.
class AnalyticsManager {
public:
    static void TrackEvent(std::string_view evt,
                           const std::optional<engine::services::EventParameters>& data = std::nullopt);
};

}  // namespace TolmAnalytics
