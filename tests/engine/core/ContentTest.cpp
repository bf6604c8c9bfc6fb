/*
 * Checks how JSON content becomes live objects: fields of many kinds, references, template
 * instances with overrides, scene changes, and the reports that faulty content produces. Sample is
 * the component most of the content sets, and it also logs its creation and destruction into the
 * list behind teardown(), from which tests read the order of events. The fixture gives each test
 * its own temporary directory for scenes and templates and empties that list first. Faults come in
 * two grades: a warning skips the faulty part and the build goes on, while an error makes a scene
 * load fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Content.h"
#include "engine/core/Reflect.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Component;
using engine::Ref;
using engine::SceneObject;

enum class Mode { Calm, Storm };
// The numbers have to agree with the enumerators, as they link a name in the JSON to its value.
constexpr engine::EnumName kModeNames[] = {{"Calm", 0}, {"Storm", 1}};
std::span<const engine::EnumName> enumNames(Mode) { return kModeNames; }

struct Level {
    int totalTargets = 0;
    std::vector<std::string> names;
    void reflect(engine::Reflector& r) {
        r.field("totalTargets", totalTargets);
        r.field("names", names);
    }
};

// One list for the whole program, created on first use. In spite of its name it receives "create"
// lines as well as "destroy" lines, in the order in which they happen.
std::vector<std::string>& teardown() {
    static std::vector<std::string> lines;
    return lines;
}

// Exercises the field kinds that scene data sets.
class Sample : public Component {
public:
    int count = 1;
    float speed = 0;
    bool flag = false;
    std::string label;
    glm::vec3 offset{0};
    glm::quat turn{1, 0, 0, 0};
    engine::Color tint;
    Mode mode = Mode::Calm;
    std::vector<Level> levels;
    Ref<SceneObject> target;
    Ref<engine::Transform> pivot;
    Ref<Sample> peer;
    engine::TemplateRef bullet;

    void reflect(engine::Reflector& r) override {
        r.field("count", count);
        r.field("speed", speed);
        r.field("flag", flag);
        r.field("label", label);
        r.field("offset", offset);
        r.field("turn", turn);
        r.field("tint", tint);
        r.field("mode", mode);
        r.field("levels", levels);
        r.field("target", target);
        r.field("pivot", pivot);
        r.field("peer", peer);
        r.field("bullet", bullet);
    }
    // The label tells the entries apart. It is already read from the content when onCreate runs,
    // which is why the tests can expect lines such as "create boat".
    void onDestroy() override { teardown().push_back("destroy " + label); }
    void onCreate() override { teardown().push_back("create " + label); }
};

struct Content : ::testing::Test {
    void SetUp() override {
        engine::ComponentRegistry::global().add<Sample>("Sample");
        // The list is static, so lines from an earlier test would still be in it.
        teardown().clear();
        dir = std::filesystem::temp_directory_path() /
              ("seaguard-content-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "templates");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void write(const std::string& relative, const std::string& text) {
        std::ofstream(dir / relative) << text;
    }
    std::filesystem::path dir;
};

TEST_F(Content, FieldsOfEveryKindAreReadAndBadOnesAreReportedWithTheirPath) {
    engine::test::TestWorld tw(1, dir);
    // The second argument is the file name that the messages begin with; the text itself is passed
    // in memory. Gun names Boat although Boat comes after it, so references can be resolved only
    // when both objects exist.
    tw.buildScene(R"({"objects": [
      {"name": "Gun", "children": [{"name": "Pivot"}],
       "components": [{"type": "Sample", "count": 3, "speed": 2.5, "flag": true, "label": "gun",
                       "offset": [1, 2, 3], "turn": [0, 90, 0], "tint": "#FF000080", "mode": "Storm",
                       "levels": [{"totalTargets": 3, "names": ["Heli_1", "Heli_2"]}, {"totalTargets": 5}],
                       "target": "Boat", "pivot": "Gun/Pivot", "peer": {"path": "Boat", "component": "Sample"},
                       "bullet": "BulletPrefab"}]},
      {"name": "Boat", "components": [{"type": "Sample", "label": "boat", "count": "many", "mode": "Gale",
                                       "levels": 4, "spede": 1, "target": "Nowhere"},
                                      {"type": "NoSuchThing"}]}
    ]})",
                  "content/scenes/Fixture.json");
    auto* gun = tw.world().findObject("Gun")->get<Sample>();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->count, 3);
    EXPECT_FLOAT_EQ(gun->speed, 2.5f);
    EXPECT_TRUE(gun->flag);
    EXPECT_EQ(gun->offset, glm::vec3(1, 2, 3));
    // A turn of 90 degrees about the y axis carries the z axis onto the x axis, so the x part of
    // the turned vector is 1.
    EXPECT_NEAR((gun->turn * glm::vec3(0, 0, 1)).x, 1.0f, 1e-5f);
    // The last two digits of the tint are its alpha: hexadecimal 80 is 128, and 128 / 255 is about
    // 0.5.
    EXPECT_NEAR(gun->tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(gun->mode, Mode::Storm);
    ASSERT_EQ(gun->levels.size(), 2u);
    EXPECT_EQ(gun->levels[0].names, (std::vector<std::string>{"Heli_1", "Heli_2"}));
    EXPECT_EQ(gun->levels[1].totalTargets, 5);
    EXPECT_EQ(gun->target.get(), tw.world().findObject("Boat"));
    EXPECT_EQ(gun->pivot.get(), &tw.world().findObject("Gun/Pivot")->transform());
    EXPECT_EQ(gun->peer.get(), tw.world().findObject("Boat")->get<Sample>());
    EXPECT_EQ(gun->bullet.name, "BulletPrefab");

    auto* boat = tw.world().findObject("Boat")->get<Sample>();
    ASSERT_NE(boat, nullptr) << "a bad field skips only that field";
    // The text "many" was refused, so count keeps the 1 it was constructed with.
    EXPECT_EQ(boat->count, 1);
    // The path counts from zero: Boat is the second object, its Sample is component 0 and the
    // unknown type is component 1.
    const std::string file = "content/scenes/Fixture.json: /objects/1/components/";
    for (const std::string& expected :
         {file + "0/count: expected a whole number, got a string", file + "0/mode: unknown name \"Gale\"",
          file + "0/spede: Sample has no field", file + "1: unknown component type \"NoSuchThing\""}) {
        EXPECT_TRUE(tw.log().contains(engine::log::Level::Warning, expected)) << expected;
    }
    // What leaves its users with nothing (a list that is not one, a path that leads nowhere) is
    // an error: a scene load that meets one fails.
    for (const std::string& expected : {file + "0/levels: expected an array, got a number",
                                        file + "0/target: no object at path \"Nowhere\""}) {
        EXPECT_TRUE(tw.log().contains(engine::log::Level::Error, expected)) << expected;
    }
}

// A scene that names what is not there cannot be played: the load fails with the first such
// fault, naming the file and the JSON path, and nothing of the scene is left running. Mended,
// the same scene loads.
TEST_F(Content, ASceneThatNamesWhatIsNotThereFailsToLoadWithTheFileAndThePath) {
    write("templates/Gun.json", R"({"name": "Gun", "children": [{"name": "Barrel"}]})");
    write("templates/BulletPrefab.json", R"({"name": "Bullet"})");
    // The intact scene, from which each case below makes a broken one by changing a single piece
    // of text. Its order gives the numbers in the expected paths: Rifle is /objects/1 and Manager
    // is /objects/2.
    const std::string good = R"({"objects": [{"name": "Boat"},
        {"template": "Gun", "name": "Rifle", "overrides": [{"path": "Barrel", "active": true}]},
        {"name": "Manager", "components": [{"type": "Sample", "label": "manager", "target": "Boat",
                                            "bullet": "BulletPrefab", "levels": [{"names": ["Heli"]}]}]}]})";
    // In each case the text in from is replaced by to, and said must then appear in the load
    // error; what only labels a failure.
    struct Case {
        const char* what;
        std::string from, to;
        const char* said;
    };
    const Case cases[] = {
        {"a missing object", "\"target\": \"Boat\"", "\"target\": \"Bota\"",
         "Broken.json: /objects/2/components/0/target: no object at path \"Bota\""},
        {"a missing template", "\"template\": \"Gun\"", "\"template\": \"Gnu\"",
         "Broken.json: /objects/1/template: no template named \"Gnu\""},
        {"a missing template named in a field", "\"bullet\": \"BulletPrefab\"", "\"bullet\": \"BuletPrefab\"",
         "Broken.json: /objects/2/components/0/bullet: no template named \"BuletPrefab\""},
        {"a missing object in a template", "\"path\": \"Barrel\"", "\"path\": \"Barel\"",
         "Broken.json: /objects/1/overrides/0/path: the template has no object \"Barel\""},
        {"a list written as one value", "\"names\": [\"Heli\"]", "\"names\": \"Heli\"",
         "Broken.json: /objects/2/components/0/levels/0/names: expected an array, got a string"},
    };
    for (const Case& c : cases) {
        std::string broken = good;
        // Guards the table against later edits of the scene: if the text to replace is no longer
        // found, the case stops here with its label.
        ASSERT_NE(broken.find(c.from), std::string::npos) << c.what;
        broken.replace(broken.find(c.from), c.from.size(), c.to);
        write("scenes/Broken.json", broken);
        // A new world for each case, so a load error or an object left from the case before cannot
        // affect this one.
        engine::test::TestWorld tw(1, dir);
        tw.world().scenes().setBuildList({"Broken"});
        EXPECT_FALSE(tw.world().scenes().loadNow("Broken")) << c.what;
        const std::string& error = tw.world().scenes().loadError();
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the phrase.
        EXPECT_EQ(error.rfind("Scene Broken cannot be loaded: ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.said), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(tw.world().findObject("Manager"), nullptr) << c.what << ": nothing of the scene runs";

        // The mended file is loaded in the same world that has just refused the broken one, which
        // shows that a failed load does not block the next.
        write("scenes/Broken.json", good);
        EXPECT_TRUE(tw.world().scenes().loadNow("Broken"))
            << c.what << " mended: " << tw.world().scenes().loadError();
        EXPECT_NE(tw.world().findObject("Manager"), nullptr);
    }
}

// A NUL byte ends the text for a reader that stops at it, and the rest is lost without a word.
TEST_F(Content, TextAfterANulByteIsRefusedWithTheFileAndTheOffset) {
    engine::test::TestWorld tw(1, dir);
    std::string error;
    // The length is given because a string built from the bare literal would end at the NUL. The
    // JSON takes 8 bytes, offsets 0 to 7, so the NUL sits at offset 8; with the 9 bytes after it
    // that makes 18.
    const std::string inMemory("{\"a\": 1}\0 junk }}}", 18);
    EXPECT_FALSE(engine::content::parse(inMemory, error).has_value());
    EXPECT_NE(error.find("byte 8: a NUL byte"), std::string::npos) << error;

    // The same check by way of a file: the JSON is 15 bytes long, the NUL is at offset 15, and the
    // total is 25.
    write("scenes/Nul.json", std::string("{\"objects\": []}\0 junk }}}", 25));
    tw.world().scenes().setBuildList({"Nul"});
    EXPECT_FALSE(tw.world().scenes().loadNow("Nul"));
    EXPECT_NE(tw.world().scenes().loadError().find("Nul.json: byte 15 is a NUL byte"), std::string::npos)
        << tw.world().scenes().loadError();
}

TEST_F(Content, CopiesRemapReferencesInsideTheCopyAndKeepOutsideOnes) {
    engine::test::TestWorld tw(1, dir);
    // Made before the template is instantiated, because /Outside is looked up in the scene and not
    // inside the copy.
    SceneObject& outside = tw.create("Outside");
    write("templates/Boat.json", R"({"name": "Boat", "children": [{"name": "Deck"}],
        "components": [{"type": "Sample", "label": "boat", "pivot": "Deck", "target": "/Outside"}]})");
    const engine::Template* boat = tw.world().resources().loadTemplate("Boat");
    ASSERT_NE(boat, nullptr);
    SceneObject* first = engine::instantiate(*boat);
    SceneObject* second = engine::instantiate(*boat);
    ASSERT_TRUE(first && second);
    // Each copy's pivot must be its own Deck. Comparing both copies catches a reference that was
    // resolved once and then shared.
    EXPECT_EQ(first->get<Sample>()->pivot.get(), &first->transform().find("Deck")->transform());
    EXPECT_EQ(second->get<Sample>()->pivot.get(), &second->transform().find("Deck")->transform());
    EXPECT_EQ(first->get<Sample>()->target.get(), &outside);

    // A reference from the object to its own component. It counts as inside the copied tree, so
    // the copy's peer must be the copy's Sample and not the original's.
    first->get<Sample>()->peer = first->get<Sample>();
    // Copies a live object instead of a template, at a given position and rotation, so values set
    // after the first build are carried over as well.
    SceneObject* copy = engine::instantiate(*first, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    auto* sample = copy->get<Sample>();
    EXPECT_EQ(sample->pivot.get(), &copy->transform().find("Deck")->transform()) << "inside: remapped";
    EXPECT_EQ(sample->peer.get(), sample);
    EXPECT_EQ(sample->target.get(), &outside) << "outside: kept";
    EXPECT_EQ(copy->transform().position(), glm::vec3(5, 0, 0));
    EXPECT_EQ(teardown().back(), "create boat") << "the copy's creation step ran before instantiate returned";
    // A name without a template gives null, which callers have to check before they instantiate.
    EXPECT_EQ(tw.world().resources().loadTemplate("Heli_9"), nullptr);
    EXPECT_EQ(tw.world().resources().loadTemplate("../scenes/Boot"), nullptr);
}

TEST_F(Content, TemplateInstancesInScenesTakeOverrides) {
    engine::test::TestWorld tw(1, dir);
    write("templates/Gun.json", R"({"name": "Gun", "children": [{"name": "Barrel",
        "components": [{"type": "Sample", "label": "barrel", "count": 2}]}]})");
    // The override's path starts at the instance, where Barrel lives, while the target in its
    // values names an object of the scene. The count of 7 replaces the template's 2.
    tw.buildScene(R"({"objects": [{"name": "Target"},
        {"template": "Gun", "name": "Rifle", "transform": {"position": [0, 1, 0]},
         "overrides": [{"path": "Barrel", "component": "Sample", "values": {"count": 7, "target": "Target"}}]}]})");
    SceneObject* rifle = tw.world().findObject("Rifle");
    ASSERT_NE(rifle, nullptr);
    auto* barrel = rifle->transform().find("Barrel")->object().get<Sample>();
    EXPECT_EQ(barrel->count, 7);
    EXPECT_EQ(barrel->target.get(), tw.world().findObject("Target"));
    EXPECT_EQ(rifle->transform().position(), glm::vec3(0, 1, 0));
}

TEST_F(Content, LoadingASceneTearsTheOldOneDownFirstAndKeepsSurvivors) {
    write("scenes/Boot.json",
          R"({"objects": [{"name": "Loader", "components": [{"type": "Sample", "label": "boot"}]}]})");
    write("scenes/Gameplay.json",
          R"({"objects": [{"name": "Manager", "components": [{"type": "Sample", "label": "game"}]}]})");
    // Cut off in the middle of an object, so it fails in the parser before a single object could
    // be built.
    write("scenes/Broken.json", R"({"objects": [ {"name": )");
    engine::test::TestWorld tw(1, dir);
    ASSERT_TRUE(tw.world().scenes().loadNow("Boot"));
    SceneObject& keeper = tw.create("Keeper");
    keeper.keepAcrossScenes();
    Ref<SceneObject> loader(tw.world().findObject("Loader"));
    // Drops the "create boot" line, so that the list holds just what the change of scene does.
    teardown().clear();

    auto load = tw.world().scenes().loadAsync(1);
    // Holds the load back just before the switch: progress stops at 0.9 and the old scene goes on
    // living, however many steps pass.
    load->allowActivation = false;
    tw.step(3);
    EXPECT_FALSE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_TRUE(loader);
    load->allowActivation = true;
    // One step after activation is allowed, the switch happens as a whole: the old scene's objects
    // are destroyed before the new one's are created, as the order of the two lines shows.
    tw.step();
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(teardown(), (std::vector<std::string>{"destroy boot", "create game"}));
    // Loader went with its scene, so the Ref is false; Keeper stayed because keepAcrossScenes was
    // called on it.
    EXPECT_FALSE(loader);
    EXPECT_NE(tw.world().findObject("Keeper"), nullptr);
    EXPECT_EQ(tw.world().scenes().activeScene().name, "Gameplay");

    EXPECT_FALSE(tw.world().scenes().loadNow("Broken"));
    EXPECT_TRUE(tw.log().contains(engine::log::Level::Error, "Scene Broken cannot be loaded"));
    EXPECT_NE(tw.world().findObject("Manager"), nullptr) << "a scene that cannot be parsed replaces nothing";
}

TEST_F(Content, RefusesNestingDeeperThanTheLimit) {
    std::string deep;
    // The 200 opening brackets are all closed again, which leaves the depth as the one thing wrong
    // with the text. The limit named in the error is 128.
    for (int i = 0; i < 200; ++i) deep += "[";
    for (int i = 0; i < 200; ++i) deep += "]";
    std::string error;
    EXPECT_FALSE(engine::content::parse(deep, error).has_value());
    EXPECT_NE(error.find("deeper than 128"), std::string::npos);
    // Standard JSON has no comments, but this parser accepts a line comment, and content files may
    // use one.
    EXPECT_TRUE(engine::content::parse("// a comment\n{\"a\": 1}", error).has_value());
}

}  // namespace
