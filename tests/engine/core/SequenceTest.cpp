/*
 * Tests sequences, which are coroutines started on a component and resumed by the world as its
 * frames are stepped. Each test starts some on a shared component, moves the world on by frames or
 * seconds, and compares the list of events they left, which shows both what ran and in what order.
 * Covered are the kinds of wait, nesting, stopping, switching off, exceptions and delayed calls by
 * name.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/core/detail/SequenceScheduler.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Component;
using engine::Sequence;

class Sequencer : public Component {
public:
    std::vector<std::string> events;

    Sequence gameWait(float seconds) {
        co_await engine::wait(seconds);
        events.push_back("game");
    }
    Sequence realWait(float seconds) {
        co_await engine::waitReal(seconds);
        events.push_back("real");
    }
    Sequence inner() {
        events.push_back("inner start");
        co_await engine::wait(0.5f);
        events.push_back("inner end");
    }
    // Records its event only after inner has finished, so the order of events shows whether it
    // waited.
    Sequence outer() {
        co_await inner();
        events.push_back("outer end");
    }
    Sequence frames() {
        for (int i = 0; i < 3; ++i) {
            co_await engine::nextFrame();
            events.push_back("frame " + std::to_string(engine::time::frameCount()));
        }
    }
    Sequence failing() {
        co_await engine::nextFrame();
        throw std::runtime_error("boom");
    }
    // The coroutine keeps a reference, not a copy, so the caller's flag must outlive the sequence.
    Sequence untilFlag(const bool& flag) {
        co_await engine::until([&flag] { return flag; });
        events.push_back("flag");
    }
    Sequence stopsItself() {
        events.push_back("before");
        // Stopping from inside does not cut the running code short; the sequence goes on to its
        // next co_await and is never resumed from there.
        stopAllSequences();
        co_await engine::nextFrame();
        events.push_back("after");
    }
    void Ping() { events.push_back("ping"); }
    static void methods(engine::Methods<Sequencer> m) { m.add("Ping", &Sequencer::Ping); }
};

// The world is declared first because members are initialised in order, and s is created from it.
struct Sequences : ::testing::Test {
    engine::test::TestWorld tw;
    Sequencer& s = tw.create("S").add<Sequencer>();
};

TEST_F(Sequences, GameTimeStopsAtTimeScaleZeroWhileRealTimeGoesOn) {
    s.startSequence(s.gameWait(1.0f));
    s.startSequence(s.realWait(5.0f));
    engine::time::setScale(0.0f);
    // The extra 0.05 seconds put the check clearly past the end of the wait, so rounding in the
    // summed frame times cannot decide the result.
    tw.advance(5.05);
    EXPECT_EQ(s.events, std::vector<std::string>{"real"});
    engine::time::setScale(1.0f);
    tw.advance(1.05);
    EXPECT_EQ(s.events, (std::vector<std::string>{"real", "game"}));
}

TEST_F(Sequences, NestedSequenceRunsAtOnceAndTheOuterWaitsForIt) {
    s.startSequence(s.outer());
    // No frame has been stepped yet: starting runs the outer and the inner sequence up to their
    // first real wait.
    EXPECT_EQ(s.events, std::vector<std::string>{"inner start"});
    tw.advance(0.45);
    EXPECT_EQ(s.events.size(), 1u);
    // 0.45 and 0.1 make 0.55 seconds, past the inner wait of 0.5, and the outer sequence ends in
    // the same stretch.
    tw.advance(0.1);
    EXPECT_EQ(s.events, (std::vector<std::string>{"inner start", "inner end", "outer end"}));
}

TEST_F(Sequences, NextFrameResumesOncePerFrame) {
    s.startSequence(s.frames());
    tw.step(3);
    EXPECT_EQ(s.events, (std::vector<std::string>{"frame 1", "frame 2", "frame 3"}));
}

TEST_F(Sequences, StoppingEndsWithoutResuming) {
    auto handle = s.startSequence(s.outer());
    EXPECT_TRUE(handle.isRunning());
    // Stopping the outer sequence ends the inner one it waits for, so "inner end" never appears.
    handle.stop();
    EXPECT_FALSE(handle.isRunning());
    s.startSequence(s.gameWait(0.1f));
    s.stopAllSequences();
    s.startSequence(s.stopsItself());
    tw.advance(1.0);
    EXPECT_EQ(s.events, (std::vector<std::string>{"inner start", "before"}));
}

TEST_F(Sequences, SwitchOffAndDestructionEndSequencesAndStartingOnAnOffObjectIsRefused) {
    s.startSequence(s.gameWait(0.1f));
    s.object().setActive(false);
    // Switching the object on again does not bring back a sequence that ended when it was switched
    // off.
    s.object().setActive(true);
    tw.advance(0.5);
    EXPECT_TRUE(s.events.empty());

    s.object().setActive(false);
    // A refused start still returns a handle, one that is not running, and logs an error naming
    // the sequence.
    EXPECT_FALSE(s.startSequence(s.gameWait(0.1f)).isRunning());
    EXPECT_TRUE(tw.log().contains(engine::log::Level::Error, "Cannot start sequence Sequencer::gameWait"));

    s.object().setActive(true);
    s.startSequence(s.gameWait(0.1f));
    tw.world().destroy(s.object());
    tw.advance(0.5);
    // Only the world is asked here, since s now refers to a destroyed component.
    EXPECT_EQ(tw.world().sequences().liveCount(), 0u);
}

TEST_F(Sequences, AnEscapingExceptionEndsOnlyThatSequenceAndNamesIt) {
    s.startSequence(s.failing());
    // Started after the failing sequence and still waiting when that one throws, it must finish as
    // usual.
    s.startSequence(s.gameWait(0.5f));
    tw.advance(1.0);
    EXPECT_TRUE(tw.log().contains(engine::log::Level::Error, "Sequence Sequencer::failing"));
    EXPECT_TRUE(tw.log().contains("boom"));
    EXPECT_EQ(s.events, std::vector<std::string>{"game"});
}

TEST_F(Sequences, UntilPollsItsConditionEachFrame) {
    bool flag = false;
    s.startSequence(s.untilFlag(flag));
    tw.step(5);
    EXPECT_TRUE(s.events.empty());
    flag = true;
    tw.step();
    EXPECT_EQ(s.events, std::vector<std::string>{"flag"});
}

TEST_F(Sequences, DelayedCallsByName) {
    s.invoke("Ping", 0.5f);
    EXPECT_TRUE(s.isInvoking("Ping"));
    tw.advance(0.45);
    EXPECT_TRUE(s.events.empty());
    tw.advance(0.1);
    EXPECT_EQ(s.events, std::vector<std::string>{"ping"});
    EXPECT_FALSE(s.isInvoking("Ping"));

    s.events.clear();
    s.invokeRepeating("Ping", 0.0f, 1.0f);
    tw.advance(3.05);
    EXPECT_EQ(s.events.size(), 4u) << "at 0, 1, 2 and 3 s";
    s.cancelInvoke("Ping");
    // Two more seconds would have brought further calls, so an unchanged count shows that the
    // repetition has ended.
    tw.advance(2.0);
    EXPECT_EQ(s.events.size(), 4u);

    // An unknown name is reported in the log and not thrown at the caller.
    s.invoke("NoSuchOperation", 0.0f);
    tw.step(2);
    EXPECT_TRUE(tw.log().contains(engine::log::Level::Error, "has no operation named NoSuchOperation"));
}

}  // namespace
