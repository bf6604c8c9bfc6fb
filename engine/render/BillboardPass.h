#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/GlHandle.h"
#include "engine/render/PassContext.h"
#include "engine/render/ShaderProgram.h"

namespace engine::render {

// One corner of a camera-facing sprite or strip.
struct BillboardVertex {
    glm::vec3 position;
    glm::vec2 uv;  // x across, y along; particles use both to draw a round spot
    glm::vec4 colour;
};

// How much of a particle is drawn, 0 .. 1: a sprite that would cover most of the view, being
// large or close to the camera (smoke a wreck trails past the gun, debris flying at it), fades
// out rather than blocking the view, and costs no fill once gone; one behind the camera is 0.
float nearCameraFade(const ParticleDesc& particle, const CameraMatrices& camera);

// Two triangles per particle still seen (nearCameraFade above 0, which scales its alpha),
// facing the camera; alpha particles come back to front.
void appendParticleTriangles(std::vector<BillboardVertex>& out, const std::vector<ParticleDesc>& particles,
                             ParticleBlend blend, const CameraMatrices& camera);

// Two triangles per line segment, widened sideways to face the camera.
void appendLineTriangles(std::vector<BillboardVertex>& out, const LineDesc& line,
                         const CameraMatrices& camera);

// Camera-facing translucent geometry: particles (round, soft) and lines (flat strips),
// drawn after the solid scene with depth test on and depth writes off.
class BillboardPass {
public:
    // Builds the shader; false when it does not compile.
    bool create();
    // Draws the frame's lines, then blended particles back to front, then additive ones.
    void draw(const PassContext& context);

private:
    void drawTriangles(const std::vector<BillboardVertex>& vertices, bool round, bool additive);

    ShaderProgram program_;
    GlVertexArray vertexArray_;
    GlBuffer vertices_;
    std::vector<BillboardVertex> scratch_;
};

}  // namespace engine::render
