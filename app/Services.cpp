/*
 * Installs the services that the options select for a run and clears the adverts and analytics
 * when the session ends. The constructor sets up the ad network, then the remote parameters, then
 * the analytics log, each through its class's setCurrent.
 */
#include "app/Services.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/Analytics.h"
#include "engine/services/DemoAdNetwork.h"
#include "engine/services/FileRemoteConfig.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/services/RemoteConfig.h"
#include "services/RemoteConfigManager.h"

namespace app {

using namespace engine::services;

std::filesystem::path remoteConfigFile(const Options& options, const std::filesystem::path& dataFolder) {
    if (options.noRemoteConfig) return {};
    // A file asked for by name is returned without checking that it exists; only the default below
    // is checked. The switch that turns remote parameters off wins over both.
    if (!options.remoteConfig.empty()) return options.remoteConfig;
    std::filesystem::path inData = dataFolder / "remote-config.json";
    std::error_code error;
    // With the error code passed in, a failed lookup gives false instead of throwing, so it counts
    // as no file.
    return std::filesystem::exists(inData, error) ? inData : std::filesystem::path();
}

ServicesSession::ServicesSession(const Options& options, const std::filesystem::path& dataFolder) {
    if (options.ads == "demo") {
        DemoAdSettings settings;
        settings.rewardedSeconds = options.adSeconds;
        settings.interstitialSeconds = options.adSeconds;
        settings.fillPercent = options.adFill;
        AdNetwork::setCurrent(std::make_unique<DemoAdNetwork>(settings));
        engine::log::info("Adverts: the demo network, " + std::to_string(options.adFill) + "% filled");
    } else {
        engine::log::info("Adverts: none (--ads none)");
    }

    const std::filesystem::path remoteFile = remoteConfigFile(options, dataFolder);
    if (!remoteFile.empty()) RemoteConfig::setCurrent(std::make_unique<FileRemoteConfig>(remoteFile));
    // The fetch follows setCurrent so that it reads the chosen file, and it runs even when there
    // is none. The callback captures nothing, so it does not depend on this session's lifetime.
    RemoteConfig::current().fetch([] { RemoteConfigManager::RemoteConfigFetched(); });

    // A run that saves nothing writes nothing to the data folder.
    if (!options.noAnalytics && !options.noSave)
        Analytics::setCurrent(std::make_unique<JsonLinesAnalytics>(dataFolder / "analytics.jsonl"));
}

ServicesSession::~ServicesSession() {
    Analytics::setCurrent(nullptr);
    AdNetwork::setCurrent(nullptr);
}

}  // namespace app
