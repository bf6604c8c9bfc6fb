#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "engine/core/StaticReset.h"
#include "engine/core/detail/InvokeScheduler.h"
#include "engine/core/detail/SequenceScheduler.h"
#include "engine/core/detail/TypeIndex.h"

namespace engine {
namespace {

// How many components ahead of the one running the frame loop asks memory for. Far enough
// that a line asked for from main memory arrives before its turn when each component's work
// is a few nanoseconds (32 left a hundred thousand movers waiting on memory half the time).
constexpr size_t kPrefetchAhead = 128;
// Components in the every-frame list from which asking ahead pays: below this, they and their
// transforms stay in the caches from frame to frame, and asking only adds work to each call.
constexpr size_t kPrefetchFrom = 32768;

// An environment variable that is set but empty counts as unset. The fallback is a relative path,
// so it depends on the process's working directory.
std::filesystem::path defaultContentDir() {
    if (const char* env = std::getenv("SEAGUARD_CONTENT_DIR"); env != nullptr && *env != '\0') return env;
    return "content";
}

}  // namespace

World::World(WorldDesc desc)
    : contentDir_(desc.contentDir.empty() ? defaultContentDir() : desc.contentDir),
      preferences_(desc.preferences ? std::move(desc.preferences) : Preferences::inMemory()),
      sequences_(std::make_unique<detail::SequenceScheduler>()),
      invokes_(std::make_unique<detail::InvokeScheduler>()),
      types_(std::make_unique<detail::TypeIndex>()),
      previous_(current_) {
    // previous_ took the outgoing world in the initializer list, before this line replaces it.
    // Setting current_ first lets the resets and the constructors below reach this world through
    // World::current(), and seeding after resetAll means no reset can override the seed.
    current_ = this;
    StaticReset::resetAll();
    random::seed(desc.seed);
    scenes_ = std::make_unique<SceneManager>(*this);
    resources_ = std::make_unique<Resources>(*this);
}

World::~World() {
    // Tear down every object with its hooks while the world is still whole.
    auto everything = roots();
    for (SceneObject* root : everything) destroyNow(*root);
    graveyard_.clear();
    componentGraveyard_.clear();
    objects_.clear();
    systems_.clear();
    systemsByKind_.clear();
    // Nothing is saved here: the host saves at its clean stop, where a failure can be told.
    current_ = previous_;
}

// The outgoing store is saved before it is dropped. The new one must not be null: preferences()
// and tick use it without a check.
void World::setPreferences(std::unique_ptr<Preferences> preferences) {
    if (preferences_) preferences_->save();
    preferences_ = std::move(preferences);
}

// A system added during the loop gets the same hook in this pass, after the older ones. Growth of
// the vector does not move the systems themselves, so the reference handed to f stays good.
template <class F>
void World::forEachSystem(F&& f) {
    // By index: a hook may create the world's first system of another kind.
    for (size_t i = 0; i < systems_.size(); ++i) f(*systems_[i]);
}

// Hands out 0, 1, 2 and so on, one per system type, through the static in systemKind. Atomic
// because the first uses of two types may happen on different threads.
size_t detail::nextSystemKind() {
    static std::atomic<size_t> next{0};
    return next++;
}

// Kind numbers are shared by the whole process, so the table can have gaps: a world whose first
// system has kind 5 gets six entries, five of them null, which findSystem reports as absent.
void World::addSystem(size_t kind, std::unique_ptr<WorldSystem> system) {
    if (systemsByKind_.size() <= kind) systemsByKind_.resize(kind + 1, nullptr);
    systemsByKind_[kind] = system.get();
    systems_.push_back(std::move(system));
}

SceneObject& World::createObject(std::string name, Transform* parent) {
    auto made = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& object = *made;
    // Taken before the push, so it equals the object's index in objects_. destroyNow relies on
    // this to find the owner without a search.
    object.slot_ = objects_.size();
    objects_.push_back(std::move(made));
    object.scene_ = parent ? parent->object().scene_ : &scenes_->activeScene();
    // Known before it is attached, so that every component (the transform too) can keep it.
    auto transform = makeComponent<Transform>();
    object.transform_ = transform.get();
    object.attach(std::move(transform), ComponentRegistry::global().typeOf<Transform>());
    if (parent) {
        object.transform_->parent_ = parent;
        parent->addChild(*object.transform_);
    }
    // Activity is settled only after the parent link is in place. Under an inactive parent the
    // object gets no creation step here and is not queued for one either.
    bool parentActive = parent == nullptr || parent->object().activeInHierarchy();
    object.activeInHierarchy_ = object.activeSelf_ && parentActive;
    if (object.activeInHierarchy_) {
        if (batchDepth_ > 0) {
            queueAwake(object);
        } else {
            awaken(object);
        }
    }
    return object;
}

// A component enters just the lists whose hooks its type declares, and each slot records its index
// there. Creation indices only grow and are not reused, which the binary searches on the start
// lists depend on.
void World::registerComponent(Component& c) {
    types_->add(c);
    uint8_t hooks = c.type_->hooks;
    if (hooks & kHookUpdate) {
        c.updateSlot_ = static_cast<int>(updaters_.size());
        updaters_.push_back(&c);
    }
    if (hooks & kHookLateUpdate) {
        c.lateUpdateSlot_ = static_cast<int>(lateUpdaters_.size());
        lateUpdaters_.push_back(&c);
    }
    if (hooks & kHookFixedUpdate) {
        c.fixedUpdateSlot_ = static_cast<int>(fixedUpdaters_.size());
        fixedUpdaters_.push_back(&c);
    }
    c.creationIndex_ = nextCreationIndex_++;
}

// Entries are blanked, not erased, since a hook pass may be walking the same list by index. A slot
// of -1 means not listed; listsDirty_ makes endOfFrame close the gaps.
void World::unregisterComponent(Component& c) {
    types_->remove(c);
    if (c.updateSlot_ >= 0) updaters_[static_cast<size_t>(c.updateSlot_)] = nullptr;
    if (c.lateUpdateSlot_ >= 0) lateUpdaters_[static_cast<size_t>(c.lateUpdateSlot_)] = nullptr;
    if (c.fixedUpdateSlot_ >= 0) fixedUpdaters_[static_cast<size_t>(c.fixedUpdateSlot_)] = nullptr;
    if (c.startQueued_) dropFromStartQueue(c);
    c.updateSlot_ = c.lateUpdateSlot_ = c.fixedUpdateSlot_ = -1;
    listsDirty_ = true;
}

void World::queueAwake(SceneObject& object) {
    object.awaitingAwake_ = true;
    awakeQueue_.emplace_back(object);
}

// The size is read again each time because onCreate may add components, and the flags are tested
// again because a hook may switch the object off or destroy the component. created_ and
// enableNotified_ are set before their hooks, so a nested call does not run a hook twice.
void World::awaken(SceneObject& object) {
    object.awaitingAwake_ = false;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroyed_ || !object.activeInHierarchy_) continue;
        if (!c.created_) {
            c.created_ = true;
            c.onCreate();
        }
        if (c.enabled_ && !c.enableNotified_ && object.activeInHierarchy_ && !c.destroyed_) {
            c.enableNotified_ = true;
            c.onEnable();
        }
        c.refreshLive();
    }
}

