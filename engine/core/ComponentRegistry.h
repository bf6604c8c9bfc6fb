#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Methods.h"

namespace engine {

// Which frame hooks a component type overrides; types that do not override onUpdate
// never enter the per-frame list.
enum HookBits : uint8_t {
    kHookUpdate = 1,
    kHookLateUpdate = 2,
    kHookFixedUpdate = 4,
};

// What the world knows about one component type: its name in scene data, how to make one,
// its creation-step order and its operations by name.
class ComponentType {
public:
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    // Lower runs first in the creation step of a load (e.g. the prefab loader before the
    // level manager); 0 is the default.
    int executionOrder = 0;
    uint8_t hooks = 0;
    // Its onUpdate also runs while the world is paused (World::setPaused), as a pause panel's must.
    bool runsWhilePaused = false;
    MethodTable methods;

    // Whether components of this type are a T (T itself or derived from it). Decided by one
    // cast the first time a type is asked about a kind, then remembered: loops over every
    // component (lookups, the interface walk) test kinds without casting.
    template <class T>
    bool isKind(const Component& instance) const;

private:
    mutable std::vector<std::pair<const std::type_info*, bool>> kinds_;
};

// c as a T when it is one, else nullptr; the cast of lookups over components.
template <class T>
T* kindCast(Component* c) {
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
        // Nothing derives from a final type: its only kind is itself, told by the exact type.
        return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else if constexpr (std::is_base_of_v<Component, T> && requires { static_cast<T*>(c); }) {
        return c->componentType().isKind<T>(*c) ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}
template <class T>
const T* kindCast(const Component* c) {
    return kindCast<T>(const_cast<Component*>(c));
}

// Every component type by name. Each folder registers its types in one explicit function.
class ComponentRegistry {
public:
    static ComponentRegistry& global();

    // Registers T under a name; scene data then creates it with {"type": name}.
    template <class T>
    ComponentType& add(std::string name, int executionOrder = 0);

    const ComponentType* find(std::string_view name) const;
    // T's entry; a type that was never registered gets one under its C++ name.
    template <class T>
    const ComponentType& typeOf();

private:
    template <class T>
    ComponentType& entry();

    std::unordered_map<std::type_index, std::unique_ptr<ComponentType>> byType_;
    std::unordered_map<std::string, ComponentType*> byName_;
};

std::string demangledName(const std::type_info& info);

template <class T>
bool ComponentType::isKind(const Component& instance) const {
    const std::type_info* kind = &typeid(T);
    for (const auto& [known, is] : kinds_) {
        if (known != kind) continue;
        assert(is == (dynamic_cast<const T*>(&instance) != nullptr) &&
               "components of one registered type must all be of one C++ type");
        return is;
    }
    const bool is = dynamic_cast<const T*>(&instance) != nullptr;
    kinds_.emplace_back(kind, is);
    return is;
}

template <class T>
ComponentType& ComponentRegistry::entry() {
    auto it = byType_.find(typeid(T));
    if (it != byType_.end()) return *it->second;
    auto type = std::make_unique<ComponentType>();
    type->type = typeid(T);
    type->name = demangledName(typeid(T));
    if constexpr (std::is_default_constructible_v<T>) {
        type->create = []() -> std::unique_ptr<Component> { return makeComponent<T>(); };
    }
    using Plain = void (Component::*)();
    if constexpr (!std::is_same_v<decltype(&T::onUpdate), Plain>) type->hooks |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onLateUpdate), Plain>) type->hooks |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onFixedUpdate), Plain>) type->hooks |= kHookFixedUpdate;
    Methods<T> methods(type->methods);
    if constexpr (requires { T::methods(methods); }) T::methods(methods);
    ComponentType& ref = *type;
    byType_.emplace(typeid(T), std::move(type));
    byName_[ref.name] = &ref;
    return ref;
}

template <class T>
ComponentType& ComponentRegistry::add(std::string name, int executionOrder) {
    ComponentType& type = entry<T>();
    if (type.name != name) {
        auto old = byName_.find(type.name);
        if (old != byName_.end() && old->second == &type) byName_.erase(old);
        type.name = std::move(name);
    }
    byName_[type.name] = &type;
    type.executionOrder = executionOrder;
    return type;
}

template <class T>
const ComponentType& ComponentRegistry::typeOf() {
    return entry<T>();
}

}  // namespace engine
