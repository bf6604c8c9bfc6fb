#pragma once

#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

// The object's T, the same one get<T> finds, for a component type no class derives from: the
// exact type of each component is compared, which is cheaper than asking each whether it is a
// kind of T. For searches made many times a frame.
template <class T>
requires std::is_final_v<T> T* getFinal(const engine::SceneObject& object) {
    for (const auto& c : object.components()) {
        engine::Component* component = c.get();
        if (component->isDestroyed()) continue;
        // The names are only compared in full when they could be equal.
        const std::type_info& type = typeid(*component);
        const bool same = &type == &typeid(T) || (type.name()[0] == typeid(T).name()[0] && type == typeid(T));
        if (same) return static_cast<T*>(component);
    }
    return nullptr;
}
