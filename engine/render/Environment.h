#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace engine::render {

// The scene's sky, sea and fog, as scene data sets them. Of the enabled ones on active objects
// the one switched on last is used, so a level's look switched on over the scene's default
// replaces it and switching it off brings the default back; a scene without one gets the
// renderer's default day at sea.
class Environment : public Component {
public:
    bool skyEnabled = true;
    Color skyZenithColor{0.22f, 0.45f, 0.78f, 1.0f};
    Color skyHorizonColor{0.70f, 0.80f, 0.88f, 1.0f};

    bool seaEnabled = true;
    float seaHeight = 0.0f;  // world Y of the calm surface
    Color seaColor{0.05f, 0.22f, 0.33f, 1.0f};
    float waveAmplitude = 0.6f;  // world units of the largest wave

    bool fogEnabled = true;
    Color fogColor{0.70f, 0.80f, 0.88f, 1.0f};
    float fogStart = 60.0f;  // world units from the camera
    float fogEnd = 900.0f;   // world units from the camera

    // Names the fields scene data sets.
    void reflect(Reflector& r) override;
    // Refuses a fog that ends before it starts and a negative wave height, with a warning.
    void onCreate() override;
    void onEnable() override;

    // The environment the scene is drawn with, or nullptr when the scene sets none.
    static Environment* current();

private:
    std::uint64_t switchedOnAt_ = 0;
};

}  // namespace engine::render