// Batches nest: only the endBatch that brings the depth back to zero runs the held steps. A
// surplus endBatch does nothing.
void World::beginBatch() { ++batchDepth_; }

void World::endBatch() {
    if (batchDepth_ == 0) return;
    if (--batchDepth_ > 0) return;
    // Creation steps of everything built in the batch, by execution order, then file order.
    struct Pending {
        Component* component;
        int order;
        size_t sequence;
    };
    std::vector<Pending> pending;
    std::vector<Ref<SceneObject>> queued;
    // The queue is emptied before any hook runs, so a hook that opens a batch of its own fills a
    // fresh one.
    std::swap(queued, awakeQueue_);
    for (Ref<SceneObject>& ref : queued) {
        SceneObject* object = ref.get();
        if (!object || !object->awaitingAwake_) continue;
        object->awaitingAwake_ = false;
        if (!object->activeInHierarchy_) continue;
        for (auto& c : object->components_) {
            if (!c->created_ || (c->enabled_ && !c->enableNotified_))
                pending.push_back({c.get(), c->type_->executionOrder, pending.size()});
        }
    }
    // Stability keeps components of equal order in the order they were gathered: orders 0, -5, 0
    // run as the -5 one, then the first 0, then the second.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const Pending& a, const Pending& b) { return a.order < b.order; });
    // References are taken for the whole list before the first hook, so a component destroyed by
    // an earlier hook reads as null at its turn. The later tests of ref cover one destroyed by its
    // own onCreate or onEnable.
    std::vector<Ref<Component>> refs;
    refs.reserve(pending.size());
    for (const Pending& p : pending) refs.emplace_back(p.component);
    for (Ref<Component>& ref : refs) {
        Component* c = ref.get();
        if (!c || c->destroyed_ || !c->object().activeInHierarchy_) continue;
        if (!c->created_) {
            c->created_ = true;
            c->onCreate();
        }
        if (ref && c->enabled_ && !c->enableNotified_ && c->object().activeInHierarchy_) {
            c->enableNotified_ = true;
            c->onEnable();
        }
        if (ref) c->refreshLive();
    }
}

