#pragma once

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "toolkit/InstanceSlot.h"

// The self-creating manager singleton base: T::instance() finds the one T in the loaded scenes,
// or makes one on an object of its own that survives scene loads. Several copies break the
// rule: all of them are destroyed (with an error) and a fresh one is made.
//
//     class SimpleAnimation : public SafeInstancedManagerComponent<SimpleAnimation> { ... };
template <class T>
class SafeInstancedManagerComponent : public engine::Component {
public:
    static T& instance() {
        engine::Ref<T>& slot = toolkit::detail::instanceSlot<T, SafeInstancedManagerComponent>();
        if (slot) return *slot;
        const std::string& name = engine::ComponentRegistry::global().typeOf<T>().name;
        std::vector<T*> found = engine::findAll<T>();
        if (found.size() == 1) {
            found.front()->object().setName(name);
            slot = found.front();
            return *slot;
        }
        if (found.size() > 1) {
            engine::log::error(
                "Class " + name +
                " exists multiple times in violation of singleton pattern. Destroying all copies");
            for (T* copy : found) engine::destroyNow(copy->object());
        }
        engine::SceneObject& holder = engine::createObject(name);
        T& made = holder.template add<T>();
        holder.keepAcrossScenes();
        slot = made;
        return made;
    }

    static void setInstance(T* value) {
        toolkit::detail::instanceSlot<T, SafeInstancedManagerComponent>() = value;
    }
};
