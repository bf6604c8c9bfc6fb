#pragma once

#include <cstdlib>
#include <filesystem>

namespace engine::audio::testing {

// The game's content/audio folder: CTest names the content folder; a direct run finds it from here.
inline std::filesystem::path audioContentFolder() {
    if (const char* content = std::getenv("SEAGUARD_CONTENT_DIR"); content != nullptr && *content != '\0') {
        return std::filesystem::path(content) / "audio";
    }
    return std::filesystem::path(__FILE__).parent_path() / "../../../../content/audio";
}

}  // namespace engine::audio::testing
