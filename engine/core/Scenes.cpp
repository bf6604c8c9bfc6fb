/*
 * Turns load requests into scene switches, one at a time. A request becomes a SceneLoad shared by
 * the caller and pending_; activatePending later takes the front one to switchTo, which loadNow
 * calls directly. The file is read and checked before anything is destroyed, so an unreadable one
 * leaves the current scene in place, while faults found during building leave the new scene active
 * without the objects built for it.
 */
#include "engine/core/Scenes.h"

#include <charconv>

#include "engine/core/Content.h"
#include "engine/core/ContentFaults.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/detail/ParsedFiles.h"

namespace engine {

SceneManager::SceneManager(World& world)
    : world_(world),
      active_(std::make_unique<Scene>()),
      parsedScenes_(std::make_unique<detail::ParsedFiles>()) {
    active_->name = "Untitled";
}

SceneManager::~SceneManager() = default;

// Text that is a whole number counts as an index, other text as a name. With the default list, "1"
// gives "Gameplay" and index 1, "2" returns false, and "2b" stays a name because from_chars stops
// before its end. A name outside the list is accepted with index -1; whether its file exists shows
// only in switchTo.
bool SceneManager::resolveName(std::string_view nameOrIndex, std::string& name, int& index) const {
    int parsed = -1;
    auto [end, ec] = std::from_chars(nameOrIndex.data(), nameOrIndex.data() + nameOrIndex.size(), parsed);
    if (ec == std::errc() && end == nameOrIndex.data() + nameOrIndex.size()) {
        if (parsed < 0 || static_cast<size_t>(parsed) >= buildList_.size()) return false;
        index = parsed;
        name = buildList_[static_cast<size_t>(parsed)];
        return true;
    }
    name = std::string(nameOrIndex);
    index = -1;
    // The loop runs to the end, so a name listed twice gets its last position.
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name) index = static_cast<int>(i);
    return true;
}

std::shared_ptr<SceneLoad> SceneManager::queue(std::string_view nameOrIndex, int index) {
    auto load = std::make_shared<SceneLoad>();
    std::string name;
    int resolvedIndex = index;
    if (index >= 0) {
        if (static_cast<size_t>(index) >= buildList_.size()) {
            loadError_ = "Scene index " + std::to_string(index) + " is not in the build list";
            log::error(loadError_);
            // A refused load comes back already finished and never enters pending_, so a caller
            // polling isDone() does not wait for it.
            load->failed_ = true;
            load->done_ = true;
            return load;
        }
        name = buildList_[static_cast<size_t>(index)];
    } else if (!resolveName(nameOrIndex, name, resolvedIndex)) {
        loadError_ = "Scene \"" + std::string(nameOrIndex) + "\" is not in the build list";
        log::error(loadError_);
        load->failed_ = true;
        load->done_ = true;
        return load;
    }
    load->name_ = name;
    load->index_ = resolvedIndex;
    pending_.push_back(load);
    return load;
}

void SceneManager::load(std::string_view name) { queue(name, -1); }
void SceneManager::load(int buildIndex) { queue({}, buildIndex); }

std::shared_ptr<SceneLoad> SceneManager::loadAsync(std::string_view name) {
    auto load = queue(name, -1);
    // Setting this after queueing works because pending_ holds the same object and reads the flag
    // only in activatePending.
    load->async_ = true;
    return load;
}

std::shared_ptr<SceneLoad> SceneManager::loadAsync(int buildIndex) {
    auto load = queue({}, buildIndex);
    load->async_ = true;
    return load;
}

bool SceneManager::loadNow(std::string_view name) {
    std::string resolved;
    int index = -1;
    if (!resolveName(name, resolved, index)) {
        log::error("Scene \"" + std::string(name) + "\" is not in the build list");
        return false;
    }
    return switchTo(resolved, index);
}

void SceneManager::activatePending() {
    if (pending_.empty()) return;
    // Loads switch one at a time, in the order they were asked for. A background load
    // spends a frame getting ready before it may switch.
    std::shared_ptr<SceneLoad> load = pending_.front();
    if (load->async_ && !load->parsed_) {
        load->parsed_ = true;
        load->progress_ = 0.9f;
        return;
    }
    // A load that is held back stays at the front, so those queued behind it wait as well.
    if (!load->allowActivation) return;
    // The local pointer keeps the load alive once it leaves the queue. Loads requested during the
    // switch join the end and wait for a later call.
    pending_.erase(pending_.begin());
    bool ok = switchTo(load->name_, load->index_);
    // A failed load also ends with progress 1 and done_ set, so callers need failed() to tell the
    // two apart.
    load->failed_ = !ok;
    load->progress_ = 1.0f;
    load->done_ = true;
}

bool SceneManager::switchTo(const std::string& name, int index) {
    std::filesystem::path file = world_.contentDir() / "scenes" / (name + ".json");
    std::string error;
    detail::ParsedFiles::Document* document = parsedScenes_->open(file, error);
    if (document && !content::isSceneDocument(document->json)) {
        document = nullptr;
        error = file.string() + ": /: expected {\"objects\": [...]} at the top";
    }
    if (!document) {
        loadError_ = "Scene " + name + " cannot be loaded: " + error;
        log::error(loadError_);
        return false;
    }
    loadError_.clear();
    // Tear the old scene down completely before anything of the new one is created.
    for (SceneObject* root : world_.roots())
        if (!root->survivesSceneChanges()) world_.destroyNow(*root);
    retired_.push_back(std::move(active_));
    active_ = std::make_unique<Scene>();
    active_->name = name;
    active_->buildIndex = index;
    log::info("Loading scene " + name);
    // The watch must exist before buildScene runs, since its faults decide below whether the scene
    // stays.
    content::FaultWatch watch;
    content::buildScene(world_, document->json, content::displayName(world_, file), document->record);
    if (watch.faults().empty()) return true;
    // Nothing of a scene that cannot be played runs; a later load reads (and checks) it again.
    document->record.reset();
    // Roots that survive scene changes are spared here too. active_ is not rolled back and keeps
    // the failed scene's name and index.
    for (SceneObject* root : world_.roots())
        if (!root->survivesSceneChanges()) world_.destroyNow(*root);
    // There is at least one fault here, so the subtraction cannot wrap; three faults give the
    // first one's text and "(and 2 more in the log)".
    const size_t more = watch.faults().size() - 1;
    loadError_ = "Scene " + name + " cannot be loaded: " + watch.faults().front() +
                 (more > 0 ? " (and " + std::to_string(more) + " more in the log)" : "");
    log::error(loadError_);
    return false;
}

namespace scenes {
void load(std::string_view name) { World::current().scenes().load(name); }
void load(int buildIndex) { World::current().scenes().load(buildIndex); }
std::shared_ptr<SceneLoad> loadAsync(std::string_view name) {
    return World::current().scenes().loadAsync(name);
}
std::shared_ptr<SceneLoad> loadAsync(int buildIndex) {
    return World::current().scenes().loadAsync(buildIndex);
}
Scene& active() { return World::current().scenes().activeScene(); }
}  // namespace scenes

}  // namespace engine
