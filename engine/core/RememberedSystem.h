#pragma once

#include "engine/core/World.h"

namespace engine {

// A world system that is looked up many times a frame: the last one found is kept with its
// world, so that asking again costs one comparison instead of a search by type. A system
// forgets itself when it goes with its world, so that a later world at the same address is
// never handed a system that is gone.
template <class T>
class RememberedSystem : public WorldSystem {
public:
    ~RememberedSystem() override {
        if (last_ != this) return;
        last_ = nullptr;
        lastWorld_ = nullptr;
    }

    static T& of(World& world) {
        if (lastWorld_ != &world) {
            last_ = &world.system<T>();
            lastWorld_ = &world;
        }
        return static_cast<T&>(*last_);
    }

private:
    static inline RememberedSystem* last_ = nullptr;
    static inline World* lastWorld_ = nullptr;
};

}  // namespace engine
