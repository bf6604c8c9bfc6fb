#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/core/StaticReset.h"
#include "engine/services/RemoteConfig.h"
#include "toolkit/ListenerList.h"

// The game's one way to the remote parameters that tune the ad pacing and the review mode.
// Every read asks the remote-configuration service (engine::services::RemoteConfig) and
// returns whether the service answered for the key, with the value or the caller's default.
// Whether the key was found and whether its text parses are independent: a found key whose
// text does not parse gives (true, default). Numbers are read the way the publisher writes
// them, whatever the player's number format: "." before the decimals, "," between groups.
class RemoteConfigManager {
public:
    template <class T>
    using Result = engine::services::RemoteValue<T>;

    // Set when the service has said that its values are in.
    inline static bool isFirebaseRemoteConfigReady = false;
    // Told when the service's values are in.
    inline static ListenerList<> onRemoteConfigFetched;

    // Where the service would be started; the hosts start it before the game runs.
    static void Init();
    // Called by the service when its values are in.
    static void RemoteConfigFetched();
    // The facade always answers: true.
    static bool IsRemoteConfigReady();

    // The service's answer for a key: found, and its text.
    static engine::services::RemoteText GetRemoteParameter(std::string_view key);
    // The text, or the default when it is empty.
    static Result<std::string> GetParameter(std::string_view key, const std::string& defaultValue);
    static Result<std::string> GetParameter(std::string_view key, const char* defaultValue);
    // The text as a decimal number ("1,250.5", "-2e3"), or the default.
    static Result<float> GetParameter(std::string_view key, float defaultValue);
    // The text as a 32-bit whole number, or the default. A count no pacing rule can use (negative
    // seconds or requests) also gives the default, with one warning per key; 0 and every other
    // value keep their meaning.
    static Result<int> GetParameter(std::string_view key, int defaultValue);
    // "true" or "false" in any letter case, or the default.
    static Result<bool> GetParameter(std::string_view key, bool defaultValue);

private:
    // Keys already warned about for a value without meaning.
    inline static std::set<std::string, std::less<>> refused_;
    inline static engine::StaticReset reset_{[] {
        isFirebaseRemoteConfigReady = false;
        onRemoteConfigFetched.clear();
        refused_.clear();
    }};
};
