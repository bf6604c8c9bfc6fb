#include "toolkit/SimpleAnimation.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <numbers>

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
glm::vec3 arc(float v, float height) {
    return glm::vec3(0.0f, 1.0f, 0.0f) * std::sin(v * std::numbers::pi_v<float>) * height;
}
float eased(TimeStep step, float x) { return step == TimeStep::SMOOTH ? x * x * (3.0f - 2.0f * x) : x; }

}  // namespace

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

void SimpleAnimation::CancelAnimations(const std::string& tag) {
    if (tag.empty()) return;
    for (Animation* a : instance().animations) {
        if (!a->tag.empty() && a->tag == tag) a->isStopped = true;
    }
}

void SimpleAnimation::onUpdate() { Step(engine::time::deltaTime()); }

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
        a->dt = std::clamp(a->dt + advance, 0.0f, 1.0f);
        if (a->onFrame) a->onFrame(eased(a->timeStep, a->dt));
        if (a->dt == 1.0f) {
            if (a->onComplete) a->onComplete();
            toRemove.push_back(a);
        }
    }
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

Animation* SimpleAnimation::AnimatePosition(float time, Transform& t, glm::vec3 to, Callback onComplete,
                                            TimeStep timeStep, std::string tag) {
    const glm::vec3 start = t.position();
    return Animate(
        time, 0.0f, timeStep,
        [self = Ref<Transform>(&t), start, to](float v) {
            if (self) self->setPosition(lerp(start, to, v));
        },
        std::move(onComplete), std::move(tag));
}

Animation* SimpleAnimation::AnimateLocalPosition(float time, Transform& t, glm::vec3 to, Callback onComplete,
                                                 TimeStep timeStep, std::string tag) {
    const glm::vec3 start = t.localPosition();
    return Animate(
        time, 0.0f, timeStep,
        [self = Ref<Transform>(&t), start, to](float v) {
            if (self) self->setLocalPosition(lerp(start, to, v));
        },
        std::move(onComplete), std::move(tag));
}

Animation* SimpleAnimation::AnimatePosition(float time, Transform& t, Transform& to, Callback onComplete,
                                            TimeStep timeStep, std::string tag) {
    const glm::vec3 start = t.position();
    return Animate(
        time, 0.0f, timeStep,
        [self = Ref<Transform>(&t), start, target = Ref<Transform>(&to)](float v) {
            if (self && target) self->setPosition(lerp(start, target->position(), v));
        },
        std::move(onComplete), std::move(tag));
}

Animation* SimpleAnimation::AnimateRotation(float time, Transform& t, glm::quat to, Callback onComplete,
                                            TimeStep timeStep, std::string tag) {
    const glm::quat start = t.rotation();
    return Animate(
        time, 0.0f, timeStep,
        [self = Ref<Transform>(&t), start, to](float v) {
            if (self) self->setRotation(slerp(start, to, v));
        },
        std::move(onComplete), std::move(tag));
}

Animation* SimpleAnimation::AnimateRotation(float time, Transform& t, Transform& to, Callback onComplete,
                                            TimeStep timeStep, std::string tag) {
    const glm::quat start = t.rotation();
    return Animate(
        time, 0.0f, timeStep,
        [self = Ref<Transform>(&t), start, target = Ref<Transform>(&to)](float v) {
            if (self && target) self->setRotation(slerp(start, target->rotation(), v));
        },
        std::move(onComplete), std::move(tag));
}

Animation* SimpleAnimation::AnimatePositionRotation(float time, Transform& t, glm::vec3 toPos,
                                                    glm::quat toRot, Callback onComplete, TimeStep timeStep,
                                                    std::string tag) {
    const glm::vec3 startPos = t.position();
    const glm::quat startRot = t.rotation();
    return Animate(
        time, 0.0f, timeStep,
        [self = Ref<Transform>(&t), startPos, startRot, toPos, toRot](float v) {
            if (self) self->setPositionAndRotation(lerp(startPos, toPos, v), slerp(startRot, toRot, v));
        },
        std::move(onComplete), std::move(tag));
}

Animation* SimpleAnimation::AnimatePositionRotation(float time, Transform& t, Transform& toPos,
                                                    glm::quat toRot, Callback onComplete, TimeStep timeStep,
                                                    std::string tag) {
    const glm::vec3 startPos = t.position();
    const glm::quat startRot = t.rotation();
    return Animate(
        time, 0.0f, timeStep,
        [self = Ref<Transform>(&t), startPos, startRot, target = Ref<Transform>(&toPos), toRot](float v) {
            if (!self || !target) return;
            self->setPositionAndRotation(lerp(startPos, target->position(), v), slerp(startRot, toRot, v));
        },
        std::move(onComplete), std::move(tag));
}

