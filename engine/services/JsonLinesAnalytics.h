#pragma once

#include <filesystem>
#include <fstream>

#include "engine/services/Analytics.h"

namespace engine::services {

// Writes every analytics event as one JSON object per line to a file, for the desktop host:
// {"event": "level_start", "parameters": {"level": "3"}}. Each line is flushed at once, so a
// run that ends abruptly keeps what it sent.
class JsonLinesAnalytics : public Analytics {
public:
    // Appends to the file; one that cannot be opened is reported and events go nowhere.
    explicit JsonLinesAnalytics(const std::filesystem::path& file);

    using Analytics::logEvent;
    void logEvent(std::string_view name, const EventParameters& parameters) override;

    bool isOpen() const { return out_.is_open(); }

private:
    std::ofstream out_;
};

}  // namespace engine::services
