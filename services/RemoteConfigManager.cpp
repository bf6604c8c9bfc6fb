/*
 * Forwards each read to the current remote-configuration service, with the type of the caller's
 * default choosing the conversion: 1 reads a whole number, 1.0f a decimal one. The results come
 * back unchanged, so callers get both the found flag and a usable value.
 */
#include "services/RemoteConfigManager.h"

using engine::services::RemoteConfig;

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
    return RemoteConfig::current().getInt(key, defaultValue);
}

RemoteConfigManager::Result<bool> RemoteConfigManager::GetParameter(std::string_view key, bool defaultValue) {
    return RemoteConfig::current().getBool(key, defaultValue);
}