Animation* SimpleAnimation::AnimateLocalPositionHeightCurve(float time, Transform& t, glm::vec3 to,
                                                            float height, Callback onComplete,
                                                            TimeStep timeStep, std::string tag) {
    const glm::vec3 start = t.localPosition();
    return Animate(
        time, 0.0f, timeStep,
        [self = Ref<Transform>(&t), start, to, height](float v) {
            if (self) self->setLocalPosition(lerp(start, to, v) + arc(v, height));
        },
        std::move(onComplete), std::move(tag));
}

Animation* SimpleAnimation::AnimatePositionHeightCurve(float time, Transform& t, glm::vec3 to, float height,
                                                       Callback onComplete, TimeStep timeStep,
                                                       std::string tag) {
    const glm::vec3 start = t.position();
    return Animate(
        time, 0.0f, timeStep,
        [self = Ref<Transform>(&t), start, to, height](float v) {
            if (self) self->setPosition(lerp(start, to, v) + arc(v, height));
        },
        std::move(onComplete), std::move(tag));
}

Animation* SimpleAnimation::AnimatePositionHeightCurve(float time, Transform& t, Transform& to, float height,
                                                       Callback onComplete, TimeStep timeStep,
                                                       std::string tag) {
    const glm::vec3 start = t.position();
    return Animate(
        time, 0.0f, timeStep,
        [self = Ref<Transform>(&t), start, target = Ref<Transform>(&to), height](float v) {
            if (self && target) self->setPosition(lerp(start, target->position(), v) + arc(v, height));
        },
        std::move(onComplete), std::move(tag));
}

Animation* SimpleAnimation::AnimatePositionRotationHeightCurve(float time, Transform& t, Transform& toPos,
                                                               glm::quat toRot, float height,
                                                               Callback onComplete, TimeStep timeStep,
                                                               std::string tag) {
    const glm::vec3 startPos = t.position();
    const glm::quat startRot = t.rotation();
    return Animate(
        time, 0.0f, timeStep,
        [self = Ref<Transform>(&t), startPos, startRot, target = Ref<Transform>(&toPos), toRot,
         height](float v) {
            if (!self || !target) return;
            self->setPositionAndRotation(lerp(startPos, target->position(), v) + arc(v, height),
                                         slerp(startRot, toRot, v));
        },
        std::move(onComplete), std::move(tag));
}

Animation* SimpleAnimation::AnimatePositionRotationHeightCurve(float time, Transform& t, glm::vec3 toPos,
                                                               glm::quat toRot, float height,
                                                               Callback onComplete, TimeStep timeStep,
                                                               std::string tag) {
    const glm::vec3 startPos = t.position();
    const glm::quat startRot = t.rotation();
    return Animate(
        time, 0.0f, timeStep,
        [self = Ref<Transform>(&t), startPos, startRot, toPos, toRot, height](float v) {
            if (!self) return;
            self->setPositionAndRotation(lerp(startPos, toPos, v) + arc(v, height),
                                         slerp(startRot, toRot, v));
        },
        std::move(onComplete), std::move(tag));
}

Animation* SimpleAnimation::AnimateLocalPositionRotationHeightCurve(float time, Transform& t, glm::vec3 toPos,
                                                                    glm::quat toRot, float height,
                                                                    Callback onComplete, TimeStep timeStep,
                                                                    std::string tag) {
    const glm::vec3 startPos = t.localPosition();
    const glm::quat startRot = t.localRotation();
    return Animate(
        time, 0.0f, timeStep,
        [self = Ref<Transform>(&t), startPos, startRot, toPos, toRot, height](float v) {
            if (!self) return;
            self->setLocalPosition(lerp(startPos, toPos, v) + arc(v, height));
            self->setLocalRotation(slerp(startRot, toRot, v));
        },
        std::move(onComplete), std::move(tag));
}

Animation* SimpleAnimation::AnimateLocalScaleTo1(float time, Transform& t, Callback onComplete,
                                                 TimeStep timeStep, std::string tag) {
    return Animate(
        time, 0.0f, timeStep,
        [self = Ref<Transform>(&t)](float v) {
            if (self) self->setLocalScale(glm::vec3(v));
        },
        std::move(onComplete), std::move(tag));
}

Animation* SimpleAnimation::AnimateLocalScaleTo0(float time, Transform& t, Callback onComplete,
                                                 TimeStep timeStep, std::string tag) {
    const glm::vec3 start = t.localScale();
    return Animate(
        time, 0.0f, timeStep,
        [self = Ref<Transform>(&t), start](float v) {
            if (self) self->setLocalScale(start * (1.0f - v));
        },
        std::move(onComplete), std::move(tag));
}
