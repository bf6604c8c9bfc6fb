/*
 * Loads a JSON file of remote values once, in the constructor, and answers later reads from
 * memory. Each accepted value is kept as text, whatever its JSON type, because the typed getters
 * of the base class parse text again on each read. When such a parse fails, the base calls back
 * into this class, which names the file and the key in a warning.
 */
#include "engine/services/FileRemoteConfig.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"

namespace engine::services {
namespace {

// A key as a JSON pointer spells it ("/" and "~" escaped).
std::string pointerTo(const std::string& key) {
    // One pass over the key keeps the "~" of an escape from being escaped again: "a/b~c" becomes
    // "/a~1b~0c".
    std::string pointer = "/";
    for (char c : key) {
        if (c == '~') {
            pointer += "~0";
        } else if (c == '/') {
            pointer += "~1";
        } else {
            pointer += c;
        }
    }
    return pointer;
}

}  // namespace

FileRemoteConfig::FileRemoteConfig(const std::filesystem::path& file) : file_(file.string()) {
    const std::string& shown = file_;
    std::string error;
    auto document = content::parseFile(file, error, kMaxBytes);
    if (!document) {
        log::warning("Remote config: " + error + "; every remote value keeps its default");
        return;
    }
    if (!document->is_object()) {
        log::warning(shown + ": /: expected an object of key to value; every remote value keeps its default");
        return;
    }
    for (auto it = document->begin(); it != document->end(); ++it) {
        const auto& value = it.value();
        if (value.is_string()) {
            values_[it.key()] = value.get<std::string>();
        } else if (value.is_boolean()) {
            values_[it.key()] = value.get<bool>() ? "true" : "false";
        } else if (value.is_number()) {
            // The number keeps its JSON spelling, so 30 reads as a whole number, while 30.0
            // becomes "30.0", which getInt refuses.
            values_[it.key()] = value.dump();
        } else {
            log::warning(shown + ": " + pointerTo(it.key()) +
                         ": expected text, a number or true/false; the key keeps its default");
        }
    }
    log::info("Remote config: " + std::to_string(values_.size()) + " values from " + shown);
}

void FileRemoteConfig::reportUnparsable(std::string_view key, std::string_view text,
                                        std::string_view expected) const {
    // Keys alone are remembered, so a key misread first as a number and later as true/false is
    // warned about just once.
    if (!reported_.emplace(key).second) return;
    log::warning(file_ + ": " + pointerTo(std::string(key)) + ": expected " + std::string(expected) +
                 ", got \"" + log::shortened(text) + "\"; the game's default applies");
}

RemoteText FileRemoteConfig::text(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {true, ""};
    return {true, it->second};
}

}  // namespace engine::services
