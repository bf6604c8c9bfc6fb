/*
 * Checks how GameController spreads state changes through its static listener lists. StateProbe
 * components in a small scene stand in for the screens, and each call they get is added as one
 * line to the shared log behind events(), which the tests compare in full, so order and repeats
 * count as much as content. A test builds a world, steps it past the opening Home, then invokes
 * changeGameState and reads the log or the stored gameState. The log, the probe counter and the
 * lists are static and outlive a world, so SetUp resets the first two before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "flow/GameController.h"
#include "flow/LevelManager.h"
#include "tests/flow/FlowFixture.h"
#include "tests/support/TestWorld.h"

namespace {

std::vector<std::string>& events() {
    static std::vector<std::string> lines;
    return lines;
}

// Stands where the screens listen: subscribes to every state at its creation step and records
// what it hears, named by the number of probes created before it.
class StateProbe : public engine::Component {
public:
    // Counts on across loads within a test and is not lowered on destruction, so a reload yields
    // probe3 and probe4 and old listeners can be told from new ones.
    inline static int created = 0;
    std::string name;

    void onCreate() override {
        name = "probe" + std::to_string(++created);
        events().push_back("create " + name);
        // Subscribing here, in the creation step, puts the probes in the lists before Home goes
        // out; the order of creation becomes the order of the calls.
        GameController::onHome.add(this, &StateProbe::Home);
        GameController::onGameplay.add(this, &StateProbe::Gameplay);
        GameController::onLevelComplete.add(this, &StateProbe::Complete);
        GameController::onLevelFail.add(this, &StateProbe::Fail);
    }
    void Home() { events().push_back("home " + name); }
    void Gameplay() { events().push_back("gameplay " + name); }
    void Complete() { events().push_back("complete " + name); }
    void Fail() { events().push_back("fail " + name); }
};

// The Controller stands ahead of both probes, so a Home sent from its own creation step would find
// no probe subscribed.
constexpr const char* kGameplayScene = R"({"objects": [
    {"name": "Controller", "components": [{"type": "GameController"}]},
    {"name": "ScreensA", "components": [{"type": "StateProbe"}]},
    {"name": "ScreensB", "components": [{"type": "StateProbe"}]}
]})";

class GameControllerTest : public flow_test::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        engine::ComponentRegistry::global().add<StateProbe>("StateProbe");
        StateProbe::created = 0;
        events().clear();
        write("scenes/Gameplay.json", kGameplayScene);
    }

    GameController& controller(engine::test::TestWorld& tw) {
        auto* found = tw.world().findFirst<GameController>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
};

TEST_F(GameControllerTest, ALoadOpensOnHomeOnceAfterEveryCreationStep) {
    engine::test::TestWorld tw(1, dir);
    ASSERT_TRUE(tw.world().scenes().loadNow("Gameplay"));
    // Three frames rather than one, so a Home repeated on a later frame would show up as extra
    // lines.
    tw.step(3);
    EXPECT_EQ(events(),
              (std::vector<std::string>{"create probe1", "create probe2", "home probe1", "home probe2"}));
    EXPECT_EQ(controller(tw).gameState, GameState::Home);
}

TEST_F(GameControllerTest, AReloadCallsOnlyTheListenersOfTheNewLoad) {
    engine::test::TestWorld tw(1, dir);
    ASSERT_TRUE(tw.world().scenes().loadNow("Gameplay"));
    tw.step();
    events().clear();

    engine::scenes::load("Gameplay");
    tw.step(2);
    EXPECT_EQ(events(),
              (std::vector<std::string>{"create probe3", "create probe4", "home probe3", "home probe4"}));
    // One entry means the first load's controller no longer listens; two in a screen list means
    // the same for probe1 and probe2.
    EXPECT_EQ(GameController::changeGameState.size(), 1u);
    EXPECT_EQ(GameController::onHome.size(), 2u);
    EXPECT_EQ(GameController::onLevelFail.size(), 2u);

    events().clear();
    GameController::changeGameState.invoke(GameState::Fail);
    EXPECT_EQ(events(), (std::vector<std::string>{"fail probe3", "fail probe4"}));
}

TEST_F(GameControllerTest, TearDownEmptiesEveryList) {
    engine::test::TestWorld tw(1, dir);
    ASSERT_TRUE(tw.world().scenes().loadNow("Gameplay"));
    tw.step();
    // Both probes are still alive here, so the lists can be empty only if the controller's
    // teardown clears them whole and not just its own entry.
    tw.world().destroyNow(*tw.world().findObject("Controller"));
    EXPECT_TRUE(GameController::changeGameState.empty());
    EXPECT_TRUE(GameController::onHome.empty());
    EXPECT_TRUE(GameController::onGameplay.empty());
    EXPECT_TRUE(GameController::onLevelComplete.empty());
    EXPECT_TRUE(GameController::onLevelFail.empty());
}

TEST_F(GameControllerTest, EachStateNotifiesOnlyItsOwnListenersAndRepeatsAreNotFiltered) {
    engine::test::TestWorld tw(1, dir);
    ASSERT_TRUE(tw.world().scenes().loadNow("Gameplay"));
    tw.step();
    events().clear();
    // Complete is sent twice on purpose: three notifications times two probes give six lines,
    // where a filter on unchanged states would leave four.
    for (GameState state : {GameState::Gameplay, GameState::Complete, GameState::Complete}) {
        GameController::changeGameState.invoke(state);
    }
    EXPECT_EQ(events(), (std::vector<std::string>{"gameplay probe1", "gameplay probe2", "complete probe1",
                                                  "complete probe2", "complete probe1", "complete probe2"}));
    EXPECT_EQ(controller(tw).gameState, GameState::Complete);
}

TEST_F(GameControllerTest, AStateOutsideTheFourIsStoredAndNotifiesNobody) {
    engine::test::TestWorld tw(1, dir);
    ASSERT_TRUE(tw.world().scenes().loadNow("Gameplay"));
    tw.step();
    events().clear();
    GameController::changeGameState.invoke(static_cast<GameState>(7));
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(static_cast<int>(controller(tw).gameState), 7);
    EXPECT_TRUE(tw.log().contains(engine::log::Level::Warning, "game state 7"));
}

TEST_F(GameControllerTest, AStateWithoutListenersOnlySetsTheState) {
    engine::test::TestWorld tw(1, dir);
    tw.buildScene(R"({"objects": [{"name": "Controller", "components": [{"type": "GameController"}]}]})");
    tw.step();
    GameController::changeGameState.invoke(GameState::Fail);
    EXPECT_EQ(controller(tw).gameState, GameState::Fail);
}

TEST_F(GameControllerTest, CompleteListenersRunInCreationOrderAndTheCounterAdvancesPerNotification) {
    engine::test::TestWorld tw(1, dir);
    tw.world().preferences().setInt("LevelNumber", 4);
    tw.buildScene(R"({"objects": [
        {"name": "Controller", "components": [{"type": "GameController"}]},
        {"name": "Screens", "components": [{"type": "StateProbe"}]},
        {"name": "Levels", "components": [{"type": "LevelManager", "levels": [{"totalTargets": 3}]}]}
    ]})");
    tw.step();
    events().clear();
    // Added after the scene is built, so it runs behind LevelManager's own listener and reads the
    // counter already raised: 4 becomes 5, then 6. It captures tw by reference and must not be
    // invoked once the world is gone.
    GameController::onLevelComplete.add([&tw] {
        events().push_back("counter " + std::to_string(tw.world().preferences().getInt("LevelNumber")));
    });
    GameController::changeGameState.invoke(GameState::Complete);
    GameController::changeGameState.invoke(GameState::Complete);
    EXPECT_EQ(events(),
              (std::vector<std::string>{"complete probe1", "counter 5", "complete probe1", "counter 6"}));
    EXPECT_EQ(tw.world().preferences().getInt("LevelNumber"), 6);
}

}  // namespace