// destroyPending_ keeps an object from being queued twice. It stays fully alive until endOfFrame.
void World::destroy(SceneObject& object) {
    if (object.destroyed_ || object.destroyPending_) return;
    object.destroyPending_ = true;
    endOfFrameDestroys_.emplace_back(object);
}

void World::destroy(SceneObject& object, float seconds) {
    if (object.destroyed_) return;
    // Written as a negated comparison so that NaN, like zero and negative delays, means the end of
    // this frame.
    if (!(seconds > 0.0f)) {
        destroy(object);
        return;
    }
    // At game time 10 a delay of 2.5 falls due in the first unpaused frame whose time reaches
    // 12.5. Repeated calls add entries; the earliest wins and the others are dropped once their
    // object is gone.
    timedDestroys_.push_back({clock_.time + seconds, Ref<SceneObject>(object)});
}

void World::destroy(Component& component) {
    if (component.destroyed_) return;
    endOfFrameComponentDestroys_.emplace_back(component);
}

// Runs the hooks of the whole subtree, unlinks its top from the parent, then moves ownership of
// each object to graveyard_. Links inside the subtree are left as they are.
void World::destroyNow(SceneObject& object) {
    if (object.destroyed_) return;
    tearDown(object);
    if (Transform* parent = object.transform_->parent_) {
        parent->removeChild(*object.transform_);
        object.transform_->parent_ = nullptr;
    }
    // Memory goes at the end of the frame: a hook may still be running on this object.
    auto moveToGraveyard = [this](SceneObject* dead) {
        // Removal fills the gap with the last object and corrects its slot: taking slot 0 of three
        // moves the object from slot 2 there. objects_ is therefore not kept in creation order,
        // nor are the results of roots().
        size_t slot = dead->slot_;
        if (slot >= objects_.size() || objects_[slot].get() != dead) return;
        graveyard_.push_back(std::move(objects_[slot]));
        if (slot + 1 != objects_.size()) {
            objects_[slot] = std::move(objects_.back());
            objects_[slot]->slot_ = slot;
        }
        objects_.pop_back();
    };
    std::vector<SceneObject*> subtree{&object};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->transform_->children_) subtree.push_back(&child->object());
    for (SceneObject* dead : subtree) moveToGraveyard(dead);
}

