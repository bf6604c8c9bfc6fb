#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace detail {
class ParsedFiles;
}  // namespace detail

class World;

// A loaded scene. Objects belong to one; those kept across scene changes to none.
class Scene {
public:
    std::string name;
    int buildIndex = -1;
};

// A scene load in the background. Loading runs until it is ready to switch, then holds
// (progress 0.9) until allowActivation is set; the switch happens at the start of a frame.
// States: waiting -> ready -> done (or failed).
class SceneLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    bool allowActivation = true;
    const std::string& sceneName() const { return name_; }

private:
    friend class SceneManager;
    std::string name_;
    int index_ = -1;
    float progress_ = 0.0f;
    bool parsed_ = false;
    bool async_ = false;
    bool done_ = false;
    bool failed_ = false;
};

// The build list of scenes (index 0 "Boot", index 1 "Gameplay" by default) and loading them.
// A load replaces the current scene: the old one is torn down completely (every onDisable and
// onDestroy) before the first creation step of the new one.
class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    void setBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
    const std::vector<std::string>& buildList() const { return buildList_; }

    Scene& activeScene() { return *active_; }
    // Loads at the start of the next frame.
    void load(std::string_view name);
    void load(int buildIndex);
    std::shared_ptr<SceneLoad> loadAsync(std::string_view name);
    std::shared_ptr<SceneLoad> loadAsync(int buildIndex);
    // Loads now (hosts and tests before the first frame); false when the scene cannot be read.
    bool loadNow(std::string_view name);

    // Frame step 1: carries out a pending load that may switch.
    void activatePending();

    // Why the last scene load failed (its file, the JSON path and what was wrong); "" when it
    // succeeded. Hosts show it and stop: a game whose next scene cannot load would wait forever.
    const std::string& loadError() const { return loadError_; }

private:
    std::shared_ptr<SceneLoad> queue(std::string_view name, int index);
    bool resolveName(std::string_view nameOrIndex, std::string& name, int& index) const;
    bool switchTo(const std::string& name, int index);

    World& world_;
    std::vector<std::string> buildList_{"Boot", "Gameplay"};
    std::unique_ptr<Scene> active_;
    // Scenes that were replaced stay allocated: objects kept across scenes may still name one.
    std::vector<std::unique_ptr<Scene>> retired_;
    std::vector<std::shared_ptr<SceneLoad>> pending_;
    std::string loadError_;
    // Scene files parsed once, so that a reload only builds the objects.
    std::unique_ptr<detail::ParsedFiles> parsedScenes_;
};

namespace scenes {
// Shortcuts on the current world.
void load(std::string_view name);
void load(int buildIndex);
std::shared_ptr<SceneLoad> loadAsync(std::string_view name);
std::shared_ptr<SceneLoad> loadAsync(int buildIndex);
Scene& active();
}  // namespace scenes

}  // namespace engine
