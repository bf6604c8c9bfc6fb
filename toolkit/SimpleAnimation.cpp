/*
 * Runs timed animations: each is a pooled record whose progress goes from 0 to 1 and is handed,
 * eased, to a callback. Animate() fills a record and queues it in toAdd; Step(), driven by
 * onUpdate(), takes queued records into animations, advances them, calls their callbacks and
 * returns ended ones to the pool. The transform operations are thin layers over Animate(): they go
 * through flyWorld(), flyLocal() or onTransform(), and compute each frame from start values
 * captured beforehand. Records, lists and pool belong to the single component that instance()
 * finds or makes.
 */
#include "toolkit/SimpleAnimation.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <numbers>
#include <optional>

#include "engine/core/Clock.h"
#include "engine/core/Ref.h"

namespace {

using engine::Ref;
using engine::Transform;

glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float v) {
    return a + (b - a) * std::clamp(v, 0.0f, 1.0f);
}
glm::quat slerp(const glm::quat& a, const glm::quat& b, float v) {
    return glm::slerp(a, b, std::clamp(v, 0.0f, 1.0f));
}
// Half a sine wave on the y axis: with height 1.5 it gives 0 at v = 0, about 1.06 at 0.25, 1.5 at
// 0.5 and back to about 0 at 1.
glm::vec3 arc(float v, float height) {
    return glm::vec3(0.0f, 1.0f, 0.0f) * std::sin(v * std::numbers::pi_v<float>) * height;
}
// SMOOTH starts and ends slowly: 0.25 becomes 0.0625 * 2.5 = 0.15625, while 0, 0.5 and 1 stay as
// they are.
float eased(TimeStep step, float x) { return step == TimeStep::SMOOTH ? x * x * (3.0f - 2.0f * x) : x; }

}  // namespace

// The pool holds raw pointers and records_ owns the records. records_ is declared after
// animationPool, so it does not exist yet while the pool is built and the factory must not run
// there: the pool gets no advance count and is filled in the body. Past MAX_ANIMATIONS the factory
// adds more records; as each sits behind a unique_ptr, growing the vector leaves pointers already
// handed out valid.
SimpleAnimation::SimpleAnimation()
    : animationPool([this] {
          records_.push_back(std::make_unique<Animation>());
          return records_.back().get();
      }) {
    records_.reserve(MAX_ANIMATIONS);
    for (int i = 0; i < MAX_ANIMATIONS; ++i) {
        records_.push_back(std::make_unique<Animation>());
        animationPool.Release(records_.back().get());
    }
    animations.reserve(MAX_ANIMATIONS);
    toAdd.reserve(MAX_ANIMATIONS);
    toRemove.reserve(MAX_ANIMATIONS);
}

SimpleAnimation::~SimpleAnimation() = default;

// Every field of the record is set again because it may carry values from an earlier run. Use the
// returned pointer only until the run ends, since the record then goes back to the pool and may
// serve another animation.
Animation* SimpleAnimation::Animate(float time, float delay, TimeStep timeStep, FrameCallback onFrame,
                                    Callback onComplete, std::string tag) {
    SimpleAnimation& self = instance();
    Animation* a = self.animationPool.Get();
    a->timeStep = timeStep;
    a->time = time;
    a->delay = delay;
    a->onFrame = std::move(onFrame);
    a->onComplete = std::move(onComplete);
    a->tag = std::move(tag);
    a->isActive = true;
    a->isStopped = false;
    a->dt = 0.0f;
    // Called directly, even when there is a delay, so the start state shows during the wait. No
    // easing is needed, as both time steps map 0 to 0.
    if (a->onFrame) a->onFrame(0.0f);
    self.toAdd.push_back(a);
    return a;
}

Animation* SimpleAnimation::AnimateLinear(float time, float delay, FrameCallback onFrame, Callback onComplete,
                                          std::string tag) {
    return Animate(time, delay, TimeStep::LINEAR, std::move(onFrame), std::move(onComplete), std::move(tag));
}

