#pragma once

namespace engine::render {

// How much of the picture the renderer works for: the scene drawn at a share of the target's
// width and height and scaled up to fill it (the interface always at full size), and how
// dense the sea's grid is. The defaults are the full picture.
struct RenderQuality {
    float sceneScale = 1.0f;  // 0.25 .. 1
    int seaDetail = 2;        // 0 coarse .. 2 fine
};

}  // namespace engine::render
