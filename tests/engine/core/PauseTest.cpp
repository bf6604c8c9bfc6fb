/*
 * Checks that pausing a world freezes its clocks, component updates, sequences and delayed calls,
 * and that resuming carries on from the same point. A game-time wait, a real-time wait and a
 * delayed call are started together, paused halfway and then run to their end, with snapshots of
 * the state compared on the way. A second component, of a type registered to run while paused,
 * shows that frames are still being stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Component;
using engine::Sequence;

// Counts its frames and runs one sequence on game time and one on real time.
class Ticker : public Component {
public:
    int updates = 0;
    std::vector<std::string> events;

    void onUpdate() override { ++updates; }
    Sequence gameWait(float seconds) {
        co_await engine::wait(seconds);
        events.push_back("game");
    }
    Sequence realWait(float seconds) {
        co_await engine::waitReal(seconds);
        events.push_back("real");
    }
    void Ping() { events.push_back("ping"); }
    static void methods(engine::Methods<Ticker> m) { m.add("Ping", &Ticker::Ping); }
};

// A pause panel: its onUpdate runs while the world is paused.
class PanelTicker : public Component {
public:
    int updates = 0;
    void onUpdate() override { ++updates; }
};

// Plain copies of the values, so that the state before the pause can be compared with the state
// after it.
struct Snapshot {
    double time, unscaled, real, fixed;
    int updates;
    size_t events;
};

TEST(Pause, APausedWorldAdvancesNothingAndResumesExactlyWhereItStopped) {
    engine::ComponentRegistry::global().add<PanelTicker>("PanelTicker").runsWhilePaused = true;
    engine::test::TestWorld tw;
    engine::World& world = tw.world();
    Ticker& ticker = tw.create("Ticker").add<Ticker>();
    PanelTicker& panel = tw.create("Panel").add<PanelTicker>();
    tw.step(6);
    // All three last one second, which is 60 steps, so the 30 steps below leave each of them
    // exactly half done.
    ticker.startSequence(ticker.gameWait(1.0f));
    ticker.startSequence(ticker.realWait(1.0f));
    ticker.invoke("Ping", 1.0f);
    tw.step(30);  // half a second of each clock
    const auto snap = [&] {
        const engine::Clock& c = world.clock();
        return Snapshot{c.time,      c.unscaledTime, c.realtime,
                        c.fixedTime, ticker.updates, ticker.events.size()};
    };
    const Snapshot before = snap();

    world.setPaused(true);
    const int panelBefore = panel.updates;
    const int64_t framesBefore = world.clock().frameCount;
    tw.step(600);  // ten seconds of the host's clock
    const Snapshot paused = snap();
    // The clocks are compared for exact equality, because a paused frame must add nothing at all,
    // not even a rounding error.
    EXPECT_EQ(paused.time, before.time);
    EXPECT_EQ(paused.unscaled, before.unscaled);
    EXPECT_EQ(paused.real, before.real) << "real-time countdowns stand still too";
    EXPECT_EQ(paused.fixed, before.fixed);
    EXPECT_EQ(paused.updates, before.updates);
    EXPECT_TRUE(ticker.events.empty()) << "no sequence or delayed call ends while paused";
    EXPECT_EQ(panel.updates, panelBefore + 600) << "the pause panel keeps answering";
    EXPECT_EQ(world.clock().frameCount, framesBefore + 600) << "input still latches once a frame";

    world.setPaused(false);
    // 30 steps before the pause and 29 after make 59 of the 60 needed, so the single step that
    // follows ends all three.
    tw.step(29);
    EXPECT_TRUE(ticker.events.empty()) << "29 frames after the resume the half second is not over";
    tw.step();
    // They end on the same frame, and the expected order is the order in which they were started.
    EXPECT_EQ(ticker.events, (std::vector<std::string>{"game", "real", "ping"}));
    EXPECT_NEAR(world.clock().time, before.time + 0.5, 1e-6);
    EXPECT_NEAR(world.clock().realtime, before.real + 0.5, 1e-6);
}

}  // namespace
