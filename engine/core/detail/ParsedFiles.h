#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace engine::content {
class BuildRecord;
}

namespace engine::detail {

// Content files parsed once and kept: a file is read again only when its modification time or
// size has changed, so reloading a scene builds its objects without parsing its text again.
class ParsedFiles {
public:
    // A parsed file and what building its objects read from it; both go when the file changes.
    struct Document {
        nlohmann::json json;
        std::shared_ptr<content::BuildRecord> record;
    };

    // The parsed document of a file, or nullptr with error set (the file and what is wrong).
    // The document stays valid until the same file is loaded again after a change.
    Document* open(const std::filesystem::path& file, std::string& error);
    const nlohmann::json* load(const std::filesystem::path& file, std::string& error) {
        Document* document = open(file, error);
        return document ? &document->json : nullptr;
    }

private:
    struct Entry {
        std::filesystem::file_time_type modified;
        std::uintmax_t size = 0;
        Document document;
    };
    std::map<std::filesystem::path, Entry> files_;
    // The last file whose modification time could not be read.
    Document uncached_;
};

}  // namespace engine::detail
