#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/services/RemoteConfig.h"

namespace engine::services {

// Remote values read from a JSON object of key → value on disk, for the desktop host's
// --remote-config option: {"INTERSTITIAL_AD_TIME_INTERVAL": 30, "REVIEW_MODE": "1.4"}.
// Values may be text, numbers or true/false. The service answers every key: one the file does
// not set holds empty text, so the caller's default applies. A file that cannot be read is
// reported and behaves as if it set nothing; a value the game cannot read as the kind it
// wants is reported once, naming the file and the key, and the game's default applies.
class FileRemoteConfig : public RemoteConfig {
public:
    // Largest file read, in bytes: a few hundred keys take a few kilobytes.
    static constexpr size_t kMaxBytes = size_t{1} << 20;

    explicit FileRemoteConfig(const std::filesystem::path& file);

    RemoteText text(std::string_view key) const override;

    // How many keys the file set.
    size_t size() const { return values_.size(); }

protected:
    void reportUnparsable(std::string_view key, std::string_view text,
                          std::string_view expected) const override;

private:
    std::string file_;
    mutable std::set<std::string, std::less<>> reported_;
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine::services
