#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"

namespace engine::render {

// A hidden window's context with a renderer and a 640x360 target, shared by the tests of a suite.
// Skips when this machine can make no OpenGL context at all.
class OffscreenFixture : public ::testing::Test {
protected:
    static constexpr glm::ivec2 frameSize{640, 360};

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // Draws the frame into the target and reads it back.
    Image renderFrame(const FrameDesc& frame, const RenderQuality& quality = {});

    static std::unique_ptr<Window> window;
    static std::unique_ptr<Renderer> renderer;
    static std::unique_ptr<RenderTarget> target;
    static std::string whyNoContext;
};

}  // namespace engine::render
