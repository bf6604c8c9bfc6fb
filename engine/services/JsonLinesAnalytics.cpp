#include "engine/services/JsonLinesAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine::services {

JsonLinesAnalytics::JsonLinesAnalytics(const std::filesystem::path& file) : out_(file, std::ios::app) {
    if (!out_.is_open())
        log::error("Analytics: cannot open " + file.string() + " for writing; events are not kept");
}

void JsonLinesAnalytics::logEvent(std::string_view name, const EventParameters& parameters) {
    if (!out_.is_open()) return;
    nlohmann::json line = {{"event", std::string(name)}, {"parameters", parameters}};
    // Replacing broken UTF-8 keeps one bad parameter from losing the whole event.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
}

}  // namespace engine::services