// Works in passes over the subtree, parents before children. Marking all of it destroyed first
// makes a nested destroyNow from a hook return at once, and each onDisable owed runs before the
// first onDestroy. An object's anchor is cleared after its components' hooks, so references to it
// still resolve inside them.
void World::tearDown(SceneObject& object) {
    std::vector<SceneObject*> subtree{&object};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->transform_->children_) subtree.push_back(&child->object());
    for (SceneObject* o : subtree) o->destroyed_ = true;
    for (SceneObject* o : subtree) {
        for (auto& c : o->components_) {
            if (c->enableNotified_) {
                // Cleared before the hook so that destroyComponentNow, which tests the same flag,
                // does not send onDisable again.
                c->enableNotified_ = false;
                c->onDisable();
            }
        }
    }
    for (SceneObject* o : subtree) {
        forEachSystem([&](WorldSystem& s) { s.objectDestroyed(*o); });
        for (auto& c : o->components_) destroyComponentNow(*c, true);
        o->activeInHierarchy_ = false;
        o->anchor_->target = nullptr;
    }
}

void World::destroyNow(Component& component) {
    if (component.destroyed_) return;
    if (&component == component.object_->transform_) {
        log::error("The transform of '" + component.object().path() +
                   "' cannot be destroyed; destroy the object");
        return;
    }
    destroyComponentNow(component, false);
}

// With objectGoing the component stays in its object's list, which tearDown is iterating, and is
// freed together with the object. Otherwise it moves to componentGraveyard_, as the call may come
// from one of its own methods.
void World::destroyComponentNow(Component& c, bool objectGoing) {
    if (c.destroyed_) return;
    if (c.enableNotified_) {
        c.enableNotified_ = false;
        c.onDisable();
    }
    c.stopAllSequences();
    invokes_->cancel(c, {});
    c.destroyed_ = true;
    c.live_ = false;
    // onDestroy pairs with onCreate: a component that was never created gets neither. Sequences
    // are stopped again afterwards because the hook may have started new ones.
    if (c.created_) c.onDestroy();
    c.stopAllSequences();
    unregisterComponent(c);
    c.anchor_->target = nullptr;
    if (objectGoing) return;
    auto& list = c.object_->components_;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it == list.end()) return;
    componentGraveyard_.push_back(std::move(*it));
    list.erase(it);
}

std::vector<SceneObject*> World::roots() const {
    std::vector<SceneObject*> result;
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->transform_->parent_ == nullptr) result.push_back(o.get());
    return result;
}

// For "Canvas/Gameplay/ZoomButton" the root must be named "Canvas" and the rest is searched below
// it. If that fails, the search goes on to other roots of the same name. Inactive objects are
// found too.
SceneObject* World::findObject(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const auto& o : objects_) {
        if (o->destroyed_ || o->transform_->parent_ != nullptr || o->name_ != head) continue;
        if (slash == std::string_view::npos) return o.get();
        if (Transform* t = o->transform_->find(path.substr(slash + 1))) return &t->object();
    }
    return nullptr;
}

const std::vector<const std::vector<Component*>*>& World::candidates(const std::type_info& query,
                                                                     bool (*matches)(Component*)) {
    return types_->groups(query, matches);
}

namespace {

bool createdBefore(const Component* c, uint64_t index) { return c->creationIndex() < index; }

// Inserts c in creation order; nearly always at the end, as the newest component.
void insertByCreation(std::vector<Component*>& list, size_t from, Component& c) {
    auto at = std::lower_bound(list.begin() + static_cast<std::ptrdiff_t>(from), list.end(),
                               c.creationIndex(), createdBefore);
    list.insert(at, &c);
}

// Creation indices are unique, so the search lands on c itself or c is not in the range. The false
// result lets dropFromStartQueue try its other list.
bool eraseByCreation(std::vector<Component*>& list, size_t from, const Component& c) {
    auto at = std::lower_bound(list.begin() + static_cast<std::ptrdiff_t>(from), list.end(),
                               c.creationIndex(), createdBefore);
    if (at == list.end() || *at != &c) return false;
    list.erase(at);
    return true;
}

}  // namespace

// With a pass at creation index 5 and a limit of 9, component 7 joins this pass, while 3, whose
// turn has gone by, and 9, made during the pass, go to the next frame's queue.
void World::queueStart(Component& c) {
    c.startQueued_ = true;
    // A pass under way starts, in its turn, every component made before the pass that is
    // ready when its turn comes; the rest wait for the next frame.
    if (inStartPass_ && c.creationIndex_ > startPass_[startPassAt_]->creationIndex_ &&
        c.creationIndex_ < startPassLimit_) {
        insertByCreation(startPass_, startPassAt_ + 1, c);
        return;
    }
    insertByCreation(startQueue_, 0, c);
}

