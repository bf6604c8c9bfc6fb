#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

// On the sniper rifle's scope overlay. While the overlay is on, the main camera draws nothing
// nearer than nearClip, so the magnified view never shows the rifle, the gunner or the railing
// of the boat or platform the gun stands on, also while the camera travels back through the
// rifle after a shot (the overlay stays up until the camera is home). Switching the overlay
// off gives the camera back the near plane it had.
class ScopeView : public engine::Component {
public:
    // World units ahead of the camera where the scope's view begins; beyond the gun's own
    // model and the railings of every base the gun stands on.
    float nearClip = 7.0f;

    void reflect(engine::Reflector& r) override;

    // Pushes the main camera's near plane out to nearClip.
    void onEnable() override;
    // Gives the camera back its own near plane.
    void onDisable() override;

private:
    engine::Ref<engine::Camera> camera_;
    float cameraNearClip_ = 0.0f;
};
