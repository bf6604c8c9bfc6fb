/*
 * Turns plain quaternions through a TweenManager and compares them with rotations worked out from
 * Euler angles. Values pass through getter and setter closures, so no scene is needed. The
 * comparison treats q and -q as equal, because both stand for the same rotation. Blendable tweens
 * get the most attention: several write the same quaternion in one frame, and their changes have
 * to add up instead of overwriting each other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {
namespace {

// True when the two rotations turn things the same way.
bool sameRotation(const glm::quat& a, const glm::quat& b) { return std::fabs(glm::dot(a, b)) > 0.9999f; }

// Stands in for an object's rotation, starting at the identity. The closures keep a pointer to
// this object, so it must stay in place and alive for as long as a tween may be updated.
struct Spun {
    glm::quat rotation{1, 0, 0, 0};
    std::function<glm::quat()> get() {
        return [this] { return rotation; };
    }
    std::function<void(const glm::quat&)> set() {
        return [this](const glm::quat& q) { rotation = q; };
    }
};

TEST(RotationTween, EulerModesTurnTheWayTheySay) {
    struct Case {
        const char* name;
        glm::vec3 startDegrees;
        RotateMode mode;
        glm::vec3 endDegrees;
        float at;
        glm::vec3 expectedDegrees;
    };
    // Fast picks the shorter arc: 0 to 270 is really -90, so halfway is -45, and 350 to 10 crosses
    // 0 after 10 degrees. FastBeyond360 keeps the angle as written: 0.375 of 720 is 270.
    const Case cases[] = {
        {"fast takes the short way", {0, 0, 0}, RotateMode::Fast, {0, 270, 0}, 0.5f, {0, -45, 0}},
        {"fast across 0", {0, 350, 0}, RotateMode::Fast, {0, 10, 0}, 0.5f, {0, 0, 0}},
        {"beyond 360 takes the long way",
         {0, 0, 0},
         RotateMode::FastBeyond360,
         {0, 270, 0},
         0.5f,
         {0, 135, 0}},
        {"beyond 360 spins twice", {0, 0, 0}, RotateMode::FastBeyond360, {0, 720, 0}, 0.375f, {0, 270, 0}},
        {"pitch and roll", {0, 0, 0}, RotateMode::Fast, {40, 0, 80}, 0.5f, {20, 0, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenManager manager;
        Spun spun{quatFromEuler(c.startDegrees)};
        manager.rotate(spun.get(), spun.set(), c.endDegrees, 1.0f, c.mode).setEase(Ease::Linear);
        manager.update(c.at, c.at);
        EXPECT_TRUE(sameRotation(spun.rotation, quatFromEuler(c.expectedDegrees)));
        // Runs past the end on purpose; the surplus time must not carry the rotation beyond its
        // goal.
        manager.update(1.0f, 1.0f);
        EXPECT_TRUE(sameRotation(spun.rotation, quatFromEuler(c.endDegrees)));
    }
}

TEST(RotationTween, BlendableRotationsAddTheirChanges) {
    TweenManager manager;
    Spun spun;
    manager.rotateBlendable(spun.get(), spun.set(), {0, 90, 0}, 1.0f).setEase(Ease::Linear);
    manager.rotateBlendable(spun.get(), spun.set(), {0, 45, 0}, 0.5f).setEase(Ease::Linear);
    manager.update(0.25f, 0.25f);
    // After 0.25 s the first turn has added 22.5 of its 90 degrees and the second 22.5 of its 45.
    EXPECT_TRUE(sameRotation(spun.rotation, quatFromEuler({0, 45, 0})));
    for (int i = 0; i < 3; ++i) manager.update(0.25f, 0.25f);
    // The second turn ended at 0.5 s, and its 45 degrees must stay while the first goes on to 90.
    EXPECT_TRUE(sameRotation(spun.rotation, quatFromEuler({0, 135, 0})));
}

TEST(RotationTween, EndlessBlendableSpinKeepsTurning) {
    TweenManager manager;
    Spun spun;
    manager.rotateBlendable(spun.get(), spun.set(), {0, 360, 0}, 1.0f)
        .setEase(Ease::Linear)
        .setLoops(-1, LoopType::Incremental);
    // A second, slower turn the other way blends in without stopping the spin.
    manager.rotateBlendable(spun.get(), spun.set(), {0, -90, 0}, 2.0f).setEase(Ease::Linear);
    for (int frame = 1; frame <= 60; ++frame) {
        manager.update(0.0625f, 0.0625f);
        const float seconds = static_cast<float>(frame) * 0.0625f;
        // The spin adds 360 degrees a second. The slower turn takes off 45 a second for two
        // seconds and then holds at -90. At frame 40, or 2.5 s, that makes 900 - 90 = 810, the
        // same as 90.
        const float yaw = 360.0f * seconds - 45.0f * std::min(seconds, 2.0f);
        EXPECT_TRUE(sameRotation(spun.rotation, quatFromEuler({0, yaw, 0}))) << "frame " << frame;
    }
}

TEST(RotationTween, LookAtAndQuaternionTweensEndOnTheirRotation) {
    TweenManager manager;
    Spun looker;
    Spun slerped;
    // No ease is set here, so only the end of this tween is checked; the linear one beside it is
    // also checked halfway.
    manager.lookAt(
        looker.get(), looker.set(), [] { return glm::vec3(0, 0, 0); }, {10, 0, 0}, 1.0f);
    manager.to(slerped.get(), slerped.set(), quatFromEuler({0, 0, 170}), 1.0f).setEase(Ease::Linear);
    manager.update(0.5f, 0.5f);
    EXPECT_TRUE(sameRotation(slerped.rotation, quatFromEuler({0, 0, 85})));
    manager.update(0.5f, 0.5f);
    EXPECT_LT(glm::length(looker.rotation * glm::vec3(0, 0, 1) - glm::vec3(1, 0, 0)), 1e-4f);
}

}  // namespace
}  // namespace engine::tween
