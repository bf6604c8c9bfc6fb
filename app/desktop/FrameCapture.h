#pragma once

#include "engine/core/World.h"
#include "engine/render/FrameDesc.h"

namespace app {

// Describes the scene for the renderer at the frame's render step (after every late update,
// before the end-of-frame destruction), so the host draws what that frame showed.
class FrameCapture : public engine::WorldSystem {
public:
    // Captures at every render step while on (the default); off saves the work on frames
    // nobody will see.
    void setCapturing(bool on) { capturing_ = on; }

    void render(engine::World& world) override;

    // The frame captured last; the host draws it once, so it may move it away.
    engine::render::FrameDesc& frame() { return frame_; }

private:
    bool capturing_ = true;
    engine::render::FrameDesc frame_;
};

}  // namespace app
