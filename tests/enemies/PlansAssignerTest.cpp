/*
 * Checks how a PlansAssigner turns its list of members into the level's lists when it starts. An
 * enemy group switches on a random selection, limited by the level's target count, and lists it as
 * enemies; a base group lists all its members as player bases and leaves them off. Groups are
 * filled before tw.step(), since that step makes the assignment. The shuffle behind the selection
 * is also tested directly on plain numbers.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "enemies/PlansAssigner.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "flow/UIManager.h"
#include "tests/enemies/EnemyScene.h"

namespace {

struct PlansAssignerTest : EnemyScene {
    // A group of switched-off members named Plane0, Plane1, ...
    PlansAssigner& group(int members, bool isPlayerBase = false) {
        // The group object only holds the assigner and is parent to the members, so destroying it
        // clears a whole case away.
        engine::SceneObject& object = tw.create("Group");
        auto& assigner = object.add<PlansAssigner>();
        assigner.isPlayerBase = isPlayerBase;
        for (int i = 0; i < members; ++i) {
            engine::SceneObject& member = tw.create("Plane" + std::to_string(i), &object.transform());
            // Members begin switched off, so one found active after the step was switched on by
            // the assigner.
            member.setActive(false);
            assigner.planes.push_back(&member);
        }
        return assigner;
    }

    // Returns names as a set, because a random selection has no fixed order to compare.
    std::set<std::string> listedEnemies() {
        std::set<std::string> names;
        for (const auto& e : level().EnemyAeroplanesList) names.insert(e->name());
        return names;
    }
};

TEST_F(PlansAssignerTest, SendsAsManyRandomMembersAsTheLevelHasTargets) {
    struct Case {
        int members;
        int targets;
        size_t sent;
    };
    auto& counter = tw.create("Counter").add<engine::Text>();
    tw.create("Screens").add<UIManager>().totalTargetsRemaining = &counter;
    // The number sent is the smaller of members and targets: 5 and 3 give 3, 2 and 4 give 2, and
    // no targets give 0.
    for (const Case& c : {Case{5, 3, 3}, Case{2, 4, 2}, Case{3, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.members) + " members, " + std::to_string(c.targets) + " targets");
        // The level outlives the cases, so entries left by the previous group must go before the
        // next one is listed.
        level().EnemyAeroplanesList.clear();
        level().totalTargets = c.targets;
        PlansAssigner& assigner = group(c.members);
        tw.step();
        std::set<std::string> active;
        for (const auto& member : assigner.planes) {
            if (member->activeSelf()) active.insert(member->name());
        }
        EXPECT_EQ(active.size(), c.sent);
        EXPECT_EQ(listedEnemies(), active) << "exactly the members switched on are listed";
        EXPECT_EQ(counter.text, std::to_string(c.sent)) << "the counter starts at the targets sent";
        engine::destroyNow(assigner.object());
    }
}

TEST_F(PlansAssignerTest, TheChoiceChangesFromRunToRun) {
    level().totalTargets = 3;
    std::set<std::set<std::string>> choices;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        // A new seed per round makes the choices differ in a repeatable way. Three out of five
        // allows ten selections, and two different ones are enough to pass.
        engine::random::seed(seed);
        level().EnemyAeroplanesList.clear();
        PlansAssigner& assigner = group(5);
        tw.step();
        choices.insert(listedEnemies());
        engine::destroyNow(assigner.object());
    }
    EXPECT_GT(choices.size(), 1u);
}

TEST_F(PlansAssignerTest, ABaseGroupListsEveryMemberInOrderAndSwitchesNothingOn) {
    PlansAssigner& bases = group(3, true);
    tw.step();
    ASSERT_EQ(level().PlayerBaseList.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Compares the objects themselves, position by position, so a reordered list fails even
        // though it has the right size.
        EXPECT_EQ(level().PlayerBaseList[i].get(), bases.planes[i].get());
        EXPECT_FALSE(bases.planes[i]->activeSelf());
        EXPECT_EQ(bases.planes[i]->name(), "Plane" + std::to_string(i)) << "bases are not shuffled";
    }
    EXPECT_TRUE(level().EnemyAeroplanesList.empty());
}

TEST(EnemyShuffle, EveryOrderCanComeOut) {
    engine::test::TestWorld tw;
    std::set<std::vector<int>> orders;
    // Three elements have six orders, so an even shuffle gives each about 100 times in 600 draws;
    // missing one by chance is practically impossible.
    for (int draw = 0; draw < 600; ++draw) {
        std::vector<int> list{1, 2, 3};
        PlansAssigner::Shuffle(list);
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3})) << "a shuffle keeps every element";
        orders.insert(list);
    }
    EXPECT_EQ(orders.size(), 6u);
}

}  // namespace
