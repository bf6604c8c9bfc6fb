#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine::audio {
class Mixer;
}

// Shows its sign while the game's sound is muted (the M key on desktop) and hides it otherwise,
// checked every frame; keep it on an object that stays on, over the home and gameplay screens.
class MuteSign : public engine::Component {
public:
    engine::Ref<engine::SceneObject> sign;

    void reflect(engine::Reflector& r) override;
    // Shows the sign at once if play starts muted.
    void onStart() override;
    // Follows the mute switch.
    void onUpdate() override;

private:
    void show();

    engine::audio::Mixer* mixer_ = nullptr;
};
