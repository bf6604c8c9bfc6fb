#pragma once

#include "engine/core/World.h"
#include "toolkit/InstanceSlot.h"

// The scene-lookup singleton base: a T registers itself when its object is created, and
// T::instance() otherwise finds the first T in the loaded scenes, switched-off objects included.
// It never makes one: instance() is nullptr when the scene has none.
template <class T>
class SafeInstancedComponent : public engine::Component {
public:
    // Derived types that extend this call it first.
    void onCreate() override { slot() = static_cast<T*>(this); }

    static T* instance() {
        if (!slot()) slot() = engine::findFirst<T>(true);
        return slot().get();
    }

private:
    static engine::Ref<T>& slot() { return toolkit::detail::instanceSlot<T, SafeInstancedComponent>(); }
};
