/*
 * Fills a frame description with a fixed scene and makes no drawing calls itself.
 * createShowcaseFrame() sets the camera, light and fog, then passes the frame to helpers that
 * append meshes, particles and canvas items to its lists. place() builds the model matrices, and
 * models of several parts hang from one parent matrix. Only the sea and the fire depend on the
 * time passed in, so equal times give equal frames.
 */
#include "engine/render/ShowcaseFrame.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {
namespace {

glm::quat eulerDegrees(float x, float y, float z) {
    // Z, then X, then Y, as the scene's Euler angles are applied.
    return glm::angleAxis(glm::radians(y), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(x), glm::vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(z), glm::vec3(0, 0, 1));
}

// Applied to a point from right to left: scale, rotation, translation, then the parent. The scale
// therefore acts along the mesh's own axes, before it is turned, and a parent's scale also
// stretches the offsets of its parts.
glm::mat4 place(const glm::mat4& parent, glm::vec3 position, glm::vec3 scale,
                glm::quat rotation = glm::quat(1, 0, 0, 0)) {
    return glm::scale(glm::translate(parent, position) * glm::mat4_cast(rotation), scale);
}

// Part positions are in the boat's own space, with the bow towards +z, so the boat moves or turns
// as a whole through its matrix.
void addGunboat(FrameDesc& frame, const glm::mat4& boat) {
    using media::BuiltinMeshKind;
    const glm::vec4 hull(0.32f, 0.36f, 0.40f, 1.0f);
    const glm::vec4 deck(0.55f, 0.52f, 0.46f, 1.0f);
    const glm::vec4 trim(0.75f, 0.22f, 0.18f, 1.0f);
    frame.meshes.push_back({BuiltinMeshKind::Box, place(boat, {0, 0.4f, 0}, {4.0f, 1.8f, 14.0f}), hull, {}});
    // The bow is a box turned by 45 degrees. Its diagonal, 2.8 * 1.414 = 3.96, nearly matches the
    // hull's width of 4, so one corner points forward and the sides meet the hull.
    frame.meshes.push_back({BuiltinMeshKind::Box,
                            place(boat, {0, 0.4f, 8.2f}, {2.8f, 1.8f, 2.8f}, eulerDegrees(0, 45, 0)),
                            hull,
                            {}});
    // Slightly wider and longer than the hull, by 0.08, so the stripe stands out from its sides
    // instead of sharing their surface and flickering.
    frame.meshes.push_back(
        {BuiltinMeshKind::Box, place(boat, {0, -0.35f, 0}, {4.08f, 0.3f, 14.08f}), trim, {}});
    frame.meshes.push_back(
        {BuiltinMeshKind::Box, place(boat, {0, 1.32f, 0}, {3.8f, 0.06f, 13.8f}), deck, {}});
    frame.meshes.push_back({BuiltinMeshKind::Box,
                            place(boat, {0, 2.3f, -2.5f}, {2.6f, 1.9f, 4.0f}),
                            {0.85f, 0.86f, 0.84f, 1},
                            {}});
    frame.meshes.push_back({BuiltinMeshKind::Box,
                            place(boat, {0, 3.0f, -0.55f}, {2.4f, 0.5f, 0.08f}),
                            {0.10f, 0.14f, 0.2f, 1},
                            {}});
    frame.meshes.push_back({BuiltinMeshKind::Cylinder,
                            place(boat, {0, 5.0f, -3.0f}, {0.18f, 1.8f, 0.18f}),
                            {0.3f, 0.3f, 0.3f, 1},
                            {}});
    // The gun: a turret and a barrel raised towards the sky.
    frame.meshes.push_back(
        {BuiltinMeshKind::Cylinder, place(boat, {0, 1.75f, 3.5f}, {1.6f, 0.4f, 1.6f}), hull, {}});
    // Turning 55 degrees about x tips the cylinder's upright axis towards the bow, which leaves
    // the barrel 90 - 55 = 35 degrees above the horizontal.
    frame.meshes.push_back({BuiltinMeshKind::Cylinder,
                            place(boat, {0, 2.6f, 4.6f}, {0.22f, 1.5f, 0.22f}, eulerDegrees(55, 0, 0)),
                            {0.2f, 0.22f, 0.24f, 1},
                            {}});
}

// The nose points along +z and the wings along x; the tail parts sit at negative z. The parent's
// scale applies to all of it, so at 1.4 the 11 unit wing spans 15.4.
void addPlane(FrameDesc& frame, const glm::mat4& plane) {
    using media::BuiltinMeshKind;
    const glm::vec4 body(0.45f, 0.48f, 0.42f, 1.0f);
    // The capsule stands along y, so a quarter turn about x lays it along the fuselage.
    frame.meshes.push_back({BuiltinMeshKind::Capsule,
                            place(plane, {0, 0, 0}, {1.1f, 3.2f, 1.1f}, eulerDegrees(90, 0, 0)),
                            body,
                            {}});
    frame.meshes.push_back(
        {BuiltinMeshKind::Box, place(plane, {0, 0, 0.4f}, {11.0f, 0.18f, 1.8f}), body, {}});
    frame.meshes.push_back(
        {BuiltinMeshKind::Box, place(plane, {0, 0.2f, -2.8f}, {3.6f, 0.14f, 0.9f}), body, {}});
    frame.meshes.push_back(
        {BuiltinMeshKind::Box, place(plane, {0, 0.9f, -2.8f}, {0.14f, 1.5f, 0.9f}), body, {}});
}

void addExplosion(FrameDesc& frame, glm::vec3 centre, float timeSeconds) {
    // A fixed pattern instead of random numbers, so every run draws the same picture.
    constexpr int fireCount = 28;
    for (int i = 0; i < fireCount; ++i) {
        const float a = static_cast<float>(i) * 2.399963f;  // golden angle
        // Heights fall in equal steps from about 0.96 to -0.96, which together with the golden
        // angle spreads the directions evenly over a sphere. r is the radius of the sphere at that
        // height, so dir has length 1; for i = 0, h is 0.964 and r about 0.265.
        const float h = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / fireCount;
        const float r = std::sqrt(1.0f - h * h);
        const glm::vec3 dir(std::cos(a) * r, h, std::sin(a) * r);
        // The fraction of i * 0.618 scatters the distances between 2.5 and 4, and the whole ball
        // then grows by one unit per second. At time 0, i = 1 gives 2.5 + 1.5 * 0.618 = 3.43.
        const float spread = 2.5f + 1.5f * std::fmod(static_cast<float>(i) * 0.618f, 1.0f) + timeSeconds;
        // Drives both size and green: i = 3 gives the fraction of 1.11, so 0.11, a size of 3.22
        // and a green of 0.383.
        const float heat = std::fmod(static_cast<float>(i) * 0.37f, 1.0f);
        frame.particles.push_back({centre + dir * spread,
                                   3.0f + 2.0f * heat,
                                   {1.0f, 0.35f + 0.3f * heat, 0.08f, 0.45f},
                                   ParticleBlend::Additive});
    }
    // The smoke takes no account of the time: a ring of radius 3 whose puffs sit 2 to 3.5 above
    // the centre, with sizes 5, 6 and 7 in turn.
    for (int i = 0; i < 14; ++i) {
        const float a = static_cast<float>(i) * 2.1f;
        const glm::vec3 offset(std::cos(a) * 3.0f, 2.0f + 0.5f * static_cast<float>(i % 4),
                               std::sin(a) * 3.0f);
        frame.particles.push_back({centre + offset,
                                   5.0f + static_cast<float>(i % 3),
                                   {0.25f, 0.24f, 0.23f, 0.55f},
                                   ParticleBlend::Alpha});
    }
}

void addCanvas(FrameDesc& frame) {
    const ShowcaseLayout layout = showcaseLayout();
    CanvasQuad frameQuad;
    // Rectangles are x, y, width, height, so moving the corner by -8 and adding 16 to the size
    // leaves an 8 pixel margin all round: 660, 90, 600, 36 becomes 652, 82, 616, 52.
    frameQuad.rect = layout.barRect + glm::vec4(-8.0f, -8.0f, 16.0f, 16.0f);
    frameQuad.colour = {0.05f, 0.08f, 0.12f, 0.7f};
    frameQuad.sprite = SpriteKind::RoundedRect;
    frameQuad.cornerRadius = 12.0f;
    frame.canvas.items.emplace_back(frameQuad);

    CanvasQuad bar;
    bar.rect = layout.barRect;
    bar.colour = layout.barColour;
    // At 0.6 the 600 pixel bar is filled for 360 pixels, up to x = 1020.
    bar.fillAmount = layout.barFill;
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillOrigin = FillOrigin::Left;
    frame.canvas.items.emplace_back(bar);

    CanvasQuad crosshair;
    // Centred on 960, 540; the bar and the title are centred on x = 960 too, so a change of one
    // should keep that line.
    crosshair.rect = {930.0f, 510.0f, 60.0f, 60.0f};
    crosshair.colour = {1.0f, 1.0f, 1.0f, 0.85f};
    crosshair.sprite = SpriteKind::Crosshair;
    crosshair.lineWidth = 4.0f;
    frame.canvas.items.emplace_back(crosshair);

    CanvasQuad reload;
    reload.rect = {1700.0f, 80.0f, 140.0f, 140.0f};
    reload.colour = {1.0f, 0.8f, 0.2f, 0.9f};
    reload.sprite = SpriteKind::Ring;
    reload.lineWidth = 14.0f;
    reload.fillMethod = FillMethod::Radial360;
    reload.fillOrigin = FillOrigin::Top;
    // Three quarters of a turn, or 270 degrees, starting at the top.
    reload.fillAmount = 0.75f;
    frame.canvas.items.emplace_back(reload);

    CanvasText title;
    title.text = "SEAGUARD";
    title.rect = layout.titleRect;
    title.fontSize = 110.0f;
    title.colour = layout.titleColour;
    title.align = TextAlign::Centre;
    frame.canvas.items.emplace_back(title);

    CanvasText score;
    score.text = "Score 1250  ·  Wave 3";
    score.rect = {40.0f, 1000.0f, 600.0f, 50.0f};
    score.fontSize = 40.0f;
    score.colour = {1.0f, 1.0f, 1.0f, 0.9f};
    frame.canvas.items.emplace_back(score);
}

}  // namespace

