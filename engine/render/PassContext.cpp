/*
 * Turns the frame's camera, fog, sky and light settings into the uniforms that the scene shaders
 * share.
 */
#include "engine/render/PassContext.h"

#include <glm/geometric.hpp>

#include "engine/render/ShaderProgram.h"

namespace engine::render {

void setSceneUniforms(ShaderProgram& program, const PassContext& context) {
    const FrameDesc& frame = context.frame;
    program.set("viewProjection", context.camera.viewProjection);
    program.set("cameraPosition", context.camera.position);
    program.set("fogColour", frame.fog.colour);
    // Disabled fog has no flag of its own; it is sent as the range (0, 0).
    program.set("fogRange", frame.fog.enabled ? glm::vec2(frame.fog.start, frame.fog.end) : glm::vec2(0.0f));
    program.set("skyZenith", frame.sky.zenithColour);
    program.set("skyHorizon", frame.sky.horizonColour);
    // Normalising a zero vector would divide by zero, so a light without a direction shines
    // straight down.
    const glm::vec3 travel = glm::length(frame.light.direction) > 0.0f ? glm::normalize(frame.light.direction)
                                                                       : glm::vec3(0.0f, -1.0f, 0.0f);
    // The light's direction is the way it travels, while the shaders want the way towards the sun,
    // hence the sign.
    program.set("sunDirection", -travel);
    program.set("sunColour", frame.light.colour * frame.light.intensity);
    program.set("ambientColour", frame.light.ambient);
}

}  // namespace engine::render
