#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A thing in a scene: a name, a tag, a layer, an on/off flag, a transform and components.
class SceneObject {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    SEAGUARD_POOLED(SceneObject)

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Switches the object on or off; its children follow in the hierarchy.
    void setActive(bool on);

    Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }
    Scene* scene() const { return scene_; }
    // Keeps the object (a root) alive across scene loads.
    void keepAcrossScenes();
    bool survivesSceneChanges() const { return survives_; }
    bool isDestroyed() const { return destroyed_; }
    bool isDestroyPending() const { return destroyPending_; }

    // Adds a component of type T (created, enabled and started as the object's state says).
    template <class T>
    T& add();
    // Adds a component by its registered type.
    Component* add(const ComponentType& type);
    // Replaces the plain transform with a derived kind (e.g. a UI rect) keeping the pose.
    template <class T>
    T& useTransform();
    // The same by registered type; nullptr when the type is not a transform.
    Transform* useTransform(const ComponentType& type);

    // The first component of type T (or derived from it) on this object, or nullptr.
    template <class T>
    T* get() const;
    template <class T>
    std::vector<T*> getAll() const;
    // The first T on this object or below it (only active objects unless includeOff).
    template <class T>
    T* getInChildren(bool includeOff = false) const;
    template <class T>
    std::vector<T*> getAllInChildren(bool includeOff = false) const;
    // The first T on this object or above it.
    template <class T>
    T* getInParents() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The path from the scene root, "Canvas/Gameplay/ZoomButton", for messages.
    std::string path() const;

    detail::Anchor* anchor() const { return anchor_; }

private:
    friend class World;
    friend class Component;
    friend class Transform;

    Component& attach(std::unique_ptr<Component> component, const ComponentType& type);
    void replaceTransform(std::unique_ptr<Transform> next, const ComponentType& type);
    void propagateActive(bool parentActive);
    template <class T, class F>
    void visit(bool includeOff, F&& f) const;

    World* world_;
    Scene* scene_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool survives_ = false;
    bool destroyed_ = false;
    bool destroyPending_ = false;
    bool awaitingAwake_ = false;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    detail::Anchor* anchor_ = nullptr;
    size_t slot_ = 0;
};

template <class T>
T& SceneObject::add() {
    static_assert(std::is_base_of_v<Component, T>, "add<T>: T must be a component");
    const ComponentType& type = ComponentRegistry::global().typeOf<T>();
    return static_cast<T&>(attach(makeComponent<T>(), type));
}

template <class T>
T& SceneObject::useTransform() {
    static_assert(std::is_base_of_v<Transform, T>, "useTransform<T>: T must derive from Transform");
    if (T* existing = dynamic_cast<T*>(transform_)) return *existing;
    auto next = makeComponent<T>();
    T& ref = *next;
    replaceTransform(std::move(next), ComponentRegistry::global().typeOf<T>());
    return ref;
}

template <class T>
T* SceneObject::get() const {
    for (const auto& c : components_) {
        if (c->isDestroyed()) continue;
        if (T* t = kindCast<T>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getAll() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (c->isDestroyed()) continue;
        if (T* t = kindCast<T>(c.get())) found.push_back(t);
    }
    return found;
}

template <class T, class F>
void SceneObject::visit(bool includeOff, F&& f) const {
    // Depth first, parents before children, with an explicit stack (no template recursion).
    std::vector<const SceneObject*> pending{this};
    while (!pending.empty()) {
        const SceneObject* at = pending.back();
        pending.pop_back();
        if (at->destroyed_ || (!includeOff && !at->activeInHierarchy_)) continue;
        for (const auto& c : at->components_) {
            if (c->isDestroyed()) continue;
            if (T* t = kindCast<T>(c.get())) {
                if (!f(t)) return;
            }
        }
        const auto& children = at->transform_->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(&(*it)->object());
    }
}

template <class T>
T* SceneObject::getInChildren(bool includeOff) const {
    T* found = nullptr;
    visit<T>(includeOff, [&](T* t) {
        found = t;
        return false;
    });
    return found;
}

template <class T>
std::vector<T*> SceneObject::getAllInChildren(bool includeOff) const {
    std::vector<T*> found;
    visit<T>(includeOff, [&](T* t) {
        found.push_back(t);
        return true;
    });
    return found;
}

template <class T>
T* SceneObject::getInParents() const {
    for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
        if (T* found = t->object().get<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::get() const {
    return object_->get<T>();
}
template <class T>
T* Component::getInChildren(bool includeOff) const {
    return object_->getInChildren<T>(includeOff);
}
template <class T>
T* Component::getInParents() const {
    return object_->getInParents<T>();
}
template <class T>
T& Component::add() const {
    return object_->add<T>();
}

}  // namespace engine
