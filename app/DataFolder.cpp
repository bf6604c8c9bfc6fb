/*
 * Chooses the folder the game writes to and the folder it reads content from. Each resolver tries
 * its candidates in a fixed order and returns the first that applies, and a folder passed in by
 * the caller wins without a check that it exists.
 */
#include "app/DataFolder.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace app {

std::filesystem::path resolveDataFolder(const std::filesystem::path& requested) {
    if (!requested.empty()) return requested;
    // An empty XDG_DATA_HOME would make the pref path point at the filesystem root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '\0')
        unsetenv("XDG_DATA_HOME");
    char* pref = SDL_GetPrefPath("Seaguard", "Seaguard");
    if (pref == nullptr) {
        engine::log::warning(std::string("No user data folder (") + SDL_GetError() +
                             "); saving next to the game");
        return std::filesystem::current_path() / "seaguard-data";
    }
    // The path copies the text, so SDL's buffer can be freed before the return.
    std::filesystem::path folder = pref;
    SDL_free(pref);
    return folder;
}

namespace {

// The content an installed game carries beside it (share/seaguard/content), if there is one.
std::filesystem::path installedContentFolder() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) return {};
    const std::filesystem::path folder = std::filesystem::path(base) / SEAGUARD_CONTENT_FROM_BIN;
    SDL_free(base);
    std::error_code ec;
    // Looking for the scenes subfolder keeps an unrelated folder of the same name from being taken
    // as content. With the error code, an unreadable path counts as absent instead of throwing.
    return std::filesystem::is_directory(folder / "scenes", ec) ? folder.lexically_normal()
                                                                : std::filesystem::path{};
}

}  // namespace

std::filesystem::path resolveContentFolder(const std::filesystem::path& requested) {
    if (!requested.empty()) return requested;
    if (const char* env = std::getenv("SEAGUARD_CONTENT_DIR"); env != nullptr && *env != '\0') return env;
    if (std::filesystem::path installed = installedContentFolder(); !installed.empty()) return installed;
    std::error_code ec;
    if (std::filesystem::is_directory("content/scenes", ec)) return "content";
    // The last resort is returned unchecked, so a missing folder shows up only when content is
    // read.
    return SEAGUARD_BUILT_CONTENT_DIR;
}

}  // namespace app
