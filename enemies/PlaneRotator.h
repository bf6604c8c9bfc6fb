#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

// A boundary of the sky: an aircraft tagged "helicopter" with a forward mover that touches
// it is sent back to its start pose (ShootingFromAeroplane::MoveFromStart). The boundary's
// collider may be a trigger or solid.
class PlaneRotator : public engine::Component {
public:
    // A trigger boundary met by an aircraft.
    void onTriggerEnter(engine::Collider& other) override;
    // A solid boundary met by an aircraft.
    void onContact(const engine::Contact& contact) override;

private:
    void sendBack(engine::SceneObject& aircraft);
};
