#pragma once

#include <string_view>

namespace engine::render {

// GLSL shared by the scene passes: linear distance fog and the sky's colour along a direction.
inline constexpr std::string_view fogGlsl = R"(
uniform vec3 fogColour;
uniform vec2 fogRange;   // start, end; end <= start switches fog off
float fogAmount(float distance) {
    if (fogRange.y <= fogRange.x) return 0.0;
    return clamp((distance - fogRange.x) / (fogRange.y - fogRange.x), 0.0, 1.0);
}
)";

inline constexpr std::string_view skyGlsl = R"(
uniform vec3 skyZenith;
uniform vec3 skyHorizon;
uniform vec3 sunDirection;  // towards the sun
uniform vec3 sunColour;
vec3 skyColour(vec3 dir) {
    float up = clamp(dir.y, 0.0, 1.0);
    vec3 colour = mix(skyHorizon, skyZenith, pow(up, 0.6));
    float sun = max(dot(dir, sunDirection), 0.0);
    colour += sunColour * (pow(sun, 600.0) * 1.5 + pow(sun, 12.0) * 0.12);
    return colour;
}
)";

}  // namespace engine::render
