/*
 * Builds the same templates and scenes several times and compares the results, since the first
 * build reads JSON and later ones replay what was read. The fixture writes its content files into
 * a temporary directory, and Harbour and Buoy are the components those files set. snapshot() turns
 * a built tree into JSON, so two builds can be compared as values even after the first has been
 * destroyed. The tests cover an equal replay, a replay that does not fit, warnings that must not
 * repeat, and a file changed between loads.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Content.h"
#include "engine/core/JsonReflect.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

// A template or scene built a second time replays what the first build read from its JSON;
// these check that the replay makes the same objects as the reading did.

namespace {

using engine::Component;
using engine::Ref;
using engine::SceneObject;
namespace fs = std::filesystem;

enum class Sea { Calm, Storm };
// The numbers must match the enumerators' values. enumNames is an overload chosen by the enum's
// type, so the value passed to it is not used.
constexpr engine::EnumName kSeaNames[] = {{"Calm", 0}, {"Storm", 1}};
std::span<const engine::EnumName> enumNames(Sea) { return kSeaNames; }

struct Wave {
    int boats = 0;
    std::vector<std::string> names;
    glm::vec3 from{0};
    void reflect(engine::Reflector& r) {
        r.field("boats", boats);
        r.field("names", names);
        r.field("from", from);
    }
};

// Holds one field for each kind of value the replay has to reproduce. snapshot() sees fields
// through reflect, so a member added here without a line there would go uncompared.
class Harbour : public Component {
public:
    int count = 1;
    float speed = 0;
    double range = 0;
    bool flag = false;
    std::string label;
    glm::quat turn{1, 0, 0, 0};
    engine::Color tint;
    Sea sea = Sea::Calm;
    std::vector<Wave> waves;
    Wave lead;
    Ref<SceneObject> target;
    Ref<engine::Transform> pivot;
    Ref<Harbour> peer;
    engine::TemplateRef spawn;
    engine::MeshRef mesh;
    engine::Listeners onHit;

    void reflect(engine::Reflector& r) override {
        r.field("count", count);
        r.field("speed", speed);
        r.field("range", range);
        r.field("flag", flag);
        r.field("label", label);
        r.field("turn", turn);
        r.field("tint", tint);
        r.field("sea", sea);
        r.field("waves", waves);
        r.field("lead", lead);
        r.field("target", target);
        r.field("pivot", pivot);
        r.field("peer", peer);
        r.field("spawn", spawn);
        r.field("mesh", mesh);
        r.field("onHit", onHit);
    }
};

// Every other one made asks for a field the others skip: its reflect branches on state the
// content does not set, so a replay of the previous build does not fit it.
class Buoy : public Component {
public:
    static inline int made = 0;
    // Evaluated once per object, as it is constructed: with made at 0 the first Buoy gets false,
    // the second true, the third false. The test resets made, because the counter is static and
    // outlives a single test.
    bool lit = made++ % 2 == 1;
    float glow = 0;
    float height = 0;
    void reflect(engine::Reflector& r) override {
        if (lit) r.field("glow", glow);
        r.field("height", height);
    }
};

// The tree under root as JSON: every object's header, transform and component fields, with
// references written as paths inside the tree (or marked as outside it).
nlohmann::json snapshot(const SceneObject& root, const SceneObject& object) {
    // Turns a reference into text that is equal for equal trees. It climbs from the target, and if
    // it meets root, cuts root's own path off the front: a reference to Keep under Fort becomes
    // "/Keep". A replayed copy that pointed into the first copy would keep the "outside:" mark,
    // and so differ.
    engine::JsonWriter::RefEncoder encoder = [&root](SceneObject* target, Component* component) {
        std::string where = "outside:" + target->path();
        for (const engine::Transform* t = &target->transform(); t; t = t->parent())
            if (&t->object() == &root) where = target->path().substr(root.path().size());
        return nlohmann::json{{"at", where}, {"component", component ? component->componentType().name : ""}};
    };
    nlohmann::json node{{"name", object.name()},
                        {"tag", object.tag()},
                        {"layer", object.layer()},
                        {"active", object.activeSelf()}};
    for (const auto& c : object.components()) {
        engine::JsonWriter writer(encoder);
        c->reflect(writer);
        // The first push_back turns the missing entry into an array. An object without children
        // therefore has no "children" key at all.
        node["components"].push_back({{"type", c->componentType().name}, {"fields", writer.result()}});
    }
    for (engine::Transform* child : object.transform().children())
        node["children"].push_back(snapshot(root, child->object()));
    return node;
}

struct ContentReplay : ::testing::Test {
    void SetUp() override {
        engine::ComponentRegistry::global().add<Harbour>("Harbour");
        engine::ComponentRegistry::global().add<Buoy>("Buoy");
        // The test's name is part of the path, so tests of this fixture do not share a directory.
        dir = fs::temp_directory_path() /
              ("seaguard-replay-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "templates");
        // The pivot path starts at Gun, not at whatever the Gun is later placed in; Fort nests
        // this template to check that.
        write("templates/Gun.json", R"({"name": "Gun", "tag": "Weapon", "children": [{"name": "Barrel",
            "components": [{"type": "Harbour", "label": "barrel", "count": 2, "pivot": "Barrel"}]}]})");
        // Fort mixes good and bad content on purpose. Its second Harbour has a text for count and
        // an unknown field, spede, which the warning test counts, and is disabled so that the
        // enabled flag is covered as well.
        write("templates/Fort.json", R"({"name": "Fort", "layer": 3, "transform": {"position": [1, 2, 3]},
          "components": [{"type": "Harbour", "count": 3, "speed": 2.5, "range": 0.1, "flag": true,
             "label": "fort", "turn": [0, 90, 0], "tint": "#FF000080", "sea": "Storm",
             "waves": [{"boats": 3, "names": ["Heli_1", "Heli_2"], "from": [0, 1, 0]}, {"boats": 5}],
             "lead": {"boats": 9}, "target": "Keep/Gun/Barrel", "pivot": "Keep",
             "peer": {"path": "Keep/Gun/Barrel", "component": "Harbour"}, "spawn": "Gun", "mesh": null,
             "onHit": [{"target": "Keep", "component": "Harbour", "operation": "fire", "argument": 2}]},
            {"type": "Harbour", "enabled": false, "target": "/Lighthouse", "count": "many", "spede": 1}],
          "children": [{"name": "Keep", "active": false, "children": [
            {"template": "Gun", "transform": {"rotation": [0, 45, 0]},
             "components": [{"type": "Harbour", "label": "extra", "target": ""}],
             "overrides": [{"path": "Barrel", "component": "Harbour",
                            "values": {"count": 7, "target": "Keep", "waves": [{"boats": 1}]}},
                           {"path": "", "active": false}]}]}]})");
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& relative, const std::string& text) {
        // The stream is a temporary, closed at the end of the statement, so the whole file is on
        // disk before a test loads it.
        std::ofstream(dir / relative, std::ios::binary | std::ios::trunc) << text;
    }
    fs::path dir;
};

TEST_F(ContentReplay, ABuildAgainMakesWhatReadingTheJsonMade) {
    Buoy::made = 0;
    engine::test::TestWorld tw(1, dir);
    // Fort's second Harbour points at /Lighthouse, outside the template, so that object has to be
    // there before the builds.
    tw.create("Lighthouse");
    const engine::Template* fort = tw.world().resources().loadTemplate("Fort");
    ASSERT_NE(fort, nullptr);
    SceneObject* read = engine::instantiate(*fort);
    SceneObject* replayed = engine::instantiate(*fort);
    ASSERT_TRUE(read && replayed);
    // Compared as indented text, so that a failure shows the differing lines.
    EXPECT_EQ(snapshot(*replayed, *replayed).dump(1), snapshot(*read, *read).dump(1));

    // The fixture does reach every kind: spot checks on the replayed tree.
    auto* harbour = replayed->get<Harbour>();
    engine::Transform* barrelAt = replayed->transform().find("Keep/Gun/Barrel");
    ASSERT_TRUE(harbour && barrelAt);
    SceneObject* barrel = &barrelAt->object();
    EXPECT_EQ(harbour->peer.get(), barrel->get<Harbour>()) << "references point into their own copy";
    EXPECT_EQ(harbour->onHit.bindings().at(0).target.get(), &replayed->transform().find("Keep")->object());
    // Gun.json sets 2 for this count; the 7 comes from Fort's override and must survive the replay
    // too.
    EXPECT_EQ(barrel->get<Harbour>()->count, 7) << "overrides";
    EXPECT_EQ(barrel->get<Harbour>()->target.get(), &replayed->transform().find("Keep")->object());
    EXPECT_EQ(barrel->get<Harbour>()->pivot.get(), &barrel->transform()) << "the nested template's own paths";
    EXPECT_FALSE(replayed->components().back()->enabled());

    // A build whose reflect visits other fields than the recorded ones reads the JSON instead.
    write("templates/Beacon.json", R"({"components": [{"type": "Buoy", "glow": 0.5, "height": 4}]})");
    const engine::Template* beacon = tw.world().resources().loadTemplate("Beacon");
    ASSERT_NE(beacon, nullptr);
    SceneObject* plain = engine::instantiate(*beacon);
    SceneObject* lit = engine::instantiate(*beacon);
    // The first Buoy is not lit and never asks for glow, so it keeps 0 and the record holds height
    // alone. The second is lit and asks for glow first; getting 0.5 shows that the JSON was read
    // again.
    EXPECT_EQ(plain->get<Buoy>()->glow, 0.0f);
    EXPECT_EQ(lit->get<Buoy>()->glow, 0.5f);
    EXPECT_EQ(lit->get<Buoy>()->height, 4.0f);
}

TEST_F(ContentReplay, BadContentIsReportedOnTheFirstBuildOnly) {
    engine::test::TestWorld tw(1, dir);
    const engine::Template* fort = tw.world().resources().loadTemplate("Fort");
    ASSERT_NE(fort, nullptr);
    for (int i = 0; i < 3; ++i) engine::instantiate(*fort);
    // Three builds, yet one report each: a replay does not go through the faulty values again. The
    // index 1 is the second entry in the JSON's component list.
    for (const char* warning :
         {"components/1/count: expected a whole number", "components/1/spede: Harbour has no field"})
        EXPECT_EQ(tw.log().count(warning), 1u) << warning;
}

TEST_F(ContentReplay, AScenesChangedFileIsReadAnew) {
    const auto scene = [](int count) {
        // The fort's second Harbour points at /Lighthouse: the scene has one, as a playable scene must.
        return R"({"objects": [{"name": "Lighthouse"}, {"name": "Quay", "children": [{"template": "Fort", "name": "North"}],
            "components": [{"type": "Harbour", "count": )" +
               std::to_string(count) + R"(, "target": "/Quay/North"}]}]})";
    };
    write("scenes/Port.json", scene(4));
    engine::test::TestWorld tw(1, dir);
    std::vector<nlohmann::json> builds;
    for (int load = 0; load < 3; ++load) {
        if (load == 2) {
            // The stamp is taken before the rewrite and set one second later after it. Two quick
            // writes could otherwise carry the same time, and since "4" and "6" are equally long,
            // the file's size would not give the change away.
            const auto written = fs::last_write_time(dir / "scenes/Port.json");
            write("scenes/Port.json", scene(6));
            fs::last_write_time(dir / "scenes/Port.json", written + std::chrono::seconds(1));
        }
        ASSERT_TRUE(tw.world().scenes().loadNow("Port"));
        SceneObject* quay = tw.world().findObject("Quay");
        ASSERT_NE(quay, nullptr);
        EXPECT_EQ(quay->get<Harbour>()->target.get(), tw.world().findObject("Quay/North"));
        // The snapshot holds values and no pointers, so it stays usable when the next load
        // destroys this Quay.
        builds.push_back(snapshot(*quay, *quay));
    }
    EXPECT_EQ(builds[1], builds[0]) << "reloaded unchanged";
    // Index 0 of a snapshot's components is the transform, which puts the Quay's Harbour at index
    // 1.
    EXPECT_EQ(builds[2]["components"][1]["fields"]["count"], 6) << "the changed file, not the old record";
}

}  // namespace
