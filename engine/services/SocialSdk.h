#pragma once

#include <memory>

namespace engine::services {

// The seam to the social SDK, which the game only initialises once per run. This base is the
// game without it: initialising sets a flag and writes a log line.
class SocialSdk {
public:
    virtual ~SocialSdk() = default;

    // Starts the SDK; later calls change nothing.
    virtual void initialize();
    bool isInitialized() const { return initialized_; }

    // The social SDK of this run.
    static SocialSdk& current();
    // Installs an SDK (nullptr goes back to none); every new world starts without one.
    static void setCurrent(std::unique_ptr<SocialSdk> sdk);

protected:
    bool initialized_ = false;
};

}  // namespace engine::services
