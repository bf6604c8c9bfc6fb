#pragma once

#include <filesystem>

namespace app {

// The folder for the player's saves and the log: the given one, else the user's data folder.
std::filesystem::path resolveDataFolder(const std::filesystem::path& requested);

// The content folder: the given one, SEAGUARD_CONTENT_DIR, the installed one beside the game
// (share/seaguard/content from its bin folder), ./content, or the one the game was built from.
std::filesystem::path resolveContentFolder(const std::filesystem::path& requested);

}  // namespace app