Animation* SimpleAnimation::AnimateLinear(float time, FrameCallback onFrame, Callback onComplete,
                                          std::string tag) {
    return Animate(time, 0.0f, TimeStep::LINEAR, std::move(onFrame), std::move(onComplete), std::move(tag));
}

// Only marks the matches; Step() removes them once it reaches them, which for a delayed one is
// after its delay has run out. An empty tag matches nothing, so untagged animations cannot be
// cancelled this way.
void SimpleAnimation::CancelAnimations(const std::string& tag) {
    if (tag.empty()) return;
    for (Animation* a : instance().animations) {
        if (!a->tag.empty() && a->tag == tag) a->isStopped = true;
    }
}

void SimpleAnimation::onUpdate() { Step(engine::time::deltaTime()); }

// One pass in three phases: take in the queue, walk the list, then retire what ended. Removal
// waits for the last phase because erasing during the walk would shift the indexes.
void SimpleAnimation::Step(float seconds) {
    toRemove.clear();
    if (!toAdd.empty()) {
        animations.insert(animations.end(), toAdd.begin(), toAdd.end());
        toAdd.clear();
    }
    // Callbacks may start animations (they go to toAdd), so walk by index over a stable list.
    const size_t count = animations.size();
    for (size_t i = 0; i < count; ++i) {
        Animation* a = animations[i];
        // The step that uses up the delay does not advance the run, and its surplus is dropped: a
        // delay of 0.05 with steps of 0.02 waits three steps and starts moving on the fourth.
        if (a->delay > 0.0f) {
            a->delay -= seconds;
            continue;
        }
        if (a->isStopped) {
            toRemove.push_back(a);
            continue;
        }
        // A zero duration completes at once; a zero frame time keeps it waiting.
        const float advance = a->time > 0.0f ? seconds / a->time : (seconds > 0.0f ? 1.0f : 0.0f);
        // The clamp makes the last value exactly 1, which the equality test below relies on: a 1
        // second run stepped by 0.4 goes 0.4, 0.8, 1.0.
        a->dt = std::clamp(a->dt + advance, 0.0f, 1.0f);
        if (a->onFrame) a->onFrame(eased(a->timeStep, a->dt));
        if (a->dt == 1.0f) {
            if (a->onComplete) a->onComplete();
            toRemove.push_back(a);
        }
    }
    // The callbacks are cleared so that whatever they captured is let go now rather than held by
    // an idle record. Release comes last, once the record is out of the list, because the next Get
    // may hand it out again.
    for (Animation* a : toRemove) {
        a->isActive = false;
        auto it = std::find(animations.begin(), animations.end(), a);
        if (it != animations.end()) animations.erase(it);
        a->onFrame = nullptr;
        a->onComplete = nullptr;
        animationPool.Release(a);
    }
}

