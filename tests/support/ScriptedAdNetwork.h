#pragma once

#include <functional>
#include <string_view>

#include "engine/services/AdNetwork.h"

namespace engine::test {

// An ad network whose rewarded videos end at once, watched to the end or closed early as the
// test's flag says at that moment.
struct ScriptedAdNetwork : services::AdNetwork {
    explicit ScriptedAdNetwork(const bool* watch) : watch_(watch) {}
    void showRewarded(std::string_view, services::RewardedOutcome onOutcome, std::function<void()> onStarted,
                      std::string_view) override {
        if (onStarted) onStarted();
        onOutcome(*watch_);
    }

private:
    const bool* watch_;
};

}  // namespace engine::test
