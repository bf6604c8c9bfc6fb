#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/detail/Pool.h"

namespace engine {

class Collider;
class ComponentType;
class Reflector;
class SceneObject;
class Transform;
class World;
struct Contact;

namespace detail {
class SequenceScheduler;
class TypeIndex;
}  // namespace detail

// A behaviour attached to a scene object. The world calls its hooks:
// onCreate when its object is first active (at load, at creation from a template, or at its
// first switch-on); onEnable/onDisable at every change of active-and-enabled; onStart once,
// at the start of the first frame in which it is on, before its first onUpdate; onUpdate and
// onLateUpdate every frame; onFixedUpdate every physics step; onDestroy when it goes.
class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    // Components live in pools by size (and by type when made through makeComponent), so that
    // a frame's loop over one kind reads neighbouring memory.
    static void* operator new(size_t size) { return detail::allocateSized(size); }
    static void* operator new(size_t, void* place) noexcept { return place; }
    static void operator delete(void* p, size_t size) { detail::deallocate(p, size); }

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onFixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider& other);
    virtual void onContact(const Contact& contact);
    virtual void onParticlesStopped() {}

    // Describes the fields that scene data sets.
    virtual void reflect(Reflector& r);

    SceneObject& object() const { return *object_; }
    Transform& transform() const { return *transform_; }
    World& world() const;
    const std::string& name() const;
    const ComponentType& componentType() const { return *type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // On when enabled and its object is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }

    // Component lookups on the owner object (see SceneObject).
    template <class T>
    T* get() const;
    template <class T>
    T* getInChildren(bool includeOff = false) const;
    template <class T>
    T* getInParents() const;
    template <class T>
    T& add() const;

    // Starts a timed sequence owned by this component; it runs at once up to its first wait.
    SequenceHandle startSequence(Sequence sequence);
    // Ends every sequence of this component without resuming it.
    void stopAllSequences();

    // Calls the named operation after seconds of game time.
    void invoke(std::string_view operation, float seconds);
    // Calls the named operation after first seconds, then every `every` seconds.
    void invokeRepeating(std::string_view operation, float first, float every);
    // Cancels the pending calls of the named operation (all of them when the name is empty).
    void cancelInvoke(std::string_view operation = {});
    bool isInvoking(std::string_view operation = {}) const;

    // Calls the named operation of this component's type now; false (with an error line) when
    // the type has no such operation.
    bool call(std::string_view operation, const MethodArg& arg = {});

    detail::Anchor* anchor() const { return anchor_; }
    // Place in creation order among every component of the world.
    uint64_t creationIndex() const { return creationIndex_; }

protected:
    // While idle, the frame loop passes this component by instead of calling onUpdate: for a
    // component whose update would return at once until something wakes it (a finished effect
    // until it is played again). Its place in the update order stays.
    void setUpdateIdle(bool idle) { updateIdle_ = idle; }

private:
    friend class SceneObject;
    friend class World;
    friend class detail::SequenceScheduler;
    friend class detail::TypeIndex;

    void refreshLive();

    // Created, started, enabled, active in hierarchy and not destroyed: takes frame hooks.
    // First, so that the per-frame loop reads it from the line that holds the vtable pointer.
    bool live_ = false;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enableNotified_ = false;
    bool destroyed_ = false;
    bool startQueued_ = false;
    bool updateIdle_ = false;
    SceneObject* object_ = nullptr;
    // The object's transform, kept here: it is a component's most frequent lookup, and reading
    // it through the object would touch one more place in memory.
    Transform* transform_ = nullptr;
    const ComponentType* type_ = nullptr;
    detail::Anchor* anchor_ = nullptr;
    // The running sequences, made at the first one: most components never run any, and the
    // fields above stay short enough for a transform's pose to share one cache line.
    std::unique_ptr<std::vector<Sequence::promise_type*>> sequences_;
    int updateSlot_ = -1;
    int lateUpdateSlot_ = -1;
    int fixedUpdateSlot_ = -1;
    int bucketSlot_ = -1;
    // Place in creation order among every component of the world, for the order of onStart.
    uint64_t creationIndex_ = 0;
};

// A new T in the pool of its own type; deleting it gives the slot back.
template <class T>
std::unique_ptr<T> makeComponent() {
    static_assert(std::is_base_of_v<Component, T>, "makeComponent<T>: T must be a component");
    void* slot = detail::allocateIn(detail::poolOf<T>(), sizeof(T));
    try {
        return std::unique_ptr<T>(new (slot) T());
    } catch (...) {
        detail::deallocate(slot, sizeof(T));
        throw;
    }
}

}  // namespace engine

namespace engine {

template <class T>
template <class B>
requires std::is_base_of_v<B, T> Methods<T>
&Methods<T>::add(std::string name, Sequence (B::*fn)()) {
    table_->add({std::move(name), [fn](Component& c, const MethodArg&) {
                     auto& self = static_cast<T&>(c);
                     self.startSequence((self.*fn)());
                 }});
    return *this;
}

}  // namespace engine
