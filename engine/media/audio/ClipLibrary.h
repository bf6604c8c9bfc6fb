#pragma once

#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/media/audio/Clip.h"

namespace engine::audio {

// Makes clips from the recipes in a content folder on first use and keeps them for later plays.
class ClipLibrary {
public:
    explicit ClipLibrary(std::filesystem::path folder = "content/audio");
    // Waits for a background batch to end (it stops after the clip it is making).
    ~ClipLibrary();
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    // The clip made from <folder>/<name>.json. A missing recipe logs
    // "Audio clip not found: <name>" once and gives an empty clip; the result is never null.
    ClipRef load(const std::string& name);
    // Makes every clip of the folder now, so that no first play mid-level waits for its sound.
    void loadAll();
    // Makes every clip of the folder on a worker thread, in name order, while the game goes
    // on; a load of a clip the worker has not finished waits for that clip. Warnings about the
    // recipes are logged from the worker. Where there are no threads (the browser build) the
    // clips are queued instead and made one a frame by makeQueuedClip().
    void loadAllInBackground();
    // Makes the next queued clip on the game thread; false when none is left. Called once a
    // frame, so that no frame spends more than one clip's making on the queue.
    bool makeQueuedClip();
    // Forgets every clip; voices still playing one keep it alive until they end.
    void unloadAll();
    // True when the clip has been made (or found missing), or is being made in the background.
    bool isLoaded(const std::string& name) const;
    // Whether clips are made with their samples (the default) or silent, for a world nobody
    // hears. Asking for samples again remakes the silent clips at their next load.
    void setSamplesWanted(bool wanted);
    bool samplesWanted() const { return samplesWanted_; }

    // The folder the recipes are read from.
    const std::filesystem::path& folder() const { return folder_; }

private:
    // The clip of a recipe file that exists, with or without its samples.
    ClipRef make(const std::string& name, bool withSamples) const;
    std::vector<std::string> recipeNames() const;
    void stopBackground();

    std::filesystem::path folder_;
    std::unordered_map<std::string, ClipRef> clips_;
    bool samplesWanted_ = true;
    // Clips the worker is making; only the game thread touches the map.
    std::unordered_map<std::string, std::shared_future<ClipRef>> pending_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
    // Clips waiting for makeQueuedClip(), last one first.
    std::vector<std::string> queued_;
};

}  // namespace engine::audio
