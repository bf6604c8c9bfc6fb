#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "services/AdVariant.h"

// One wait, on behalf of a scene object, for a rewarded video of a placement to become
// available: asked once now and then once every second of real time (so also while the game is
// paused), until the video is available or the owner is gone.
class RVFetch : public std::enable_shared_from_this<RVFetch> {
public:
    RVFetch(engine::Ref<engine::SceneObject> fetchOwner, AdVariantReference variant)
        : owner(std::move(fetchOwner)), adVariant(std::move(variant)) {}

    // Calls callback once the video is available, or onNullOwner (after "owner is null") once
    // the owner has been destroyed; either may be empty.
    void StartFetch(std::function<void()> callback, std::function<void()> onNullOwner);

    engine::Ref<engine::SceneObject> owner;
    AdVariantReference adVariant;
};
