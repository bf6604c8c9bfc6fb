#include "app/desktop/FrameCapture.h"

#include "engine/media/Screen.h"
#include "engine/render/SceneFrame.h"

namespace app {

void FrameCapture::render(engine::World& world) {
    if (!capturing_) return;
    // The size the game laid out and aimed its cameras for this frame.
    frame_ = engine::render::buildSceneFrame(world, engine::media::screenSize());
}

}  // namespace app
