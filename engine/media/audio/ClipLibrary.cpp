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

ClipRef ClipLibrary::load(const std::string& name) {
    if (auto found = clips_.find(name); found != clips_.end()) return found->second;

    const std::filesystem::path path = folder_ / (name + ".json");
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        log::warning("Audio clip not found: " + name);
        // The empty clip is kept too, so a sound played every shot warns only once.
        auto missing = std::make_shared<Clip>();
        missing->name = name;
        return clips_[name] = std::move(missing);
    }
    const Recipe recipe = loadRecipe(path);
    return clips_[name] = std::make_shared<const Clip>(samplesWanted_ ? synthesize(recipe) : measure(recipe));
}

void ClipLibrary::loadAll() {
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
    for (const std::string& name : names) load(name);
}

void ClipLibrary::setSamplesWanted(bool wanted) {
    samplesWanted_ = wanted;
    if (wanted) std::erase_if(clips_, [](const auto& entry) { return entry.second->silent(); });
}

}  // namespace engine::audio
