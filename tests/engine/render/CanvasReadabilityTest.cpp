/*
 * Draws small canvases through the offscreen renderer and judges them by the colours of the pixels
 * read back. Each test starts from a frame with sky, sea and fog off, puts one item on the canvas
 * and picks a background that makes success and failure differ clearly: red behind a black hole
 * sprite, white behind a white label. Since canvas and framebuffer pixels coincide, positions
 * worked out for the canvas index the image directly.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "OffscreenFixture.h"

namespace engine::render {
namespace {

glm::vec3 colourAt(const Image& image, int x, int y) { return glm::vec3(image.pixel(x, y)) / 255.0f; }

// The weights add up to 1, so black gives 0 and white gives 1. They are applied to the stored
// pixel values without undoing any gamma.
float brightness(glm::vec3 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Only the canvas over a plain background, one canvas pixel to one framebuffer pixel.
FrameDesc canvasOver(glm::vec4 background, glm::ivec2 frameSize) {
    FrameDesc frame;
    frame.sky.enabled = false;
    frame.sea.enabled = false;
    frame.fog.enabled = false;
    frame.camera.clearColour = background;
    frame.canvas.referenceSize = glm::vec2(frameSize);
    return frame;
}

using CanvasReadability = OffscreenFixture;

TEST_F(CanvasReadability, AHoleIsOpaqueRoundItsCircleAndClearInside) {
    FrameDesc frame = canvasOver({1, 0, 0, 1}, frameSize);
    CanvasQuad lens;
    const float side = 300.0f;
    const glm::vec2 centre = glm::vec2(frameSize) * 0.5f;
    lens.rect = {centre.x - side * 0.5f, centre.y - side * 0.5f, side, side};
    lens.colour = {0, 0, 0, 1};
    lens.sprite = SpriteKind::Hole;
    frame.canvas.items.emplace_back(lens);
    const Image image = renderFrame(frame);

    const float radius = side * 0.5f;
    struct Probe {
        const char* where;
        glm::vec2 offset;  // from the centre, canvas pixels
        bool opaque;
    };
    // The radius is 150 here. The diagonal inside probe lies at (90, 90), about 127 from the
    // centre, and the one between rim and corner at (120, -120), about 170 away yet still within
    // the square.
    const Probe probes[] = {
        {"centre", {0, 0}, false},
        {"inside, near the rim", {radius * 0.9f, 0}, false},
        {"inside, diagonally", {radius * 0.6f, radius * 0.6f}, false},
        {"bottom left corner", {-radius + 3, -radius + 3}, true},
        {"top right corner", {radius - 3, radius - 3}, true},
        {"between the rim and a corner", {radius * 0.8f, -radius * 0.8f}, true},
    };
    for (const Probe& probe : probes) {
        const glm::vec2 p = centre + probe.offset;
        const glm::vec3 c = colourAt(image, static_cast<int>(p.x), static_cast<int>(p.y));
        if (probe.opaque)
            EXPECT_LT(glm::length(c), 0.05f) << probe.where;
        else
            EXPECT_GT(c.r, 0.95f) << probe.where;
    }
}

TEST_F(CanvasReadability, AnOutlinedWhiteLabelShowsDarkEdgesOverWhite) {
    auto darkPixelsOf = [&](float outlineWidth) {
        FrameDesc frame = canvasOver({1, 1, 1, 1}, frameSize);
        CanvasText label;
        label.text = "Mission 1";
        label.rect = {40, 140, 560, 80};
        label.fontSize = 60.0f;
        label.colour = {1, 1, 1, 1};
        label.outlineColour = {0, 0, 0, 0.8f};
        label.outlineWidth = outlineWidth;
        frame.canvas.items.emplace_back(label);
        const Image image = renderFrame(frame);
        int dark = 0;
        // The scan reaches 10 pixels beyond the label's rectangle on each side, so an outline that
        // spills over it is counted too. Black at 0.8 opacity over white leaves about 0.2, well
        // under the 0.5 limit.
        for (int y = 130; y < 230; ++y) {
            for (int x = 30; x < 610; ++x) dark += brightness(colourAt(image, x, y)) < 0.5f;
        }
        return dark;
    };
    EXPECT_EQ(darkPixelsOf(0.0f), 0) << "white on white without an outline cannot be read";
    EXPECT_GT(darkPixelsOf(3.0f), 1500) << "the outline traces every glyph";
}

}  // namespace
}  // namespace engine::render
