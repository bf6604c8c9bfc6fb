#pragma once

#include <cassert>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Preferences.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Resources;
class SceneManager;
class ContentLoader;

namespace detail {
class SequenceScheduler;
class InvokeScheduler;
class TypeIndex;
}  // namespace detail

// A subsystem that runs at fixed places of the frame (input, physics, tweens, rendering).
// Each is owned by the world and found by its type.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Frame step 2: latch this frame's input.
    virtual void frameStart(World&) {}
    // Frame step 3, after the first-frame steps: hand this frame's input to the interface. A
    // control that came on last frame has run its first-frame step by now, so whether it takes
    // presses (a reward control that waits for a video) is decided before its first press.
    virtual void interfaceInput(World&) {}
    // Frame step 4, after every onFixedUpdate of a physics step: step and report contacts.
    virtual void fixedStep(World&, float) {}
    // Frame step 6, after sequences and delayed calls: tweens.
    virtual void animate(World&) {}
    // Frame step 8: draw (desktop host only).
    virtual void render(World&) {}
    // An object is about to go (before its components' onDestroy).
    virtual void objectDestroyed(SceneObject&) {}
};

struct WorldDesc {
    uint64_t seed = 1;
    // Where scenes, templates and other content live; "" uses SEAGUARD_CONTENT_DIR or ./content.
    std::filesystem::path contentDir;
    // The saved preferences; an in-memory store when none is given.
    std::unique_ptr<Preferences> preferences;
};

// Everything of one run: objects and scenes, clocks, sequences, delayed calls, systems.
// Creating a world makes it the current one and resets the game's class-level state.
class World {
public:
    explicit World(WorldDesc desc = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world game code runs in.
    static World& current() {
        assert(current_ != nullptr && "no World exists");
        return *current_;
    }
    static bool hasCurrent() { return current_ != nullptr; }

    // Runs one frame that took realDelta seconds on the host's clock (DESIGN frame order).
    void tick(double realDelta);

    // Freezes the frame loop from the next frame on (the player's pause). A paused frame counts
    // itself, latches input, runs the onUpdate of component types that run while paused (a pause
    // panel), draws and ends; no clock moves (game, unscaled and real time alike), and no
    // first-frame step, physics step, other onUpdate, sequence, delayed call, tween or timed
    // destroy runs. Resuming goes on from exactly where the frame loop stopped.
    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }
    // The game asks its host to end the run after this frame (the player confirmed quitting).
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Makes a new, active root object (or a child of parent) in the active scene.
    SceneObject& createObject(std::string name, Transform* parent = nullptr);
    // Destroys at the end of this frame, after seconds of game time, or at once.
    void destroy(SceneObject& object);
    void destroy(SceneObject& object, float seconds);
    void destroy(Component& component);
    void destroyNow(SceneObject& object);
    void destroyNow(Component& component);

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    SceneManager& scenes() { return *scenes_; }
    Resources& resources() { return *resources_; }
    Preferences& preferences() { return *preferences_; }
    void setPreferences(std::unique_ptr<Preferences> preferences);
    const std::filesystem::path& contentDir() const { return contentDir_; }

    // A system of type T, made on first use.
    template <class T>
    T& system();
    template <class T>
    T* findSystem() const;

    // Every live component of type T (or derived); only on active objects unless includeOff.
    template <class T>
    std::vector<T*> findAll(bool includeOff = false);
    template <class T>
    T* findFirst(bool includeOff = false);
    // The same into a list the caller keeps, so that a search every frame allocates nothing.
    template <class T>
    void findAll(std::vector<T*>& found, bool includeOff = false);

    // Root objects of the loaded scenes (and the ones kept across scenes).
    std::vector<SceneObject*> roots() const;
    // The object at a path from a root, "Canvas/Gameplay/ZoomButton".
    SceneObject* findObject(std::string_view path) const;
    size_t objectCount() const { return objects_.size(); }

    // Holds creation steps back while a scene or template is being built, then runs them
    // in execution order.
    void beginBatch();
    void endBatch();

    detail::SequenceScheduler& sequences() { return *sequences_; }
    detail::InvokeScheduler& invokes() { return *invokes_; }

private:
    friend class SceneObject;
    friend class Component;
    friend class SceneManager;

