#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A directional light (the sun): it shines along its object's +Z. It also carries the
// scene's ambient colour, the light that reaches faces turned away from it.
class Light : public Component {
public:
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    Color ambientColor{0.35f, 0.40f, 0.48f, 1.0f};

    // Names the fields scene data sets.
    void reflect(Reflector& r) override;

    void onEnable() override;

    // The light the scene is lit by: of the enabled lights on active objects, the one switched
    // on last (a level's own sun over the scene's); nullptr when none.
    static Light* primary();

    // Where the light travels, in world space (unit length).
    glm::vec3 direction() const;

private:
    std::uint64_t switchedOnAt_ = 0;
};

}  // namespace engine
