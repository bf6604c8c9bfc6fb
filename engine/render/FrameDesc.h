#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <variant>
#include <vector>

#include "engine/media/BuiltinMesh.h"

// One frame for the renderer, as plain data: the desktop host fills it from the scene,
// the renderer draws it and keeps nothing of it.
namespace engine::render {

struct CameraDesc {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // the camera looks along its +Z
    float verticalFovDegrees = 60.0f;
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    glm::vec4 clearColour{0.19f, 0.30f, 0.47f, 1.0f};
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height, 0..1 from the bottom left
};

struct LightDesc {
    glm::vec3 direction{0.3f, -0.8f, 0.5f};  // where the light travels, world space
    glm::vec3 colour{1.0f, 0.96f, 0.88f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.35f, 0.40f, 0.48f};
};

// Linear fog by distance from the camera, in world units.
struct FogDesc {
    bool enabled = true;
    glm::vec3 colour{0.70f, 0.80f, 0.88f};
    float start = 60.0f;
    float end = 900.0f;
};

struct SkyDesc {
    bool enabled = true;
    glm::vec3 zenithColour{0.22f, 0.45f, 0.78f};
    glm::vec3 horizonColour{0.70f, 0.80f, 0.88f};
};

struct SeaDesc {
    bool enabled = true;
    float height = 0.0f;                    // world Y of the calm surface
    glm::vec3 colour{0.05f, 0.22f, 0.33f};  // deep water; crests are lighter
    float waveAmplitude = 0.6f;             // world units of the largest wave
    float timeSeconds = 0.0f;               // moves the waves
};

struct MeshDraw {
    media::BuiltinMeshKind mesh = media::BuiltinMeshKind::Box;
    glm::mat4 model{1.0f};
    glm::vec4 colour{1.0f};
    glm::vec3 emission{0.0f};
};

// Many copies of one mesh in one draw call (bullets, shells, debris).
struct InstancedBatch {
    media::BuiltinMeshKind mesh = media::BuiltinMeshKind::Box;
    std::vector<glm::mat4> models;
    glm::vec4 colour{1.0f};
    glm::vec3 emission{0.0f};
};

enum class ParticleBlend { Alpha, Additive };

// One camera-facing round sprite.
struct ParticleDesc {
    glm::vec3 position{0.0f};
    float size = 1.0f;  // world units across
    glm::vec4 colour{1.0f};
    ParticleBlend blend = ParticleBlend::Alpha;
};

// A camera-facing strip through its points.
struct LineDesc {
    std::vector<glm::vec3> points;
    float width = 0.1f;  // world units
    glm::vec4 colour{1.0f};
};

// Hole: opaque outside the circle inscribed in the quad, clear inside. Arrow: a triangle
// pointing away from the middle of the canvas. Edges: opaque at the quad's border, fading to
// clear over a band as wide as a quarter of its shorter side. XCross: Crosshair's arms on the
// diagonals.
enum class SpriteKind { Plain, RoundedRect, Ring, Circle, Crosshair, Hole, Arrow, Edges, XCross };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where filling starts. Horizontal: Left/Right; Vertical: Bottom/Top;
// radial: the side the sweep begins at, clockwise.
enum class FillOrigin { Left, Right, Bottom, Top };

// An image of the canvas, in canvas pixels (reference 1920x1080) from the bottom left.
struct CanvasQuad {
    glm::vec4 rect{0.0f, 0.0f, 100.0f, 100.0f};  // x, y, width, height
    glm::vec4 colour{1.0f};
    SpriteKind sprite = SpriteKind::Plain;
    float fillAmount = 1.0f;  // 0..1
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    float cornerRadius = 16.0f;  // canvas pixels, rounded rectangles
    float lineWidth = 6.0f;      // canvas pixels, rings and crosshairs
};

enum class TextAlign { Left, Centre, Right };

// A single line of text placed in a rectangle of the canvas, centred vertically.
struct CanvasText {
    std::string text;  // UTF-8; characters outside Latin-1 show as '?'
    glm::vec4 rect{0.0f, 0.0f, 400.0f, 60.0f};
    float fontSize = 40.0f;  // canvas pixels per em
    glm::vec4 colour{1.0f};
    TextAlign align = TextAlign::Left;
    // A dark edge round the glyphs, drawn beneath all of them; its alpha is scaled by the text's.
    glm::vec4 outlineColour{0.0f, 0.0f, 0.0f, 0.0f};
    float outlineWidth = 0.0f;  // canvas pixels; at most a tenth of the font size is drawn
};

using CanvasItem = std::variant<CanvasQuad, CanvasText>;

// The screen-space overlay, drawn last, in list order (later items on top).
struct CanvasDesc {
    glm::vec2 referenceSize{1920.0f, 1080.0f};
    std::vector<CanvasItem> items;
};

struct FrameDesc {
    CameraDesc camera;
    LightDesc light;
    FogDesc fog;
    SkyDesc sky;
    SeaDesc sea;
    std::vector<MeshDraw> meshes;
    std::vector<InstancedBatch> batches;
    std::vector<ParticleDesc> particles;
    std::vector<LineDesc> lines;
    CanvasDesc canvas;
};

}  // namespace engine::render
