/*
 * Keeps an object's on/off state, components and transform in step with its world. An object
 * counts as active when its own flag and its parent's state are both on, and a change runs down
 * the tree from the object that was switched. Components enter through attach, a swapped transform
 * included, which runs their creation steps at once or queues the object while batchDepth_ is
 * above zero.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), anchor_(new detail::Anchor{this, 1}) {}

SceneObject::~SceneObject() {
    // Clearing the target first makes surviving Refs read as false; the release then gives up the
    // object's own count, and the last Ref deletes the anchor.
    anchor_->target = nullptr;
    anchor_->release();
}

void SceneObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        log::warning("Layer " + std::to_string(layer) + " of '" + path() + "' is outside 0..31; using 0");
        layer = 0;
    }
    layer_ = layer;
}

void SceneObject::keepAcrossScenes() {
    if (transform_->parent() != nullptr) {
        log::warning("Only root objects can be kept across scenes; '" + path() +
                     "' has a parent, moving it to the root");
        transform_->setParent(nullptr, true);
    }
    survives_ = true;
}

std::string SceneObject::path() const {
    std::string result = name_;
    for (const Transform* t = transform_ ? transform_->parent() : nullptr; t != nullptr; t = t->parent())
        result = t->object().name() + "/" + result;
    return result;
}

void SceneObject::setActive(bool on) {
    if (destroyed_ || activeSelf_ == on) return;
    activeSelf_ = on;
    Transform* parent = transform_->parent();
    propagateActive(parent == nullptr || parent->object().activeInHierarchy());
}

void SceneObject::propagateActive(bool parentActive) {
    bool now = activeSelf_ && parentActive && !destroyed_;
    // Nothing below can change if this object did not, so switching on a child of an inactive
    // parent stops here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) {
        // Inside a load the creation steps wait for the whole tree; otherwise they run now.
        if (world_->batchDepth_ > 0) {
            world_->queueAwake(*this);
        } else {
            world_->awaken(*this);
        }
    } else {
        for (auto& c : components_) {
            if (c->destroyed_) continue;
            c->stopAllSequences();
            if (c->enableNotified_) {
                // Cleared before the hook, so that a nested switch made inside onDisable does not
                // find the notice still owed.
                c->enableNotified_ = false;
                c->onDisable();
            }
            c->refreshLive();
        }
    }
    // A hook above may have switched this object again; follow what it is now.
    bool current = activeInHierarchy_;
    auto children = transform_->children();
    for (Transform* child : children) child->object().propagateActive(current);
}

Component* SceneObject::add(const ComponentType& type) {
    if (!type.create) {
        log::error("Component type " + type.name + " cannot be created by name");
        return nullptr;
    }
    return &attach(type.create(), type);
}

Component& SceneObject::attach(std::unique_ptr<Component> component, const ComponentType& type) {
    Component& c = *component;
    c.object_ = this;
    c.transform_ = transform_;
    c.type_ = &type;
    components_.push_back(std::move(component));
    world_->registerComponent(c);
    // An inactive object takes neither branch; creation waits until propagateActive switches it
    // on.
    if (activeInHierarchy_ && world_->batchDepth_ == 0 && !awaitingAwake_) {
        c.created_ = true;
        c.onCreate();
        // onCreate may have disabled or destroyed the component, switched the object off or
        // already led to onEnable, so each is checked again.
        if (c.enabled_ && activeInHierarchy_ && !c.destroyed_ && !c.enableNotified_) {
            c.enableNotified_ = true;
            c.onEnable();
        }
        c.refreshLive();
    } else if (activeInHierarchy_) {
        world_->queueAwake(*this);
    }
    return c;
}

Transform* SceneObject::useTransform(const ComponentType& type) {
    if (&transform_->componentType() == &type) return transform_;
    if (!type.create) return nullptr;
    std::unique_ptr<Component> made = type.create();
    auto* t = dynamic_cast<Transform*>(made.get());
    // made still owns the component here, so one that is not a transform is freed on return.
    if (!t) return nullptr;
    made.release();
    replaceTransform(std::unique_ptr<Transform>(t), type);
    return t;
}

void SceneObject::replaceTransform(std::unique_ptr<Transform> next, const ComponentType& type) {
    Transform* old = transform_;
    Transform& fresh = *next;
    fresh.localPosition_ = old->localPosition_;
    fresh.localRotation_ = old->localRotation_;
    fresh.localScale_ = old->localScale_;
    fresh.parent_ = old->parent_;
    fresh.children_ = old->children_;
    fresh.hasChildren_ = old->hasChildren_;
    fresh.changes_ = old->changes_;  // so that versions below go on growing
    // The new transform takes the old one's place in the parent's list, which keeps the sibling
    // order.
    if (fresh.parent_)
        std::replace(fresh.parent_->children_.begin(), fresh.parent_->children_.end(), old, &fresh);
    for (Transform* child : fresh.children_) child->parent_ = &fresh;
    old->parent_ = nullptr;
    old->children_.clear();
    old->hasChildren_ = false;
    // Must be set before attach, which copies transform_ into the new component; the loop below
    // misses that one because it is not in the list yet.
    transform_ = &fresh;
    fresh.markDirty();
    for (auto& c : components_) c->transform_ = &fresh;
    // attach appends, so [old, A, B] becomes [old, A, B, fresh], and the rotation makes it [fresh,
    // old, A, B].
    attach(std::move(next), type);
    // The transform is always the first component.
    std::rotate(components_.begin(), components_.end() - 1, components_.end());
    world_->destroyComponentNow(*old, false);
}

}  // namespace engine
