#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// Hides an enemy's off-screen marker once the enemy enters the level's end boundary (a
// trigger volume named "EndBoundries").
class CollisionDetector : public engine::Component {
public:
    // The marker to hide.
    engine::Ref<engine::SceneObject> offScreenIndicator;

    void reflect(engine::Reflector& r) override;
    // Entering the end boundary hides the marker.
    void onTriggerEnter(engine::Collider& other) override;
};