// Every convenience operation skips a frame whose transform (or target object) has gone, so a
// run never touches a destroyed object, whichever variant started it.
namespace {

// Starts a run whose frames move t while it lives.
template <class Frame>
Animation* onTransform(float time, Transform& t, Frame frame, SimpleAnimation::Callback onComplete,
                       TimeStep timeStep, std::string tag) {
    return SimpleAnimation::Animate(
        time, 0.0f, timeStep,
        [self = Ref<Transform>(&t), frame](float v) {
            if (self) frame(*self, v);
        },
        std::move(onComplete), std::move(tag));
}

// A point to fly to: fixed, or an object's position read every frame (nothing once it has gone).
struct Goal {
    glm::vec3 point{0.0f};
    Ref<Transform> object;
    // Tells a fixed point from a target that has gone; object alone is null in both cases.
    bool follows = false;
    static Goal at(glm::vec3 p) { return {p, nullptr, false}; }
    static Goal of(Transform& t) { return {glm::vec3(0.0f), Ref<Transform>(&t), true}; }
    std::optional<glm::vec3> position() const {
        if (!follows) return point;
        if (!object) return std::nullopt;
        return object->position();
    }
};

// World position (plus an arc of `height`) and, when given, world rotation toward their goals.
Animation* flyWorld(float time, Transform& t, Goal goal, std::optional<glm::quat> toRot, float height,
                    SimpleAnimation::Callback onComplete, TimeStep timeStep, std::string tag) {
    // Read before the run starts. Every frame is worked out from these rather than from the
    // current pose, so errors do not build up and other changes to the position are overwritten.
    const glm::vec3 startPos = t.position();
    const glm::quat startRot = t.rotation();
    return onTransform(
        time, t,
        [startPos, startRot, goal, toRot, height](Transform& self, float v) {
            const std::optional<glm::vec3> to = goal.position();
            if (!to) return;
            // A moving goal bends the path: from x = 0 toward x = 10, v = 0.5 gives 5, but if the
            // goal is at 20 by then it gives 10. At v = 1 the transform lands where the goal is in
            // that frame.
            const glm::vec3 position = lerp(startPos, *to, v) + arc(v, height);
            if (toRot) {
                self.setPositionAndRotation(position, slerp(startRot, *toRot, v));
            } else {
                self.setPosition(position);
            }
        },
        std::move(onComplete), timeStep, std::move(tag));
}

// The same in the parent's space.
Animation* flyLocal(float time, Transform& t, glm::vec3 to, std::optional<glm::quat> toRot, float height,
                    SimpleAnimation::Callback onComplete, TimeStep timeStep, std::string tag) {
    // The goal is a fixed point in the parent's coordinates, so the flight is carried along by a
    // moving parent and the arc rises on the parent's y axis.
    const glm::vec3 startPos = t.localPosition();
    const glm::quat startRot = t.localRotation();
    return onTransform(
        time, t,
        [startPos, startRot, to, toRot, height](Transform& self, float v) {
            self.setLocalPosition(lerp(startPos, to, v) + arc(v, height));
            if (toRot) self.setLocalRotation(slerp(startRot, *toRot, v));
        },
        std::move(onComplete), timeStep, std::move(tag));
}

}  // namespace

Animation* SimpleAnimation::AnimatePosition(float time, Transform& t, glm::vec3 to, Callback onComplete,
                                            TimeStep timeStep, std::string tag) {
    return flyWorld(time, t, Goal::at(to), std::nullopt, 0.0f, std::move(onComplete), timeStep,
                    std::move(tag));
}

Animation* SimpleAnimation::AnimateLocalPosition(float time, Transform& t, glm::vec3 to, Callback onComplete,
                                                 TimeStep timeStep, std::string tag) {
    return flyLocal(time, t, to, std::nullopt, 0.0f, std::move(onComplete), timeStep, std::move(tag));
}

Animation* SimpleAnimation::AnimatePosition(float time, Transform& t, Transform& to, Callback onComplete,
                                            TimeStep timeStep, std::string tag) {
    return flyWorld(time, t, Goal::of(to), std::nullopt, 0.0f, std::move(onComplete), timeStep,
                    std::move(tag));
}

Animation* SimpleAnimation::AnimateRotation(float time, Transform& t, glm::quat to, Callback onComplete,
                                            TimeStep timeStep, std::string tag) {
    const glm::quat start = t.rotation();
    return onTransform(
        time, t, [start, to](Transform& self, float v) { self.setRotation(slerp(start, to, v)); },
        std::move(onComplete), timeStep, std::move(tag));
}

Animation* SimpleAnimation::AnimateRotation(float time, Transform& t, Transform& to, Callback onComplete,
                                            TimeStep timeStep, std::string tag) {
    const glm::quat start = t.rotation();
    return onTransform(
        time, t,
        [start, target = Ref<Transform>(&to)](Transform& self, float v) {
            if (target) self.setRotation(slerp(start, target->rotation(), v));
        },
        std::move(onComplete), timeStep, std::move(tag));
}

