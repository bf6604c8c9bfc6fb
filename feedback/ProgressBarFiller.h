#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

// Moves a progress marker in three timed stages between authored world positions.
class ProgressBarFiller : public engine::Component {
public:
    inline static ProgressBarFiller* instance = nullptr;

    // The marker that moves.
    engine::Ref<engine::SceneObject> slider;
    // World positions of the three stages.
    glm::vec3 firstMove{0.0f};
    glm::vec3 secondMove{0.0f};
    glm::vec3 thirdMove{0.0f};

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<ProgressBarFiller> m);
    // Publishes instance.
    void onCreate() override;
    void onDestroy() override;

    // After 1 s, moves the marker to firstMove over 3 s.
    void moveSliderToFirst();
    // Puts the marker at firstMove, shows it, and after 1 s moves it to secondMove over 3 s.
    void moveSliderToSecond();
    // Puts the marker at secondMove and after 1 s moves it to thirdMove over 3 s.
    void moveSliderToThird();

private:
    bool hasSlider() const;
    void moveSlider(const glm::vec3& to);
};
