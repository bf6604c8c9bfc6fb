/*
 * Records the order in which components receive their hooks and compares it with exact lists.
 * Recorder writes to one static journal that SetUp empties; a test builds objects, changes them,
 * steps the TestWorld and then reads the journal, either whole or cut down to one hook by only.
 * Clearing the journal in mid-test limits the next comparison to what follows. Refs are checked as
 * well, to see when a destroyed object stops being reachable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Component;
using engine::Ref;
using engine::SceneObject;

std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

// Writes every hook it receives, tagged with its label, to the journal.
class Recorder : public Component {
public:
    // Tests that call add set the label afterwards, so a hook that ran inside add would be logged
    // with the question mark.
    std::string label = "?";
    void reflect(engine::Reflector& r) override { r.field("label", label); }
    void onCreate() override { journal().push_back("create " + label); }
    void onEnable() override { journal().push_back("enable " + label); }
    void onStart() override { journal().push_back("start " + label); }
    void onUpdate() override { journal().push_back("update " + label); }
    void onDisable() override { journal().push_back("disable " + label); }
    void onDestroy() override { journal().push_back("destroy " + label); }
};

// Declares an earlier creation step than the default, as a loader that others depend on.
class EarlyRecorder : public Recorder {};

// Adds nothing of its own; it is there to be found through its base type in findAll.
class Derived : public Recorder {};

struct Lifecycle : ::testing::Test {
    void SetUp() override {
        journal().clear();
        engine::ComponentRegistry::global().add<Recorder>("Recorder");
        // The lower number puts creation ahead of Recorder, which is added without one.
        engine::ComponentRegistry::global().add<EarlyRecorder>("EarlyRecorder", -100);
    }
    engine::test::TestWorld tw;
};

std::vector<std::string> only(const std::string& prefix) {
    std::vector<std::string> out;
    // rfind with position 0 can match only at the start of the line, so the prefix "start" keeps
    // "start c" and drops "enable c".
    for (const auto& l : journal())
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

TEST_F(Lifecycle, SceneLoadRunsEveryCreationStepBeforeAnyFirstFrameStepAndHonoursExecutionOrder) {
    tw.buildScene(R"({"objects": [
        {"name": "A", "components": [{"type": "Recorder", "label": "a"}]},
        {"name": "B", "components": [{"type": "Recorder", "label": "b"}],
         "children": [{"name": "C", "components": [{"type": "EarlyRecorder", "label": "loader"}]}]}
    ]})");
    // loader comes first although its object is a child of the last one in the list, because of
    // its order of -100. Each component is enabled right after it is created.
    EXPECT_EQ(journal(), (std::vector<std::string>{"create loader", "enable loader", "create a", "enable a",
                                                   "create b", "enable b"}));
    journal().clear();
    tw.step();
    // The first-frame steps all come before the first update, and here loader is last: its order
    // number moved the creation step only.
    EXPECT_EQ(journal(), (std::vector<std::string>{"start a", "start b", "start loader", "update a",
                                                   "update b", "update loader"}));
}

TEST_F(Lifecycle, InactiveObjectIsCreatedAtItsFirstSwitchOnAndFollowsEveryChange) {
    SceneObject& parent = tw.create("Parent");
    // Switched off before the child is made, so that add can't trigger a create.
    parent.setActive(false);
    SceneObject& child = tw.create("Child", &parent.transform());
    child.add<Recorder>().label = "c";
    tw.step();
    EXPECT_TRUE(journal().empty()) << "nothing runs under a switched-off parent";

    parent.setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"create c", "enable c"}));
    tw.step();
    EXPECT_EQ(only("start"), (std::vector<std::string>{"start c"}));

    journal().clear();
    child.get<Recorder>()->setEnabled(false);
    tw.step();
    child.get<Recorder>()->setEnabled(true);
    parent.setActive(false);
    parent.setActive(false);
    tw.step();
    // No update line appears, since both steps ran while c was off. The second setActive(false)
    // changes nothing and adds no line, and switching back on does not repeat the create.
    EXPECT_EQ(journal(), (std::vector<std::string>{"disable c", "enable c", "disable c"}));
}

TEST_F(Lifecycle, AnObjectLoadedUnderASwitchedOffParentIsCreatedWhenTheParentComesOn) {
    tw.buildScene(R"({"objects": [{"name": "Slot", "active": false, "children": [
        {"name": "Plane", "active": false, "components": [{"type": "Recorder", "label": "plane"}]}]}]})");
    SceneObject* plane = tw.world().findObject("Slot/Plane");
    plane->setActive(true);
    EXPECT_TRUE(journal().empty()) << "its parent is still off";
    // Both Slot and Plane must be on; this is the switch that completes the pair.
    tw.world().findObject("Slot")->setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"create plane", "enable plane"}));
    tw.step();
    EXPECT_EQ(only("start"), (std::vector<std::string>{"start plane"}));
}

TEST_F(Lifecycle, DestructionTimingAndRefs) {
    SceneObject& a = tw.create("A");
    SceneObject& child = tw.create("Child", &a.transform());
    child.add<Recorder>().label = "child";
    Ref<SceneObject> ra(a);
    Ref<Recorder> rc(child.get<Recorder>());
    Ref<engine::Transform> rt(child.transform());
    tw.step();

    tw.world().destroy(a);
    EXPECT_TRUE(ra) << "an end-of-frame destroy keeps the object until the frame ends";
    tw.step();
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rc) << "children go with their parent";
    EXPECT_FALSE(rt);
    EXPECT_EQ(only("destroy"), (std::vector<std::string>{"destroy child"}));

    SceneObject& b = tw.create("B");
    Ref<SceneObject> rb(b);
    // Due after 1.0: at 0.9 the object is still there, and at 0.9 + 0.2 = 1.1 it is gone.
    tw.world().destroy(b, 1.0f);
    tw.advance(0.9);
    EXPECT_TRUE(rb);
    tw.advance(0.2);
    EXPECT_FALSE(rb);

    SceneObject& now = tw.create("Now");
    Ref<SceneObject> rn(now);
    // No step follows, so the Ref has to be empty as soon as the call returns.
    tw.world().destroyNow(now);
    EXPECT_FALSE(rn);
    EXPECT_EQ(tw.world().findObject("Now"), nullptr);
}

TEST_F(Lifecycle, ComponentCreatedDuringUpdateStartsNextFrameAndDestroyedOnesLeaveTheIndex) {
    struct Spawner : Component {
        bool done = false;
        void onUpdate() override {
            // Without the guard each update would add another Recorder, and the counts below would
            // be off.
            if (done) return;
            done = true;
            add<Recorder>().label = "late";
        }
    };
    tw.create("S").add<Spawner>();
    tw.step();
    EXPECT_EQ(only("start"), std::vector<std::string>{});
    tw.step();
    EXPECT_EQ(only("start"), (std::vector<std::string>{"start late"}));

    SceneObject& d = tw.create("D");
    d.add<Derived>();
    // The two are "late" on S and the Derived on D. Switching D off leaves 1, passing true counts
    // inactive objects too and gives 2 again, and after the destroy 1 is left even then.
    EXPECT_EQ(tw.world().findAll<Recorder>().size(), 2u) << "derived types are found through their base";
    d.setActive(false);
    EXPECT_EQ(tw.world().findAll<Recorder>().size(), 1u);
    EXPECT_EQ(tw.world().findAll<Recorder>(true).size(), 2u);
    tw.world().destroy(d);
    tw.step();
    EXPECT_EQ(tw.world().findAll<Recorder>(true).size(), 1u);
}

TEST_F(Lifecycle, FirstFrameStepsFollowCreationOrderWhateverSwitchesThemOnMidPass) {
    // Made in this order: "early" (off), the switcher, "late" (off), "flicker" (switched off
    // and back on before the frame). The switcher's first-frame step switches both on, turns
    // "flicker" off, and makes "new": what was made before the switcher waits a frame, what
    // was made after it starts in the same pass, something made during the pass waits.
    struct Switcher : Component {
        SceneObject* early = nullptr;
        SceneObject* late = nullptr;
        Recorder* flicker = nullptr;
        void onStart() override {
            journal().push_back("start switcher");
            early->setActive(true);
            late->setActive(true);
            flicker->setEnabled(false);
            object().world().createObject("New").add<Recorder>().label = "new";
        }
    };
    SceneObject& early = tw.create("Early");
    early.add<Recorder>().label = "early";
    early.setActive(false);
    Switcher& switcher = tw.create("Switcher").add<Switcher>();
    SceneObject& late = tw.create("Late");
    late.add<Recorder>().label = "late";
    late.setActive(false);
    Recorder& flicker = tw.create("Flicker").add<Recorder>();
    flicker.label = "flicker";
    flicker.setEnabled(false);
    flicker.setEnabled(true);
    // onStart follows these pointers, so they are set before the first step.
    switcher.early = &early;
    switcher.late = &late;
    switcher.flicker = &flicker;

    tw.step();
    EXPECT_EQ(only("start"), (std::vector<std::string>{"start switcher", "start late"}));
    journal().clear();
    flicker.setEnabled(true);
    tw.step();
    // flicker was switched on last but starts before new, because it was made earlier.
    EXPECT_EQ(only("start"), (std::vector<std::string>{"start early", "start flicker", "start new"}));
    journal().clear();
    tw.step();
    EXPECT_EQ(only("start"), std::vector<std::string>{}) << "each starts once";
}

}  // namespace
