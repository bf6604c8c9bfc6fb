#include "services/RemoteConfigManager.h"

#include "engine/core/Log.h"

using engine::services::RemoteConfig;

namespace {

// Remote counts that no rule gives a meaning below their floor: the interstitial rules compare
// counted seconds and requests (never negative) with them, so a negative interval would grant
// every request. 0 means "no wait" and stays; the interval dependency has a meaning for every
// value (1: both rules, anything else: either rule) and has no floor.
struct Floor {
    std::string_view key;
    int lowest;
    std::string_view counts;
};
constexpr Floor kFloors[] = {
    {"INTERSTITIAL_AD_TIME_INTERVAL", 0, "seconds"},
    {"INTERSTITIAL_AD_FREQUENCY_INTERVAL", 0, "interstitial requests"},
};

const Floor* floorOf(std::string_view key) {
    for (const Floor& floor : kFloors)
        if (floor.key == key) return &floor;
    return nullptr;
}

}  // namespace

void RemoteConfigManager::Init() {}

// The flag is set before the listeners run, so a listener that reads it sees true.
void RemoteConfigManager::RemoteConfigFetched() {
    isFirebaseRemoteConfigReady = true;
    onRemoteConfigFetched.invoke();
}

bool RemoteConfigManager::IsRemoteConfigReady() { return true; }

engine::services::RemoteText RemoteConfigManager::GetRemoteParameter(std::string_view key) {
    return RemoteConfig::current().text(key);
}

RemoteConfigManager::Result<std::string> RemoteConfigManager::GetParameter(std::string_view key,
                                                                           const std::string& defaultValue) {
    return RemoteConfig::current().getString(key, defaultValue);
}

// Without this overload a string literal would convert to bool and pick the bool read. Null
// becomes an empty text, because std::string cannot be built from a null pointer.
RemoteConfigManager::Result<std::string> RemoteConfigManager::GetParameter(std::string_view key,
                                                                           const char* defaultValue) {
    return GetParameter(key, std::string(defaultValue == nullptr ? "" : defaultValue));
}

RemoteConfigManager::Result<float> RemoteConfigManager::GetParameter(std::string_view key,
                                                                     float defaultValue) {
    return RemoteConfig::current().getFloat(key, defaultValue);
}

RemoteConfigManager::Result<int> RemoteConfigManager::GetParameter(std::string_view key, int defaultValue) {
    Result<int> result = RemoteConfig::current().getInt(key, defaultValue);
    const Floor* floor = floorOf(key);
    if (floor == nullptr || result.value >= floor->lowest) return result;
    if (refused_.emplace(key).second)
        engine::log::warning("WARNING: remote parameter " + std::string(key) + " is " +
                             std::to_string(result.value) + ": it counts " + std::string(floor->counts) +
                             " and takes " + std::to_string(floor->lowest) + " or more; the game's default " +
                             std::to_string(defaultValue) + " applies");
    result.value = defaultValue;
    return result;
}

RemoteConfigManager::Result<bool> RemoteConfigManager::GetParameter(std::string_view key, bool defaultValue) {
    return RemoteConfig::current().getBool(key, defaultValue);
}