Animation* SimpleAnimation::AnimatePositionRotation(float time, Transform& t, glm::vec3 toPos,
                                                    glm::quat toRot, Callback onComplete, TimeStep timeStep,
                                                    std::string tag) {
    return flyWorld(time, t, Goal::at(toPos), toRot, 0.0f, std::move(onComplete), timeStep, std::move(tag));
}

Animation* SimpleAnimation::AnimatePositionRotation(float time, Transform& t, Transform& toPos,
                                                    glm::quat toRot, Callback onComplete, TimeStep timeStep,
                                                    std::string tag) {
    // Only the position follows the target; toRot is a fixed world rotation.
    return flyWorld(time, t, Goal::of(toPos), toRot, 0.0f, std::move(onComplete), timeStep, std::move(tag));
}

Animation* SimpleAnimation::AnimateLocalPositionHeightCurve(float time, Transform& t, glm::vec3 to,
                                                            float height, Callback onComplete,
                                                            TimeStep timeStep, std::string tag) {
    return flyLocal(time, t, to, std::nullopt, height, std::move(onComplete), timeStep, std::move(tag));
}

Animation* SimpleAnimation::AnimatePositionHeightCurve(float time, Transform& t, glm::vec3 to, float height,
                                                       Callback onComplete, TimeStep timeStep,
                                                       std::string tag) {
    return flyWorld(time, t, Goal::at(to), std::nullopt, height, std::move(onComplete), timeStep,
                    std::move(tag));
}

Animation* SimpleAnimation::AnimatePositionHeightCurve(float time, Transform& t, Transform& to, float height,
                                                       Callback onComplete, TimeStep timeStep,
                                                       std::string tag) {
    return flyWorld(time, t, Goal::of(to), std::nullopt, height, std::move(onComplete), timeStep,
                    std::move(tag));
}

Animation* SimpleAnimation::AnimatePositionRotationHeightCurve(float time, Transform& t, Transform& toPos,
                                                               glm::quat toRot, float height,
                                                               Callback onComplete, TimeStep timeStep,
                                                               std::string tag) {
    return flyWorld(time, t, Goal::of(toPos), toRot, height, std::move(onComplete), timeStep, std::move(tag));
}

Animation* SimpleAnimation::AnimatePositionRotationHeightCurve(float time, Transform& t, glm::vec3 toPos,
                                                               glm::quat toRot, float height,
                                                               Callback onComplete, TimeStep timeStep,
                                                               std::string tag) {
    return flyWorld(time, t, Goal::at(toPos), toRot, height, std::move(onComplete), timeStep, std::move(tag));
}

Animation* SimpleAnimation::AnimateLocalPositionRotationHeightCurve(float time, Transform& t, glm::vec3 toPos,
                                                                    glm::quat toRot, float height,
                                                                    Callback onComplete, TimeStep timeStep,
                                                                    std::string tag) {
    return flyLocal(time, t, toPos, toRot, height, std::move(onComplete), timeStep, std::move(tag));
}

Animation* SimpleAnimation::AnimateLocalScaleTo1(float time, Transform& t, Callback onComplete,
                                                 TimeStep timeStep, std::string tag) {
    // The first frame sets the scale to 0 at once, and the end is (1, 1, 1) even for a transform
    // that was scaled unevenly.
    return onTransform(
        time, t, [](Transform& self, float v) { self.setLocalScale(glm::vec3(v)); }, std::move(onComplete),
        timeStep, std::move(tag));
}

Animation* SimpleAnimation::AnimateLocalScaleTo0(float time, Transform& t, Callback onComplete,
                                                 TimeStep timeStep, std::string tag) {
    // Multiplying the start value keeps its proportions: (2, 1, 1) becomes (1.5, 0.75, 0.75) at v
    // = 0.25.
    const glm::vec3 start = t.localScale();
    return onTransform(
        time, t, [start](Transform& self, float v) { self.setLocalScale(start * (1.0f - v)); },
        std::move(onComplete), timeStep, std::move(tag));
}