// Only the part of the pass still ahead is searched; runStarts clears startQueued_ when a
// component's turn comes.
void World::dropFromStartQueue(Component& c) {
    c.startQueued_ = false;
    if (eraseByCreation(startQueue_, 0, c)) return;
    if (inStartPass_) eraseByCreation(startPass_, startPassAt_ + 1, c);
}

void World::runStarts() {
    if (startQueue_.empty()) return;
    // Both lists keep their memory from frame to frame: an idle frame allocates nothing.
    std::swap(startPass_, startQueue_);
    startQueue_.clear();
    inStartPass_ = true;
    // Components created from here on have an index at or above the limit, so an onStart that
    // keeps creating components cannot prolong the pass.
    startPassLimit_ = nextCreationIndex_;
    for (startPassAt_ = 0; startPassAt_ < startPass_.size(); ++startPassAt_) {
        Component* c = startPass_[startPassAt_];
        // Cleared before the readiness test, so a component skipped here can be queued again
        // later.
        c->startQueued_ = false;
        // Switched off since it was queued: it is queued again when it comes back on.
        if (c->destroyed_ || !c->created_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->refreshLive();
        c->onStart();
    }
    inStartPass_ = false;
    startPass_.clear();
}

// live_ is read at each turn, so a component switched off by an earlier hook in the same pass is
// skipped.
void World::runList(std::vector<Component*>& list, void (Component::*hook)()) {
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c != nullptr && c->live_) (c->*hook)();
    }
}

// Spends the accumulated time in whole steps: 0.05 s at a step of 0.02 gives two steps and leaves
// about 0.01 for later frames. The 1e-9 margin keeps rounding from delaying a step that is due.
// fixedDeltaTime must be above zero, or the condition would stay true.
void World::runFixedSteps() {
    const float dt = clock_.fixedDeltaTime;
    while (clock_.fixedAccumulator >= static_cast<double>(dt) - 1e-9) {
        clock_.fixedAccumulator -= dt;
        clock_.fixedTime += dt;
        clock_.inFixedStep = true;
        runList(fixedUpdaters_, &Component::onFixedUpdate);
        forEachSystem([&](WorldSystem& s) { s.fixedStep(*this, dt); });
        clock_.inFixedStep = false;
    }
}

// Closes the gaps in place and keeps the order: A, null, B becomes A, B, and B's slot goes from 2
// to 1. It must not run during a pass over the same list, whose index would then skip entries.
void World::compact(std::vector<Component*>& list, int Component::*slot) {
    size_t out = 0;
    for (Component* c : list) {
        if (!c) continue;
        c->*slot = static_cast<int>(out);
        list[out++] = c;
    }
    list.resize(out);
}

void World::tickPaused() {
    // The frame still counts, so input latches anew and the interface takes presses.
    ++clock_.frameCount;
    forEachSystem([&](WorldSystem& s) { s.frameStart(*this); });
    forEachSystem([&](WorldSystem& s) { s.interfaceInput(*this); });
    for (size_t i = 0; i < updaters_.size(); ++i) {
        Component* c = updaters_[i];
        if (c == nullptr || !c->live_ || c->updateIdle_ || !c->type_->runsWhilePaused) continue;
        c->onUpdate();
    }
    forEachSystem([&](WorldSystem& s) { s.render(*this); });
    endOfFrame();
    // A change made while paused (a setting) reaches the disk before the frame is shown, too.
    preferences_->autosave(clock_.realtime);
}

