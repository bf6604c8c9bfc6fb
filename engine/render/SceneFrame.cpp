/*
 * Turns the current world into a FrameDesc, the description the renderer draws from, and makes no
 * OpenGL call of its own. buildSceneFrame starts from a default FrameDesc and passes it through
 * one describe function after another, so where the world has no camera, light or Environment the
 * defaults stay. The camera must be described before the glow of light flashes is added, because
 * that glow is measured from the camera's position. Small converters map the engine's sprites,
 * fills and text to the renderer's own types. SceneFrameNotes is held by the world and outlasts a
 * frame, which keeps warnings from repeating.
 */
#include "engine/render/SceneFrame.h"

#include <algorithm>
#include <cassert>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/media/Camera.h"
#include "engine/media/Graphics.h"
#include "engine/media/Light.h"
#include "engine/media/LightFlash.h"
#include "engine/media/LineRenderer.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/ParticleSystem.h"
#include "engine/render/Environment.h"
#include "engine/ui/DrawList.h"

namespace engine::render {
namespace {

// Canvas units an authored rounded corner and a ring's or crosshair's stroke take.
constexpr float kCornerRadiusUnits = 16.0f;
constexpr float kLineWidthUnits = 6.0f;
// Height of one line of text per em, for placing top- and bottom-aligned text.
constexpr float kLineHeightPerEm = 1.25f;

// What has already been said about this world's frames, so each problem is logged once.
struct SceneFrameNotes : WorldSystem {
    // These flags are set and not cleared here: a camera that appears and goes away again does not
    // bring the message back.
    bool saidNoCamera = false;
    bool saidNoMainCamera = false;
    bool saidNoLight = false;
    // Names of the picture-file sprites already warned about, so each distinct name gets one
    // warning.
    std::set<std::string> saidSprites;
};

// Drops the alpha, for the parts of a frame that take a plain colour; those that need alpha use
// vec() instead.
glm::vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

// The camera the frame is seen through: the main camera, else the first camera, else none.
Camera* viewingCamera(SceneFrameNotes& notes) {
    // The main camera wins without a message; the fallbacks below are reached only when there is
    // none.
    if (Camera* main = Camera::main()) return main;
    const std::vector<Camera*> cameras = Camera::allCameras();
    if (cameras.empty()) {
        if (!notes.saidNoCamera)
            log::warning(
                "No enabled camera in the scene; drawing the sea from the default viewpoint. "
                "Add a Camera on an object tagged \"MainCamera\"");
        notes.saidNoCamera = true;
        return nullptr;
    }
    // Drawing goes on through the first camera of the list, so a missing tag costs a warning and
    // not the picture.
    if (!notes.saidNoMainCamera)
        log::warning("No enabled camera tagged \"MainCamera\"; drawing through the camera on " +
                     cameras.front()->object().path() + ". Tag the camera the player sees through");
    notes.saidNoMainCamera = true;
    return cameras.front();
}

// Without a camera this returns before touching frame.camera, which keeps its default viewpoint.
void describeCamera(FrameDesc& frame, SceneFrameNotes& notes) {
    const Camera* camera = viewingCamera(notes);
    if (camera == nullptr) return;
    CameraDesc& desc = frame.camera;
    desc.position = camera->transform().position();
    // The shake is the right-hand factor, so it turns the view about the camera's own axes before
    // the object's rotation is applied. The transform itself is not changed, so shakes do not add
    // up from frame to frame.
    desc.rotation = camera->transform().rotation() * camera->renderShake();
    desc.verticalFovDegrees = camera->fieldOfView;
    desc.nearPlane = camera->nearClip;
    desc.farPlane = camera->farClip;
    desc.clearColour = camera->clearColor.vec();
    desc.viewport = camera->rect;
}

void describeLight(FrameDesc& frame, SceneFrameNotes& notes) {
    const Light* light = Light::primary();
    // Having no light is not an error: frame.light keeps its default sun, and the flashes' glow is
    // still added to its ambient afterwards.
    if (light == nullptr) {
        if (!notes.saidNoLight) log::info("No Light in the scene; lighting it with the default sun");
        notes.saidNoLight = true;
        return;
    }
    frame.light.direction = light->direction();
    frame.light.colour = rgb(light->color);
    frame.light.intensity = light->intensity;
    frame.light.ambient = rgb(light->ambientColor);
}

void describeEnvironment(FrameDesc& frame, const World& world) {
    // Set before the Environment is looked up, so the default sea also gets a running time and its
    // waves move.
    frame.sea.timeSeconds = static_cast<float>(world.clock().unscaledTime);
    const Environment* environment = Environment::current();
    if (environment == nullptr) return;
    frame.sky = {environment->skyEnabled, rgb(environment->skyZenithColor),
                 rgb(environment->skyHorizonColor)};
    frame.sea.enabled = environment->seaEnabled;
    frame.sea.height = environment->seaHeight;
    frame.sea.colour = rgb(environment->seaColor);
    frame.sea.waveAmplitude = environment->waveAmplitude;
    frame.fog = {environment->fogEnabled, rgb(environment->fogColor), environment->fogStart,
                 environment->fogEnd};
}

void describeMeshes(FrameDesc& frame, World& world) {
    for (const MeshRenderer* renderer : world.findAll<MeshRenderer>()) {
        if (!renderer->enabled()) continue;
        const MeshFilter* filter = renderer->filter();
        // A renderer without a filter has no mesh kind to draw, so it is left out of the frame.
        if (filter == nullptr) continue;  // filter() has said so
        frame.meshes.push_back({filter->meshKind(), renderer->transform().localToWorld(),
                                renderer->color.vec(), rgb(renderer->emission)});
    }
    for (const engine::InstancedBatch& batch : Graphics::instancedBatches(world)) {
        // A batch without matrices has no instances to draw.
        if (batch.matrices.empty()) continue;
        frame.batches.push_back({batch.mesh, batch.matrices, batch.color.vec(), rgb(batch.emission)});
    }
}

void describeParticles(FrameDesc& frame, World& world) {
    // The systems append to one shared list first, so the total is known and frame.particles can
    // be reserved once. The sprites keep the order in which their systems were found.
    std::vector<ParticleSprite> sprites;
    for (const ParticleSystem* system : world.findAll<ParticleSystem>())
        if (system->enabled()) system->appendSprites(sprites);
    frame.particles.reserve(sprites.size());
    for (const ParticleSprite& s : sprites)
        frame.particles.push_back(
            {s.position, s.size, s.color.vec(), s.additive ? ParticleBlend::Additive : ParticleBlend::Alpha});
}

// A line whose width and colour do not change is one strip; otherwise each segment is a strip
// of its own, with the width and colour of its middle.
void describeLines(FrameDesc& frame, World& world) {
    for (const LineRenderer* line : world.findAll<LineRenderer>()) {
        if (!line->enabled()) continue;
        std::vector<glm::vec3> points = line->worldPoints();
        // One point has no segment to draw. This check also keeps points.size() - 1 below from
        // wrapping around on an empty list.
        if (points.size() < 2) continue;
        // Exact comparison is enough here: ends that differ even slightly take the per-segment
        // path, which handles them too.
        const bool uniform = line->startWidth == line->endWidth && line->startColor == line->endColor;
        if (uniform) {
            // The points are moved out, so nothing after this may read them; the continue sees to
            // that.
            frame.lines.push_back({std::move(points), line->startWidth, line->startColor.vec()});
            continue;
        }
        const float segments = static_cast<float>(points.size() - 1);
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            // Position of the segment's middle along the line, counted in segments and not in
            // length. With 5 points there are 4 segments, whose middles are 0.125, 0.375, 0.625
            // and 0.875.
            const float middle = (static_cast<float>(i) + 0.5f) / segments;
            frame.lines.push_back(
                {{points[i], points[i + 1]}, line->widthAt(middle), line->colorAt(middle).vec()});
        }
    }
}

// Packs a rectangle as x, y, width, height, so in the vec4s below z is the width and w the height.
glm::vec4 rectOf(const Rect& r) { return {r.min.x, r.min.y, r.size.x, r.size.y}; }

// Two enums share the name SpriteKind: engine:: is the authored one, the bare name is the
// renderer's. The switch has no default, so a compiler that warns about unhandled enum values can
// point out a new kind.
SpriteKind spriteOf(const ui::ImageDraw& image, SceneFrameNotes& notes) {
    switch (image.sprite) {
        case engine::SpriteKind::Plain: return SpriteKind::Plain;
        case engine::SpriteKind::Rounded: return SpriteKind::RoundedRect;
        case engine::SpriteKind::Ring: return SpriteKind::Ring;
        case engine::SpriteKind::Circle: return SpriteKind::Circle;
        case engine::SpriteKind::Crosshair: return SpriteKind::Crosshair;
        case engine::SpriteKind::Hole: return SpriteKind::Hole;
        case engine::SpriteKind::Arrow: return SpriteKind::Arrow;
        case engine::SpriteKind::Edges: return SpriteKind::Edges;
        case engine::SpriteKind::XCross: return SpriteKind::XCross;
        // A picture file leaves the switch for the warning and the plain rectangle below.
        case engine::SpriteKind::File: break;
    }
    // insert() reports true only when the name was not in the set yet, so later frames with the
    // same sprite stay quiet.
    if (notes.saidSprites.insert(image.spriteName).second)
        log::warning("Sprite \"" + image.spriteName +
                     "\" is a picture file, which the renderer cannot draw yet; showing a plain "
                     "rectangle. Use \"\", \"rounded\", \"ring\", \"circle\", \"crosshair\", \"hole\", "
                     "\"arrow\", \"edges\" or \"xcross\"");
    return SpriteKind::Plain;
}

FillMethod fillMethodOf(engine::FillMethod method) {
    switch (method) {
        case engine::FillMethod::Horizontal: return FillMethod::Horizontal;
        case engine::FillMethod::Vertical: return FillMethod::Vertical;
        case engine::FillMethod::Radial360: return FillMethod::Radial360;
    }
    // Reached only by a value outside the enum; the return gives it a defined result.
    return FillMethod::Horizontal;
}

FillOrigin fillOriginOf(engine::FillOrigin origin) {
    switch (origin) {
        case engine::FillOrigin::Left: return FillOrigin::Left;
        case engine::FillOrigin::Right: return FillOrigin::Right;
        case engine::FillOrigin::Bottom: return FillOrigin::Bottom;
        case engine::FillOrigin::Top: return FillOrigin::Top;
    }
    return FillOrigin::Left;
}

CanvasQuad quadOf(const ui::ImageDraw& image, SceneFrameNotes& notes) {
    CanvasQuad quad;
    quad.rect = rectOf(image.rect);
    quad.colour = image.color.vec();
    quad.sprite = spriteOf(image, notes);
    quad.fillAmount = image.fillAmount;
    quad.fillMethod = fillMethodOf(image.fillMethod);
    quad.fillOrigin = fillOriginOf(image.fillOrigin);
    // Sizes in canvas units become pixels here: at a canvasScale of 1.5 the corner radius is 24
    // pixels and the stroke 9.
    quad.cornerRadius = kCornerRadiusUnits * image.canvasScale;
    quad.lineWidth = kLineWidthUnits * image.canvasScale;
    return quad;
}

TextAlign alignOf(HorizontalAlign align) {
    switch (align) {
        case HorizontalAlign::Left: return TextAlign::Left;
        case HorizontalAlign::Center: return TextAlign::Centre;
        case HorizontalAlign::Right: return TextAlign::Right;
    }
    return TextAlign::Left;
}

// The renderer centres a line vertically in its rectangle; top and bottom alignment shrink the
// rectangle to one line at that edge.
glm::vec4 textRectOf(const ui::TextDraw& text) {
    glm::vec4 rect = rectOf(text.rect);
    // Limited to the rectangle's height, so the one-line rectangle never reaches outside the
    // original.
    const float line = std::min(rect.w, text.fontSize * kLineHeightPerEm);
    // y counts upwards, so the top line starts at the upper edge minus one line. For a font size
    // of 20 a line is 25 high; in a rectangle at y 10 with height 100, Top gives y 85 and Bottom
    // gives y 10, both with height 25.
    if (text.verticalAlignment == VerticalAlign::Top) rect = {rect.x, rect.y + rect.w - line, rect.z, line};
    if (text.verticalAlignment == VerticalAlign::Bottom) rect = {rect.x, rect.y, rect.z, line};
    return rect;
}

CanvasText textOf(const ui::TextDraw& text) {
    CanvasText out;
    out.text = text.text;
    out.rect = textRectOf(text);
    out.fontSize = text.fontSize;
    out.colour = text.color.vec();
    out.align = alignOf(text.alignment);
    out.outlineColour = text.outlineColor.vec();
    out.outlineWidth = text.outlineWidth;
    return out;
}

void describeCanvas(FrameDesc& frame, World& world, glm::vec2 framebufferPixels, SceneFrameNotes& notes) {
    // The draw list is in window pixels already, so one canvas pixel is one framebuffer pixel.
    frame.canvas.referenceSize = framebufferPixels;
    // Items are added in the order of the draw list, images and text mixed, so their layering is
    // carried over to the canvas.
    for (const ui::DrawItem& item : ui::collectDrawList(world)) {
        if (const auto* image = std::get_if<ui::ImageDraw>(&item))
            frame.canvas.items.emplace_back(quadOf(*image, notes));
        else if (const auto* text = std::get_if<ui::TextDraw>(&item))
            frame.canvas.items.emplace_back(textOf(*text));
    }
}

}  // namespace

FrameDesc buildSceneFrame(World& world, glm::vec2 framebufferPixels) {
    // Camera::main() and Light::primary() take no world, so another world than the current one
    // would mix two scenes in one frame.
    assert(&World::current() == &world && "buildSceneFrame reads the current world");
    // Taken by reference: a copy would lose the flags at the end of the frame and the messages
    // would come every frame.
    SceneFrameNotes& notes = world.system<SceneFrameNotes>();
    FrameDesc frame;
    describeCamera(frame, notes);
    describeLight(frame, notes);
    // Blasts light the scene for a moment, from every side.
    frame.light.ambient += LightFlash::totalGlow(world, frame.camera.position);
    describeEnvironment(frame, world);
    describeMeshes(frame, world);
    describeParticles(frame, world);
    describeLines(frame, world);
    describeCanvas(frame, world, framebufferPixels, notes);
    return frame;
}

}  // namespace engine::render