    void registerComponent(Component& c);
    void unregisterComponent(Component& c);
    void awaken(SceneObject& object);
    void queueAwake(SceneObject& object);
    void destroyComponentNow(Component& c, bool objectGoing);
    void tearDown(SceneObject& object);
    void queueStart(Component& c);
    void dropFromStartQueue(Component& c);
    void runStarts();
    void runFixedSteps();
    void runList(std::vector<Component*>& list, void (Component::*hook)());
    void endOfFrame();
    void tickPaused();
    void compact(std::vector<Component*>& list, int Component::*slot);
    const std::vector<const std::vector<Component*>*>& candidates(const std::type_info& query,
                                                                  bool (*matches)(Component*));
    template <class F>
    void forEachSystem(F&& f);
    void addSystem(size_t kind, std::unique_ptr<WorldSystem> system);

    Clock clock_;
    std::filesystem::path contentDir_;
    std::unique_ptr<Preferences> preferences_;
    std::unique_ptr<detail::SequenceScheduler> sequences_;
    std::unique_ptr<detail::InvokeScheduler> invokes_;
    std::unique_ptr<detail::TypeIndex> types_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Resources> resources_;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<std::unique_ptr<SceneObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> fixedUpdaters_;
    // Components ready for onStart (made, on, not started), in creation order. One that is
    // switched off again before its turn stays listed and is dropped when its turn comes.
    std::vector<Component*> startQueue_;
    // The queue being worked through by runStarts, and the place reached in it.
    std::vector<Component*> startPass_;
    size_t startPassAt_ = 0;
    bool inStartPass_ = false;
    uint64_t startPassLimit_ = 0;
    uint64_t nextCreationIndex_ = 0;
    std::vector<Ref<SceneObject>> endOfFrameDestroys_;
    std::vector<Ref<Component>> endOfFrameComponentDestroys_;
    struct TimedDestroy {
        double time;
        Ref<SceneObject> object;
    };
    std::vector<TimedDestroy> timedDestroys_;
    int batchDepth_ = 0;
    std::vector<Ref<SceneObject>> awakeQueue_;
    bool listsDirty_ = false;
    bool paused_ = false;
    bool quitRequested_ = false;

    // In the order made (the order of their hooks), and by kind for lookups: engine code asks
    // for a system dozens of times a frame, and a type-keyed search compared type names.
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::vector<WorldSystem*> systemsByKind_;
    World* previous_ = nullptr;
    static inline World* current_ = nullptr;
};

namespace detail {
// A small number per kind of world system, the same in every world of the run.
size_t nextSystemKind();
template <class T>
size_t systemKind() {
    static const size_t kind = nextSystemKind();
    return kind;
}
}  // namespace detail

template <class T>
T* World::findSystem() const {
    const size_t kind = detail::systemKind<T>();
    return kind < systemsByKind_.size() ? static_cast<T*>(systemsByKind_[kind]) : nullptr;
}

template <class T>
T& World::system() {
    if (T* s = findSystem<T>()) return *s;
    auto made = std::make_unique<T>();
    T& ref = *made;
    addSystem(detail::systemKind<T>(), std::move(made));
    return ref;
}

template <class T>
std::vector<T*> World::findAll(bool includeOff) {
    std::vector<T*> found;
    findAll(found, includeOff);
    return found;
}

template <class T>
void World::findAll(std::vector<T*>& found, bool includeOff) {
    found.clear();
    for (const auto* group :
         candidates(typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; })) {
        for (Component* c : *group) {
            if (c->isDestroyed()) continue;
            if (!includeOff && !c->object().activeInHierarchy()) continue;
            found.push_back(kindCast<T>(c));
        }
    }
}

template <class T>
T* World::findFirst(bool includeOff) {
    for (const auto* group :
         candidates(typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; })) {
        for (Component* c : *group) {
            if (c->isDestroyed()) continue;
            if (!includeOff && !c->object().activeInHierarchy()) continue;
            return kindCast<T>(c);
        }
    }
    return nullptr;
}

// Shortcuts on the current world, for game code.
SceneObject& createObject(std::string name, Transform* parent = nullptr);
void destroy(SceneObject& object);
void destroy(SceneObject& object, float seconds);
void destroy(Component& component);
void destroyNow(SceneObject& object);
void destroyNow(Component& component);

template <class T>
T* findFirst(bool includeOff = false) {
    return World::current().findFirst<T>(includeOff);
}
template <class T>
std::vector<T*> findAll(bool includeOff = false) {
    return World::current().findAll<T>(includeOff);
}

}  // namespace engine
