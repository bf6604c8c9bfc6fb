#pragma once

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "toolkit/ObjectPool.h"
#include "toolkit/SafeInstancedManagerComponent.h"

// How the progress handed to an animation's onFrame is eased.
enum class TimeStep { LINEAR = 0, SMOOTH = 1 };

// One running animation. Records are pooled: a kept record means something only while isActive.
// States: waiting (delay > 0), running, then done (completed, or stopped without completing).
class Animation {
public:
    // Ends the run at the next frame step that reaches it; onComplete is not called.
    void Stop() {
        isActive = false;
        isStopped = true;
    }

    std::string tag;
    float time = 0.0f;   // seconds of the run after the delay
    float delay = 0.0f;  // seconds still to wait; counts down on scaled time
    TimeStep timeStep = TimeStep::LINEAR;
    std::function<void(float)> onFrame;
    std::function<void()> onComplete;
    bool isActive = false;
    bool isStopped = false;
    float dt = 0.0f;  // raw progress, 0 to 1
};

// The toolkit's animation engine: one component, made on first use, steps every animation once a
// frame on the game's scaled time, so they pause while the time scale is 0. Animations started
// during a frame step join at the next one (their onFrame(0) has already run); finished and
// stopped ones go back to the pool at the end of the step.
//
//     SimpleAnimation::AnimateLinear(1.0f, [&](float v) { label.color.a = v; });
class SimpleAnimation : public SafeInstancedManagerComponent<SimpleAnimation> {
public:
    static constexpr int MAX_ANIMATIONS = 200;

    using FrameCallback = std::function<void(float)>;
    using Callback = std::function<void()>;

    SimpleAnimation();
    ~SimpleAnimation() override;

    // Starts an animation of `time` seconds after `delay` seconds; onFrame(0) runs at once.
    static Animation* Animate(float time, float delay, TimeStep timeStep, FrameCallback onFrame = {},
                              Callback onComplete = {}, std::string tag = {});
    static Animation* AnimateLinear(float time, float delay, FrameCallback onFrame = {},
                                    Callback onComplete = {}, std::string tag = {});
    static Animation* AnimateLinear(float time, FrameCallback onFrame = {}, Callback onComplete = {},
                                    std::string tag = {});
    // Stops every running animation with this non-empty tag; ones started since the last frame
    // step are not touched.
    static void CancelAnimations(const std::string& tag);

    // Moves, turns and scales a transform. Start values are read now; target objects are read
    // every frame. A frame whose transform (or target object) has gone is skipped; the run still
    // completes on time. The arc rises `height` above the straight line at the middle of the run.
    static Animation* AnimatePosition(float time, engine::Transform& t, glm::vec3 to,
                                      Callback onComplete = {}, TimeStep timeStep = TimeStep::LINEAR,
                                      std::string tag = {});
    static Animation* AnimateLocalPosition(float time, engine::Transform& t, glm::vec3 to,
                                           Callback onComplete = {}, TimeStep timeStep = TimeStep::LINEAR,
                                           std::string tag = {});
    static Animation* AnimatePosition(float time, engine::Transform& t, engine::Transform& to,
                                      Callback onComplete = {}, TimeStep timeStep = TimeStep::LINEAR,
                                      std::string tag = {});
    static Animation* AnimateRotation(float time, engine::Transform& t, glm::quat to,
                                      Callback onComplete = {}, TimeStep timeStep = TimeStep::LINEAR,
                                      std::string tag = {});
    static Animation* AnimateRotation(float time, engine::Transform& t, engine::Transform& to,
                                      Callback onComplete = {}, TimeStep timeStep = TimeStep::LINEAR,
                                      std::string tag = {});
    static Animation* AnimatePositionRotation(float time, engine::Transform& t, glm::vec3 toPos,
                                              glm::quat toRot, Callback onComplete = {},
                                              TimeStep timeStep = TimeStep::LINEAR, std::string tag = {});
    static Animation* AnimatePositionRotation(float time, engine::Transform& t, engine::Transform& toPos,
                                              glm::quat toRot, Callback onComplete = {},
                                              TimeStep timeStep = TimeStep::LINEAR, std::string tag = {});
    static Animation* AnimateLocalPositionHeightCurve(float time, engine::Transform& t, glm::vec3 to,
                                                      float height = 1.5f, Callback onComplete = {},
                                                      TimeStep timeStep = TimeStep::LINEAR,
                                                      std::string tag = {});
    static Animation* AnimatePositionHeightCurve(float time, engine::Transform& t, glm::vec3 to,
                                                 float height = 1.5f, Callback onComplete = {},
                                                 TimeStep timeStep = TimeStep::LINEAR, std::string tag = {});
    static Animation* AnimatePositionHeightCurve(float time, engine::Transform& t, engine::Transform& to,
                                                 float height = 1.5f, Callback onComplete = {},
                                                 TimeStep timeStep = TimeStep::LINEAR, std::string tag = {});
    static Animation* AnimatePositionRotationHeightCurve(float time, engine::Transform& t,
                                                         engine::Transform& toPos, glm::quat toRot,
                                                         float height = 1.5f, Callback onComplete = {},
                                                         TimeStep timeStep = TimeStep::LINEAR,
                                                         std::string tag = {});
    static Animation* AnimatePositionRotationHeightCurve(float time, engine::Transform& t, glm::vec3 toPos,
                                                         glm::quat toRot, float height = 1.5f,
                                                         Callback onComplete = {},
                                                         TimeStep timeStep = TimeStep::LINEAR,
                                                         std::string tag = {});
    static Animation* AnimateLocalPositionRotationHeightCurve(float time, engine::Transform& t,
                                                              glm::vec3 toPos, glm::quat toRot,
                                                              float height = 1.5f, Callback onComplete = {},
                                                              TimeStep timeStep = TimeStep::LINEAR,
                                                              std::string tag = {});
    // The scale grows from 0 whatever it was.
    static Animation* AnimateLocalScaleTo1(float time, engine::Transform& t, Callback onComplete = {},
                                           TimeStep timeStep = TimeStep::LINEAR, std::string tag = {});
    static Animation* AnimateLocalScaleTo0(float time, engine::Transform& t, Callback onComplete = {},
                                           TimeStep timeStep = TimeStep::LINEAR, std::string tag = {});

    // Running animations; ones started since the last frame step are not counted.
    int numAnimations() const { return static_cast<int>(animations.size()); }

    void onUpdate() override;

    // Steps every animation by `seconds` of scaled time (the frame step, also for benchmarks).
    void Step(float seconds);

    ObjectPool<Animation*> animationPool;
    std::vector<Animation*> animations;
    std::vector<Animation*> toAdd;
    std::vector<Animation*> toRemove;

private:
    std::vector<std::unique_ptr<Animation>> records_;
};
