#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine::services {

// The values sent with one analytics event, by name.
using EventParameters = std::map<std::string, std::string>;

// The seam to the analytics service that the game's hooks (level start, fail, complete, locked
// gun shots, the toolkit's tracker) report to. This base is the game without the service: it
// forwards nothing.
class Analytics {
public:
    virtual ~Analytics() = default;

    // Sends one event with its parameters.
    virtual void logEvent(std::string_view name, const EventParameters& parameters);
    void logEvent(std::string_view name) { logEvent(name, {}); }

    // The analytics service the game reports to now.
    static Analytics& current();
    // Installs a service (nullptr goes back to none); every new world starts without one.
    static void setCurrent(std::unique_ptr<Analytics> analytics);
};

}  // namespace engine::services
