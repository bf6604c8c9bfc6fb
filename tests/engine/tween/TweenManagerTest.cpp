/*
 * Drives a TweenManager by hand in fixed frames and checks values, callbacks and handles after
 * known amounts of time. Tweens write into local variables, by reference or through a setter, so
 * those locals must outlive the last update. Settings are chained on the handle that the manager
 * returns, before the first step. Where a test expects a warning, its log capture is made before
 * the call that causes it. The later tests turn to lifetime: killing, reused slots, and tweens
 * created while the manager is updating.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {
namespace {

// Steps the manager in whole frames of game time (real time runs alongside); a frame of
// 1/16 s adds up without rounding, so loop ends fall exactly on frames.
void step(TweenManager& manager, float seconds, float frame = 0.0625f) {
    // Rounds instead of cutting off, since a quotient just under a whole number would otherwise
    // lose a frame.
    const int frames = static_cast<int>(std::lround(seconds / frame));
    for (int i = 0; i < frames; ++i) manager.update(frame, frame);
}

TEST(TweenLoops, EachLoopTypeAtPointsInItsSecondLoop) {
    // At 1.25 s the second loop is a quarter done. Restart gives 2.5, and Yoyo, on its way back,
    // 7.5. Incremental adds 10 for each finished loop, so 2.25 s gives 20 + 2.5. Three is odd, so
    // Yoyo ends at 10, not 0.
    struct Case {
        LoopType type;
        float at;
        float expected;
    };
    // A linear 0 -> 10 over 1 s, three loops.
    const Case cases[] = {
        {LoopType::Restart, 1.25f, 2.5f},      {LoopType::Restart, 3.0f, 10.0f},
        {LoopType::Yoyo, 1.25f, 7.5f},         {LoopType::Yoyo, 2.0f, 0.0f},
        {LoopType::Yoyo, 3.0f, 10.0f},         {LoopType::Incremental, 1.5f, 15.0f},
        {LoopType::Incremental, 2.25f, 22.5f}, {LoopType::Incremental, 3.0f, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " at " + std::to_string(c.at));
        TweenManager manager;
        float value = 0.0f;
        Tween tween = manager.to(value, 10.0f, 1.0f).setEase(Ease::Linear).setLoops(3, c.type);
        step(manager, c.at);
        EXPECT_NEAR(value, c.expected, 1e-3f);
        // A tween with three loops of 1 s is dropped on the frame that reaches 3 s, and its handle
        // turns inactive.
        EXPECT_EQ(tween.isActive(), c.at < 3.0f);
    }
}

TEST(TweenLoops, EndlessIncrementalKeepsAdding) {
    TweenManager manager;
    float value = 0.0f;
    // 10 s hold 20 loops of 0.5 s, each adding 1. A loop count of -1 means the tween is still
    // playing afterwards.
    Tween tween = manager.to(value, 1.0f, 0.5f).setEase(Ease::Linear).setLoops(-1, LoopType::Incremental);
    step(manager, 10.0f);
    EXPECT_NEAR(value, 20.0f, 1e-2f);
    EXPECT_TRUE(tween.isPlaying());
    EXPECT_EQ(tween.completedLoops(), 20);
}

// The overshoot of a Back ease is kept apart from the per-frame record; every way of stepping
// must still swing by it, however the ease was set.
TEST(TweenEase, BackEasesSwingByTheirOwnOvershoot) {
    struct Case {
        const char* name;
        Ease ease;
        float overshoot;
    };
    const Case cases[] = {
        {"out back, classic", Ease::OutBack, kDefaultOvershoot},
        {"out back, wide", Ease::OutBack, 4.0f},
        {"in back, wide", Ease::InBack, 4.0f},
        {"linear ignores it", Ease::Linear, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenManager manager;
        float direct = 0.0f;
        // The same motion is set up twice: here on a plain float with setEase(), and below through
        // getter and setter with a descriptor. Both must reach the value that evaluate() gives for
        // the same overshoot.
        manager.to(direct, 10.0f, 1.0f).setEase(c.ease, c.overshoot);
        TweenDesc desc;
        desc.ease = c.ease;
        desc.overshoot = c.overshoot;
        float through = 0.0f;
        manager.to([&] { return through; }, [&](float v) { through = v; }, 10.0f, 1.0f).set(desc);
        step(manager, 0.25f);
        const float expected = 10.0f * evaluate(c.ease, 0.25f, c.overshoot);
        EXPECT_FLOAT_EQ(direct, expected);
        EXPECT_FLOAT_EQ(through, expected);
    }
}

TEST(TweenStart, RelativeEndIsAnOffsetFromTheStart) {
    TweenManager manager;
    float value = 5.0f;
    manager.to(value, 3.0f, 1.0f).setRelative();
    step(manager, 1.0f);
    EXPECT_FLOAT_EQ(value, 8.0f);
}

TEST(TweenStart, StartValueIsReadWhenTheDelayEnds) {
    TweenManager manager;
    float value = 0.0f;
    bool completed = false;
    manager.to(value, 10.0f, 1.0f).setEase(Ease::Linear).setDelay(0.5f).onComplete([&] { completed = true; });
    step(manager, 0.25f);
    EXPECT_EQ(value, 0.0f);
    // Halfway through the delay. If the start had been read at creation, the tween would later
    // jump back towards 0.
    value = 4.0f;  // the game moves the value during the delay
    step(manager, 0.75f);
    // One second has passed, half of it delay, so the tween is half done: 4 + (10 - 4) * 0.5 = 7.
    EXPECT_NEAR(value, 7.0f, 1e-3f);
    step(manager, 0.5f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_TRUE(completed);
}

TEST(TweenKill, KillAllOfATargetWithAndWithoutCompleting) {
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete" : "just kill");
        TweenManager manager;
        // Only the addresses of these two matter: they serve as the targets that killAll()
        // matches.
        int ship = 0;
        int plane = 0;
        float a = 0.0f;
        float b = 0.0f;
        float other = 0.0f;
        std::vector<std::string> calls;
        manager.to(a, 10.0f, 1.0f).setTarget(&ship).onComplete([&] { calls.push_back("a complete"); });
        manager.to(b, 10.0f, 1.0f).setTarget(&ship).setLoops(-1, LoopType::Yoyo).onKill([&] {
            calls.push_back("b kill");
        });
        Tween survivor = manager.to(other, 10.0f, 1.0f).setTarget(&plane);
        step(manager, 0.5f);

        // Two tweens belong to the ship; the plane's is neither counted nor stopped.
        EXPECT_EQ(manager.killAll(&ship, complete), 2);
        if (complete) {
            EXPECT_FLOAT_EQ(a, 10.0f);
            // An endless tween has no last loop, but completing it still puts the value at the
            // tween's end.
            EXPECT_FLOAT_EQ(b, 10.0f);
            EXPECT_EQ(calls, (std::vector<std::string>{"a complete", "b kill"}));
        } else {
            // Without completing, the value stays where half a second of the default OutQuad left
            // it, 0.75 * 10. Only the kill callback runs then.
            EXPECT_NEAR(a, 7.5f, 1e-3f);
            EXPECT_EQ(calls, (std::vector<std::string>{"b kill"}));
        }
        step(manager, 0.25f);
        EXPECT_EQ(manager.activeCount(), 1u);
        EXPECT_TRUE(survivor.isPlaying());
    }
}

TEST(TweenKill, CallbacksRunInOrderOnCompletion) {
    TweenManager manager;
    float value = 0.0f;
    std::vector<std::string> calls;
    // Two frames long. The first shows OutQuad at half time, 0.75. The second has to report the
    // final value before completion, and completion before the kill.
    manager.to(value, 1.0f, 0.125f)
        .onUpdate([&] { calls.push_back("update " + std::to_string(value)); })
        .onComplete([&] { calls.push_back("complete"); })
        .onKill([&] { calls.push_back("kill"); });
    step(manager, 0.125f);
    EXPECT_EQ(calls, (std::vector<std::string>{"update 0.750000", "update 1.000000", "complete", "kill"}));
}

TEST(TweenKill, DeadTargetKillsItsTweenQuietly) {
    TweenManager manager;
    log::Capture capture;
    bool alive = true;
    float value = 0.0f;
    bool called = false;
    Tween tween = manager.to(value, 10.0f, 1.0f)
                      .setAlive([&] { return alive; })
                      .onComplete([&] { called = true; })
                      .onKill([&] { called = true; });
    step(manager, 0.5f);
    const float before = value;
    alive = false;
    step(manager, 1.0f);
    // An exact match: once the target is dead, not one more write may reach it.
    EXPECT_EQ(value, before);
    EXPECT_FALSE(tween.isActive());
    EXPECT_FALSE(called);
    EXPECT_TRUE(capture.lines().empty());
}

TEST(TweenClock, UnscaledTweensRunWhileGameTimeStands) {
    TweenManager manager;
    float scaled = 0.0f;
    float unscaled = 0.0f;
    manager.to(scaled, 1.0f, 1.0f);
    manager.to(unscaled, 1.0f, 1.0f).setUnscaled();
    // The first argument is game time and the second real time, so 16 frames add up to one real
    // second and no game time.
    for (int i = 0; i < 16; ++i) manager.update(0.0f, 0.0625f);  // time scale 0
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
}

TEST(TweenHandle, RewindRestartAndAStaleHandleAfterItsSlotIsReused) {
    TweenManager manager;
    float value = 0.0f;
    // Without auto-kill the finished tween stays in the manager as Done, which is what lets it be
    // rewound and restarted.
    Tween tween = manager.to(value, 10.0f, 1.0f).setEase(Ease::Linear).setAutoKill(false);
    step(manager, 1.0f);
    EXPECT_EQ(tween.state(), TweenState::Done);

    tween.rewind();
    EXPECT_FLOAT_EQ(value, 0.0f);
    step(manager, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.0f);  // rewinding pauses
    tween.restart();
    step(manager, 0.5f);
    EXPECT_NEAR(value, 5.0f, 1e-3f);

    tween.kill();
    // The kill gets a frame to take effect, so that the next tween can take over the freed slot.
    // The old handle must not mistake that tween for its own.
    step(manager, 0.0625f);
    float other = 0.0f;
    Tween next = manager.to(other, 1.0f, 1.0f);
    EXPECT_FALSE(tween.isActive());
    EXPECT_TRUE(next.isActive());
    log::Capture capture;
    // A setting made through the stale handle changes nothing and only logs a warning.
    tween.setEase(Ease::InQuad);
    EXPECT_TRUE(capture.contains(log::Level::Warning, "ignored"));
}

TEST(TweenHandle, TweensMadeInACallbackStartNextFrame) {
    TweenManager manager;
    // Sized up front and not resized later, so the references that the tweens hold to its elements
    // stay valid.
    std::vector<float> values(200, 0.0f);
    float first = 0.0f;
    manager.to(first, 1.0f, 0.0625f).onComplete([&] {
        // Enough new tweens to move the pool's storage while the callback runs.
        for (float& v : values) manager.to(v, 1.0f, 0.1f);
        // Uses the closure's captures once more after the pool has grown, so the running callback
        // must not live in storage that was moved away.
        values.front() = -1.0f;
    });
    step(manager, 0.0625f);
    EXPECT_EQ(manager.activeCount(), 200u);
    // Still 0 because the new tweens were not advanced in the frame that made them.
    EXPECT_EQ(values.back(), 0.0f);
    step(manager, 0.125f);
    EXPECT_FLOAT_EQ(values.back(), 1.0f);
    EXPECT_EQ(manager.activeCount(), 0u);
}

TEST(TweenHandle, BadSettingsAreReportedAndPlayGoesOn) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*setUp)(Tween&);
        const char* message;
    };
    const Case cases[] = {
        {"NaN delay", [](Tween& t) { t.setDelay(std::nanf("")); }, "delay"},
        {"zero loops", [](Tween& t) { t.setLoops(0); }, "loop count"},
        {"NaN overshoot", [](Tween& t) { t.setEase(Ease::OutBack, std::nanf("")); }, "overshoot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenManager manager;
        log::Capture capture;
        float value = 0.0f;
        Tween tween = manager.to(value, 1.0f, 1.0f);
        c.setUp(tween);
        // The bad setting has to be refused or replaced: a NaN delay kept as it is would spoil the
        // timing, yet the tween must finish after its normal second.
        step(manager, 1.0f);
        EXPECT_TRUE(capture.contains(log::Level::Warning, c.message));
        EXPECT_NEAR(value, 1.0f, 1e-5f);
    }
    TweenManager manager;
    log::Capture capture;
    float value = 0.0f;
    // A negative duration is reported and the tween ends within a single frame, at its end value.
    manager.to(value, 1.0f, -2.0f);
    step(manager, 0.0625f);
    EXPECT_TRUE(capture.contains(log::Level::Warning, "duration"));
    EXPECT_FLOAT_EQ(value, 1.0f);
}

}  // namespace
}  // namespace engine::tween
