#pragma once

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {

// The world's tweens: steps them in frame step 6, scaled tweens by game time and unscaled
// ones by unscaled time. Made on first use by world.system<TweenSystem>().
class TweenSystem : public WorldSystem {
public:
    void animate(World& world) override;

    TweenManager& manager() { return manager_; }

private:
    TweenManager manager_;
};

// The tweens of a world.
TweenManager& managerOf(World& world);

}  // namespace engine::tween