// The values are the struct's defaults, so addCanvas() and any check read the same numbers.
ShowcaseLayout showcaseLayout() { return {}; }

FrameDesc createShowcaseFrame(float timeSeconds) {
    FrameDesc frame;
    frame.camera.position = {0.0f, 7.0f, -26.0f};
    frame.camera.rotation = eulerDegrees(6.0f, 8.0f, 0.0f);
    frame.camera.verticalFovDegrees = 60.0f;
    frame.camera.farPlane = 1500.0f;
    frame.sea.timeSeconds = timeSeconds;
    // A low sun ahead and to the right lays a glitter path on the sea.
    frame.light.direction = {-0.55f, -0.45f, -0.7f};
    // Ends short of the far plane at 1500, which is also the sea's radius, so the water has faded
    // fully into the fog before its edge.
    frame.fog.end = 1200.0f;

    addGunboat(frame, place(glm::mat4(1.0f), {4.0f, 0.0f, 6.0f}, glm::vec3(1.0f), eulerDegrees(0, -35, 0)));
    frame.meshes.push_back({media::BuiltinMeshKind::Sphere,
                            place(glm::mat4(1.0f), {-7.0f, 0.2f, 2.0f}, glm::vec3(1.6f)),
                            {0.9f, 0.25f, 0.15f, 1.0f},
                            {}});
    frame.meshes.push_back({media::BuiltinMeshKind::Cone,
                            place(glm::mat4(1.0f), {-7.0f, 1.6f, 2.0f}, glm::vec3(1.2f)),
                            {0.95f, 0.9f, 0.85f, 1.0f},
                            {}});
    addPlane(frame,
             place(glm::mat4(1.0f), {-14.0f, 24.0f, 70.0f}, glm::vec3(1.4f), eulerDegrees(-8, 120, 20)));

    // Shells in flight from the gun, one instanced draw.
    InstancedBatch shells;
    shells.mesh = media::BuiltinMeshKind::Sphere;
    shells.colour = {1.0f, 0.85f, 0.4f, 1.0f};
    shells.emission = {1.0f, 0.7f, 0.3f};
    // Both points are fixed in world space and not taken from the boat's matrix, so moving the
    // boat means moving the muzzle as well.
    const glm::vec3 muzzle(4.5f, 4.0f, 11.0f);
    const glm::vec3 target(16.0f, 26.0f, 80.0f);
    for (int i = 1; i <= 5; ++i) {
        // Dividing by 6 keeps the shells off both ends of the path; the third, at t = 0.5, sits at
        // 10.25, 15, 45.5.
        const float t = static_cast<float>(i) / 6.0f;
        shells.models.push_back(place(glm::mat4(1.0f), muzzle + (target - muzzle) * t, glm::vec3(0.45f)));
    }
    frame.batches.push_back(shells);

    // Shares its ends with the shells' path, so they lie on the tracer, and the explosion is
    // centred on its far end.
    frame.lines.push_back({{muzzle, target}, 0.18f, {1.0f, 0.9f, 0.5f, 0.8f}});
    addExplosion(frame, target, timeSeconds);
    addCanvas(frame);
    return frame;
}

}  // namespace engine::render
