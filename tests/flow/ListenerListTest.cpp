/*
 * Checks the calling order, removal and argument passing of ListenerList, and what happens when
 * the list changes during a call. Listeners append a line to the shared record behind calls(), and
 * a test compares it with the exact sequence it expects. The fixture clears that record before
 * each test, since it outlives them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"
#include "toolkit/ListenerList.h"

namespace {

// The static lives as long as the program, so lines from an earlier pass stay until clear() is
// called.
std::vector<std::string>& calls() {
    static std::vector<std::string> lines;
    return lines;
}

struct Listener {
    std::string name;
    void first() { calls().push_back(name + ".first"); }
    void second() { calls().push_back(name + ".second"); }
    void withValue(int value) { calls().push_back(name + "=" + std::to_string(value)); }
};

void plain() { calls().push_back("plain"); }

class ListeningComponent : public engine::Component {
public:
    void heard() { calls().push_back("component"); }
};

struct ListenerListTest : ::testing::Test {
    void SetUp() override { calls().clear(); }
};

TEST_F(ListenerListTest, InvokesInOrderAddedAndRemovesTheLastEqualListener) {
    Listener a{"a"};
    Listener b{"b"};
    ListenerList<> list;
    list.add(&a, &Listener::first);
    list.add(&b, &Listener::first);
    list.add(&a, &Listener::first);
    list.add(&a, &Listener::second);
    list.add(&plain);

    EXPECT_FALSE(list.remove(&b, &Listener::second)) << "same target, other operation";
    // A listener matches when both target and operation are equal. Of the two a.first entries the
    // one added third goes; taking the earlier one would have left b.first, a.first, a.second.
    EXPECT_TRUE(list.remove(&a, &Listener::first));
    EXPECT_TRUE(list.remove(&plain));
    EXPECT_FALSE(list.remove(&plain));
    list.invoke();
    EXPECT_EQ(calls(), (std::vector<std::string>{"a.first", "b.first", "a.second"}))
        << "the later duplicate went, the earlier one kept its place";
}

TEST_F(ListenerListTest, CarriesItsArgumentsToEveryListener) {
    Listener a{"a"};
    Listener b{"b"};
    ListenerList<int> list;
    list.add(&a, &Listener::withValue);
    list.add(&b, &Listener::withValue);
    list.add([](int value) { calls().push_back("lambda=" + std::to_string(value)); });
    list(7);
    EXPECT_EQ(calls(), (std::vector<std::string>{"a=7", "b=7", "lambda=7"}));
}

TEST_F(ListenerListTest, ChangesMadeDuringAnInvocationCountFromTheNextOne) {
    Listener late{"late"};
    ListenerList<> list;
    Listener* lateTarget = &late;
    // After the first pass the list holds this adder, the remover and late.first, which gives the
    // second pass its two lines, as the remover writes none. The late.first added during the
    // second pass would be called in a third.
    list.add([&list, lateTarget] {
        calls().push_back("adder");
        list.add(lateTarget, &Listener::first);
    });
    list.add(&late, &Listener::second);
    list.add([&list, lateTarget] { list.remove(lateTarget, &Listener::second); });

    list.invoke();
    EXPECT_EQ(calls(), (std::vector<std::string>{"adder", "late.second"}))
        << "the listener added during the pass was not called in it";
    calls().clear();
    list.invoke();
    EXPECT_EQ(calls(), (std::vector<std::string>{"adder", "late.first"}))
        << "the removal during the first pass took effect in the second";
}

TEST_F(ListenerListTest, SkipsAComponentThatHasBeenDestroyed) {
    engine::test::TestWorld tw;
    engine::SceneObject& object = tw.create("Listener");
    auto& component = object.add<ListeningComponent>();
    ListenerList<> list;
    list.add(&component, &ListeningComponent::heard);
    list.invoke();
    // The listener is not removed from the list, so the second invoke still meets its entry and
    // must notice that the component is gone instead of calling it.
    tw.world().destroyNow(object);
    list.invoke();
    EXPECT_EQ(calls(), (std::vector<std::string>{"component"}));
    EXPECT_TRUE(tw.log().contains(engine::log::Level::Warning, "destroyed object was skipped"));
}

}  // namespace
