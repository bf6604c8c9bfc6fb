#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/services/RemoteConfig.h"
#include "tests/support/TestWorld.h"

namespace services_test {

// A remote-configuration service holding the given texts; when `answers` is off it has not
// answered yet (every key not found).
class FakeRemoteConfig : public engine::services::RemoteConfig {
public:
    std::map<std::string, std::string, std::less<>> values;
    bool answers = true;

    engine::services::RemoteText text(std::string_view key) const override {
        if (!answers) return {false, ""};
        auto it = values.find(key);
        return {true, it == values.end() ? "" : it->second};
    }
};

// A test world with a remote service of our own and the saved level counter at hand.
struct ServicesScene {
    engine::test::TestWorld tw;
    FakeRemoteConfig* remote = nullptr;

    ServicesScene() {
        auto owned = std::make_unique<FakeRemoteConfig>();
        remote = owned.get();
        engine::services::RemoteConfig::setCurrent(std::move(owned));
    }

    void setLevel(int levelNumber) { tw.world().preferences().setInt("LevelNumber", levelNumber); }
};

}  // namespace services_test
