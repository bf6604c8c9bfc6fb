/*
 * Finds a file's entry by path and returns its kept document, build record included, while the
 * time and size on disk equal those stored at its last parse; otherwise parses again and starts
 * with no record.
 */
#include "engine/core/detail/ParsedFiles.h"

#include "engine/core/Content.h"
#include "engine/core/detail/BuildRecord.h"

namespace engine::detail {

ParsedFiles::Document* ParsedFiles::open(const std::filesystem::path& file, std::string& error) {
    std::error_code timeError;
    std::error_code sizeError;
    const auto modified = std::filesystem::last_write_time(file, timeError);
    const auto size = std::filesystem::file_size(file, sizeError);
    const bool known = !timeError && !sizeError;
    if (auto it = files_.find(file); known && it != files_.end()) {
        if (it->second.modified == modified && it->second.size == size) return &it->second.document;
    }
    auto parsed = content::parseFile(file, error);
    if (!parsed) {
        files_.erase(file);
        return nullptr;
    }
    // A file whose time cannot be read is parsed every time rather than trusted.
    if (!known) {
        files_.erase(file);
        // One slot serves all such files, so opening another overwrites the document handed out
        // before.
        uncached_ = {std::move(*parsed), nullptr};
        return &uncached_;
    }
    Entry& entry = files_[file];
    entry = {modified, size, {std::move(*parsed), nullptr}};
    return &entry.document;
}

}  // namespace engine::detail
