#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "toolkit/InstanceSlot.h"

// The duplicate-destroying singleton base: the first T created is the one; a later T whose
// object is created while it exists destroys its own object. T::Instance() otherwise finds the
// first T on a switched-on object, or nullptr.
template <class T>
class Singleton : public engine::Component {
public:
    // Derived types that extend this call it first and stop when isDuplicate() is true.
    void onCreate() override {
        engine::Ref<T>& current = slot();
        if (current && current.get() != static_cast<T*>(this)) {
            duplicate_ = true;
            engine::destroy(object());
            return;
        }
        current = static_cast<T*>(this);
    }

    static T* Instance() {
        if (!slot()) slot() = engine::findFirst<T>(false);
        return slot().get();
    }

    // This copy found another already there and is on its way out.
    bool isDuplicate() const { return duplicate_; }

private:
    static engine::Ref<T>& slot() { return toolkit::detail::instanceSlot<T, Singleton>(); }

    bool duplicate_ = false;
};
