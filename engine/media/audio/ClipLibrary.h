#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

#include "engine/media/audio/Clip.h"

namespace engine::audio {

// Makes clips from the recipes in a content folder on first use and keeps them for later plays.
class ClipLibrary {
public:
    explicit ClipLibrary(std::filesystem::path folder = "content/audio");

    // The clip made from <folder>/<name>.json. A missing recipe logs
    // "Audio clip not found: <name>" once and gives an empty clip; the result is never null.
    ClipRef load(const std::string& name);
    // Makes every clip of the folder now, so that no first play mid-level waits for its sound.
    void loadAll();
    // Forgets every clip; voices still playing one keep it alive until they end.
    void unloadAll() { clips_.clear(); }
    // True when the clip has been made (or found missing) already.
    bool isLoaded(const std::string& name) const { return clips_.contains(name); }
    // Whether clips are made with their samples (the default) or silent, for a world nobody
    // hears. Asking for samples again remakes the silent clips at their next load.
    void setSamplesWanted(bool wanted);
    bool samplesWanted() const { return samplesWanted_; }

    // The folder the recipes are read from.
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::unordered_map<std::string, ClipRef> clips_;
    bool samplesWanted_ = true;
};

}  // namespace engine::audio
