#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine::services {

// The service's answer for one key: whether it answered at all, and the text it holds.
struct RemoteText {
    bool found = false;
    std::string text;
};

// A typed read: `found` as the service reported it, and the parsed value or the caller's default.
template <class T>
struct RemoteValue {
    bool found = false;
    T value{};
};

// The seam to the remote-configuration service that tunes the ad pacing and the review mode.
// This base is the game without the service: every key is found and holds empty text, so every
// typed read gives the caller's default, and a fetch is done at once.
class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;

    // Asks the service for its values; onFetched runs once they are in (without a service, at once).
    virtual void fetch(std::function<void()> onFetched);
    // The service's text for a key.
    virtual RemoteText text(std::string_view key) const;

    // The text, or the default when the text is empty.
    RemoteValue<std::string> getString(std::string_view key, const std::string& defaultValue) const;
    // A whole number: optional sign and decimal digits, white space around ignored; else the default.
    RemoteValue<int> getInt(std::string_view key, int defaultValue) const;
    // A decimal number: sign, digits, "," group separators, "." and an exponent allowed, white
    // space around ignored; else the default.
    RemoteValue<float> getFloat(std::string_view key, float defaultValue) const;
    // "true" or "false" in any letter case, white space around ignored; else the default.
    RemoteValue<bool> getBool(std::string_view key, bool defaultValue) const;

protected:
    template <class T, class Parse>
    RemoteValue<T> typed(std::string_view key, T defaultValue, Parse parse, std::string_view expected) const;

    // Told when a key's text is there but is not a value of the expected kind ("a whole
    // number", "a number", "true or false"), so the caller's default applies.
    virtual void reportUnparsable(std::string_view key, std::string_view text,
                                  std::string_view expected) const;

public:
    // The remote-configuration service the game reads now.
    static RemoteConfig& current();
    // Installs a service (nullptr goes back to none); every new world starts without one.
    static void setCurrent(std::unique_ptr<RemoteConfig> config);
};

}  // namespace engine::services
