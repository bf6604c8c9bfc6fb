#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace engine::detail {

// Content files parsed once and kept: a file is read again only when its modification time or
// size has changed, so reloading a scene builds its objects without parsing its text again.
class ParsedFiles {
public:
    // The parsed document of a file, or nullptr with error set (the file and what is wrong).
    // The document stays valid until the same file is loaded again after a change.
    const nlohmann::json* load(const std::filesystem::path& file, std::string& error);

private:
    struct Entry {
        std::filesystem::file_time_type modified;
        std::uintmax_t size = 0;
        nlohmann::json document;
    };
    std::map<std::filesystem::path, Entry> files_;
    // The last file whose modification time could not be read.
    nlohmann::json uncached_;
};

}  // namespace engine::detail