// Repeats until both queues are empty, as the hooks may queue more; the swap sends those to fresh
// lists. Memory is released last, so a raw pointer to something destroyed during the frame is
// valid up to here and no further.
void World::endOfFrame() {
    while (!endOfFrameDestroys_.empty() || !endOfFrameComponentDestroys_.empty()) {
        std::vector<Ref<SceneObject>> objects;
        std::swap(objects, endOfFrameDestroys_);
        for (Ref<SceneObject>& ref : objects)
            if (ref) destroyNow(*ref);
        std::vector<Ref<Component>> components;
        std::swap(components, endOfFrameComponentDestroys_);
        for (Ref<Component>& ref : components)
            if (ref) destroyNow(*ref);
    }
    if (listsDirty_) {
        compact(updaters_, &Component::updateSlot_);
        compact(lateUpdaters_, &Component::lateUpdateSlot_);
        compact(fixedUpdaters_, &Component::fixedUpdateSlot_);
        listsDirty_ = false;
    }
    graveyard_.clear();
    componentGraveyard_.clear();
}

void World::tick(double realDelta) {
    if (paused_) {
        tickPaused();
        return;
    }
    // 1. clocks; a finished scene load is activated
    clock_.advance(realDelta);
    sequences_->setClock(clock_.time, clock_.realtime, clock_.frameCount);
    scenes_->activatePending();
    // 2. input
    forEachSystem([&](WorldSystem& s) { s.frameStart(*this); });
    // 3. first-frame steps, then the interface takes the input
    runStarts();
    forEachSystem([&](WorldSystem& s) { s.interfaceInput(*this); });
    // 4. physics steps
    runFixedSteps();
    // 5. every-frame work
    {
        // Components added during the pass are not started yet, so the pass stops at today's end;
        // the array is re-read only when an addition moved it.
        Component* const* list = updaters_.data();
        const size_t count = updaters_.size();
        size_t i = 0;
        // Past the cache a frame waits on memory: ask early for the components a few places on,
        // and for the pose of the ones nearer (most per-frame work moves its transform). A list
        // that the cache holds is walked without asking, at the cost of a bare loop of calls.
        if (count >= kPrefetchFrom) {
            for (; i + kPrefetchAhead < count; ++i) {
                if (const Component* ahead = list[i + kPrefetchAhead]) __builtin_prefetch(ahead);
                if (const Component* near = list[i + kPrefetchAhead / 2])
                    __builtin_prefetch(near->transform_->poseAddress());
                Component* c = list[i];
                if (c == nullptr || !c->live_ || c->updateIdle_) continue;
                c->onUpdate();
                if (updaters_.data() != list) list = updaters_.data();
            }
        }
        for (; i < count; ++i) {
            Component* c = list[i];
            if (c == nullptr || !c->live_ || c->updateIdle_) continue;
            c->onUpdate();
            if (updaters_.data() != list) list = updaters_.data();
        }
    }
    // 6. sequences, delayed calls, tweens, timed destroys
    sequences_->update(clock_.time, clock_.realtime, clock_.frameCount);
    invokes_->update(clock_.time);
    forEachSystem([&](WorldSystem& s) { s.animate(*this); });
    if (!timedDestroys_.empty()) {
        for (TimedDestroy& d : timedDestroys_)
            if (d.object && d.time <= clock_.time) destroy(*d.object);
        std::erase_if(timedDestroys_,
                      [&](const TimedDestroy& d) { return !d.object || d.time <= clock_.time; });
    }
    // 7. after-frame work
    runList(lateUpdaters_, &Component::onLateUpdate);
    // 8. render
    forEachSystem([&](WorldSystem& s) { s.render(*this); });
    // 9. end-of-frame destruction
    endOfFrame();
    preferences_->autosave(clock_.realtime);
}

// These shortcuts need a current world, which current() asserts. An object belonging to another
// world has to be destroyed through that world, whose lists hold it.
SceneObject& createObject(std::string name, Transform* parent) {
    return World::current().createObject(std::move(name), parent);
}
void destroy(SceneObject& object) { World::current().destroy(object); }
void destroy(SceneObject& object, float seconds) { World::current().destroy(object, seconds); }
void destroy(Component& component) { World::current().destroy(component); }
void destroyNow(SceneObject& object) { World::current().destroyNow(object); }
void destroyNow(Component& component) { World::current().destroyNow(component); }

}  // namespace engine
