#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/media/Camera.h"
#include "engine/ui/Image.h"

namespace engine {

class IndicatorTarget;

// Arrows at the edges of the window toward every IndicatorTarget its camera does not see. The
// Images of its direct children are its arrows (give them the "arrow" sprite, which points
// away from the middle of the window); alerted targets get theirs first, the arrows not needed
// are switched off. The arrows go round the edges of the whole canvas it is on.
// Runs after every frame's updates, so arrows follow targets that moved this frame; with no
// camera set every arrow stays off.
class OffScreenIndicator : public Component {
public:
    Ref<Camera> camera;
    // Canvas units between an arrow's middle and the edge of the rectangle.
    float edgeMargin = 60.0f;
    // Canvas units below the top edge that arrows keep clear of, for the bars drawn there.
    float topInset = 0.0f;
    Color arrowColor{1.0f, 0.78f, 0.2f, 0.9f};
    Color alertColor{1.0f, 0.18f, 0.12f, 1.0f};
    // Canvas units across an arrow and an alerted target's arrow.
    float arrowSize = 56.0f;
    float alertSize = 84.0f;

    void reflect(Reflector& r) override;
    // Takes the child Images as its arrows.
    void onCreate() override;
    // Places this frame's arrows.
    void onLateUpdate() override;
    // Hides every arrow with the indicator.
    void onDisable() override;

    // Where the arrow toward a point goes, in canvas units from the middle of an area of that
    // size, given the point's viewport position (z its distance ahead of the camera); nothing
    // when the point is in view.
    static std::optional<glm::vec2> edgePoint(glm::vec3 viewport, glm::vec2 areaSize, float margin);

private:
    // Gives the next free arrow to the target; false when none is left.
    bool point(const IndicatorTarget& target, bool alerted, glm::vec2 areaSize, glm::vec2 screenPixels);
    void hideFrom(size_t first);

    std::vector<Ref<Image>> arrows_;
    std::vector<IndicatorTarget*> targets_;
    size_t used_ = 0;
};

}  // namespace engine
