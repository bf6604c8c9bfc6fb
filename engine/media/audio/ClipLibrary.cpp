#include "engine/media/audio/ClipLibrary.h"

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/media/audio/Recipe.h"
#include "engine/media/audio/Synth.h"

namespace engine::audio {

ClipLibrary::ClipLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

ClipLibrary::~ClipLibrary() { stopBackground(); }

void ClipLibrary::stopBackground() {
    if (!worker_.joinable()) return;
    stopping_ = true;
    worker_.join();
    stopping_ = false;
}

ClipRef ClipLibrary::make(const std::string& name, bool withSamples) const {
    const Recipe recipe = loadRecipe(folder_ / (name + ".json"));
    return std::make_shared<const Clip>(withSamples ? synthesize(recipe) : measure(recipe));
}

ClipRef ClipLibrary::load(const std::string& name) {
    if (auto found = clips_.find(name); found != clips_.end()) return found->second;
    if (auto made = pending_.find(name); made != pending_.end()) {
        ClipRef clip = made->second.get();
        pending_.erase(made);
        return clips_[name] = std::move(clip);
    }

    const std::filesystem::path path = folder_ / (name + ".json");
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        log::warning("Audio clip not found: " + name);
        // The empty clip is kept too, so a sound played every shot warns only once.
        auto missing = std::make_shared<Clip>();
        missing->name = name;
        return clips_[name] = std::move(missing);
    }
    return clips_[name] = make(name, samplesWanted_);
}

bool ClipLibrary::isLoaded(const std::string& name) const {
    return clips_.contains(name) || pending_.contains(name);
}

std::vector<std::string> ClipLibrary::recipeNames() const {
    std::error_code error;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    if (error)
        log::warning("Audio: cannot list " + folder_.string() + " (" + error.message() +
                     "); sounds are made at first play");
    // In name order, so that every run makes (and reports) them alike.
    std::sort(names.begin(), names.end());
    return names;
}

void ClipLibrary::loadAll() {
    for (const std::string& name : recipeNames()) load(name);
}

void ClipLibrary::loadAllInBackground() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // One thread only: the frames make the clips in name order, one at a time.
    queued_ = recipeNames();
    std::reverse(queued_.begin(), queued_.end());
    return;
#endif
    // One batch at a time: a second call waits for the first, then makes what is still missing.
    if (worker_.joinable()) worker_.join();
    struct Job {
        std::string name;
        std::promise<ClipRef> made;
    };
    std::vector<Job> jobs;
    for (std::string& name : recipeNames()) {
        if (isLoaded(name)) continue;
        Job job{std::move(name), {}};
        pending_.emplace(job.name, job.made.get_future().share());
        jobs.push_back(std::move(job));
    }
    if (jobs.empty()) return;
    // The worker reads only its jobs and the folder; clips_ and pending_ stay the game thread's.
    worker_ = std::thread([this, jobs = std::move(jobs)]() mutable {
        for (Job& job : jobs) {
            if (stopping_) break;
            try {
                job.made.set_value(make(job.name, true));
            } catch (...) {
                job.made.set_exception(std::current_exception());
            }
        }
    });
}

bool ClipLibrary::makeQueuedClip() {
    while (!queued_.empty()) {
        const std::string name = std::move(queued_.back());
        queued_.pop_back();
        if (isLoaded(name)) continue;
        clips_[name] = make(name, true);
        return true;
    }
    return false;
}

void ClipLibrary::unloadAll() {
    // Clips still being made are waited for, so that no load after this finds a stale one.
    stopBackground();
    queued_.clear();
    pending_.clear();
    clips_.clear();
}

void ClipLibrary::setSamplesWanted(bool wanted) {
    samplesWanted_ = wanted;
    if (wanted) std::erase_if(clips_, [](const auto& entry) { return entry.second->silent(); });
}

}  // namespace engine::audio
