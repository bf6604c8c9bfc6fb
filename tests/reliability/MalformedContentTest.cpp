/*
 * Breaks a temporary copy of the gameplay scene in one place at a time and checks how the game
 * reports it. The first test plays each broken copy headless, then compares the exit code and
 * looks for expected fragments in the captured log. The second steps a world from the boot scene
 * until the load fails, puts the error on screen and reads it back from the text objects. Both
 * derive each broken text from the scene as first read, so damage from one case never carries into
 * the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/LoadErrorScreen.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "tests/reliability/ReliabilityFixture.h"

namespace reliability {
namespace {

// Replaces the first `from` in text; the case is void when the content no longer has it.
std::string replaceFirst(std::string text, const std::string& from, const std::string& to) {
    // The text is a copy, so the caller's original stays intact. When nothing matches, the failure
    // is recorded without stopping the test and the text comes back unchanged. Matching is exact,
    // spaces included, so reformatting the scene file is enough to void a case.
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "the gameplay scene no longer holds " << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The opening of an object up to its name, without the comma or brace that follows. A replacement
// can therefore change the name, or put a whole object in front, and the rest of the original
// object still follows on.
const std::string kFirstObject = "{\"name\": \"Loader\"";

// Each broken gameplay scene either stops the game with an error naming the file and the JSON
// path (a scene that cannot load would leave the boot screen waiting for ever), or loads
// without the bad value and says where it was.
TEST(MalformedContent, BrokenGameplaySceneNamesFileAndPathAndNeverHangs) {
    struct Case {
        const char* what;
        std::function<std::string(const std::string&)> breakIt;
        // 1 when the scene must stop the game, 0 when it must load without the bad value.
        int exitCode;
        // Fragments that must each appear in some warning or error, not necessarily the same one.
        // Splitting a message this way leaves out parts such as the object's index.
        std::vector<std::string> said;
    };
    // The brackets balance, so the nesting depth is the only thing wrong: 200 levels against the
    // 128 named in the expected message.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    const Case cases[] = {
        {"empty",
         [](const std::string&) { return std::string(); },
         1,
         {"Gameplay.json: /: ", "unexpected end"}},
        {"truncated",
         [](const std::string& s) { return s.substr(0, s.size() / 2); },
         1,
         {"Gameplay.json: /objects/", "syntax error"}},
        {"not UTF-8",
         [](const std::string& s) {
             // The bytes FF and FE never occur in UTF-8. The literal is split after them because a
             // hex escape takes in every hex digit that follows, and the "ade" of "ader" would be
             // read as part of it.
             return replaceFirst(s, kFirstObject,
                                 "{\"name\": \"Lo\xff\xfe"
                                 "ader\"");
         },
         1,
         {"Gameplay.json: /objects/", "/name: ", "UTF-8"}},
        {"too deep",
         [&](const std::string& s) {
             return replaceFirst(s, kFirstObject, "{\"deep\": " + deep + "}, " + kFirstObject);
         },
         1,
         {"Gameplay.json: /objects/", "/deep/0/0/", "deeper than 128"}},
        {"number beyond double",
         [](const std::string& s) {
             // Well-formed JSON, but far above the largest double, about 1.8e308.
             return replaceFirst(s, "\"totalTargets\": 3", "\"totalTargets\": 1e999");
         },
         1,
         {"Gameplay.json: /objects/", "/totalTargets: ", "1e999"}},
        {"duplicate key",
         [](const std::string& s) {
             return replaceFirst(s, "\"totalTargets\": 3", "\"totalTargets\": 3, \"totalTargets\": 4");
         },
         1,
         {"Gameplay.json: /objects/", "/totalTargets: ", "given twice"}},
        {"not a scene",
         [](const std::string&) { return std::string("[1, 2]"); },
         1,
         {"Gameplay.json: /: expected {\"objects\""}},
        {"float field beyond float",
         [](const std::string& s) {
             // 1e300 fits a double but not a float, whose largest value is about 3.4e38. The file
             // can thus be read and just this field is refused, unlike 1e999 above, which stops
             // the game.
             return replaceFirst(s, "\"PlayerHealthValue\": 100", "\"PlayerHealthValue\": 1e300");
         },
         0,
         {"Gameplay.json: /objects/", "/PlayerHealthValue: 1e+300 is out of range for a 32-bit float"}},
        {"whole number beyond 64 bits",
         [](const std::string& s) {
             return replaceFirst(s, "\"totalTargets\": 3", "\"totalTargets\": 99999999999999999999999");
         },
         0,
         {"Gameplay.json: /objects/", "/totalTargets: ", "does not fit a 32-bit integer"}},
        {"whole number just past 64 bits unsigned",
         [](const std::string& s) {
             // This is 2^64 - 1. Simply cut down to 32 signed bits it would become -1, so the
             // message has to show the number in full.
             return replaceFirst(s, "\"totalTargets\": 3", "\"totalTargets\": 18446744073709551615");
         },
         0,
         {"/totalTargets: 18446744073709551615 does not fit a 32-bit integer"}},
        // What leaves a mission unplayable stops the game at load, naming the file and the place.
        {"a gun template that does not exist",
         [](const std::string& s) {
             // Matching two neighbouring names ties the change to the list of guns, where the
             // first entry gives the index 0 in the expected path.
             return replaceFirst(s, "\"Gun_Sniper\", \"Gun_Rocket\"", "\"Gun_Snipr\", \"Gun_Rocket\"");
         },
         1,
         {"Gameplay.json: /objects/0/components/0/gunSetup/0: no template named \"Gun_Snipr\""}},
        {"the list of guns written as one name",
         [](const std::string& s) {
             return replaceFirst(s, "[\"Gun_Sniper\", \"Gun_Rocket\", \"Gun_BurstMG\", \"Gun_CrosshairMG\"]",
                                 "\"Gun_Sniper\"");
         },
         1,
         {"Gameplay.json: /objects/0/components/0/gunSetup: expected an array, got a string"}},
        {"an enemy template that does not exist",
         [](const std::string& s) {
             return replaceFirst(s, "\"planesPrefabName\": \"Tutorial_Planes\"",
                                 "\"planesPrefabName\": \"Tutorial_Plains\"");
         },
         1,
         {"/levels/0/planesPrefabName: no template named \"Tutorial_Plains\""}},
        {"a level object that does not exist",
         [](const std::string& s) {
             return replaceFirst(s, "\"gunSetupPos\": \"Levels/Level1/GunPos\"",
                                 "\"gunSetupPos\": \"Levels/Level1/GunPoz\"");
         },
         1,
         {"/levels/0/gunSetupPos: no object at path \"Levels/Level1/GunPoz\""}},
        {"a level with more targets than aircraft",
         [](const std::string& s) { return replaceFirst(s, "\"totalTargets\": 3", "\"totalTargets\": 4"); },
         1,
         {"/levels/0/planesPrefabName: the template \"Tutorial_Planes\" sends 3 aircraft but the level "
          "counts 4"}},
        {"text after a NUL byte",
         [](const std::string& s) { return s + std::string("\0 junk }}}", 10); },
         1,
         {"Gameplay.json: byte ", " is a NUL byte"}},
    };
    TempFolder folder("content");
    const fs::path content = copyContent(folder.path());
    const fs::path scene = content / "scenes" / "Gameplay.json";
    const std::string original = readText(scene);
    engine::log::setConsole(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeText(scene, c.breakIt(original));
        // Made afresh before each run, so a message from an earlier case cannot satisfy this one.
        engine::log::Capture capture;
        EXPECT_EQ(playHeadless(content, 600), c.exitCode);
        for (const std::string& text : c.said) {
            bool found = false;
            for (const auto& line : capture.lines())
                if (engine::log::isProblem(line.level) && line.text.find(text) != std::string::npos)
                    found = true;
            EXPECT_TRUE(found) << "no warning or error says \"" << text << "\"";
        }
        // A scene that stops the game must also be named in a summary at error level, besides the
        // detail checked above.
        if (c.exitCode != 0) {
            EXPECT_TRUE(capture.contains(engine::log::Level::Error, "Scene Gameplay cannot be loaded"));
        }
    }
    engine::log::setConsole(true);
}

// In a window the failure goes on screen over the boot scene: the player sees which file and
// which place in it stopped the game, whether the file could not be read or it names a gun
// that is not there.
TEST(MalformedContent, TheLoadErrorShowsFileAndPathOnScreen) {
    TempFolder folder("content");
    const fs::path content = copyContent(folder.path());
    const fs::path scene = content / "scenes" / "Gameplay.json";
    const std::string original = readText(scene);
    struct Case {
        std::string text;
        std::string detailSays;
        // A file that cannot be read replaces nothing; a scene that names what is not there
        // was already built in the boot scene's place, and goes.
        bool overBoot;
    };
    // The first text fails while it is being read, as 1e999 is no double. The second is sound JSON
    // whose misspelt gun is the second in the list, hence gunSetup/1.
    const Case cases[] = {
        {"{\"objects\": [{\"name\": 1e999}]}", "Gameplay.json: /objects/0/name: ", true},
        {replaceFirst(original, "\"Gun_Rocket\"", "\"Gun_Rokcet\""),
         "Gameplay.json: /objects/0/components/0/gunSetup/1: no template named \"Gun_Rokcet\"", false},
    };
    engine::log::setConsole(false);
    for (const auto& [text, detailSays, overBoot] : cases) {
        SCOPED_TRACE(detailSays);
        writeText(scene, text);
        app::registerAllComponents();
        engine::WorldDesc desc;
        desc.contentDir = content;
        engine::World world(std::move(desc));
        ASSERT_TRUE(world.scenes().loadNow("Boot"));
        // Ends at the first frame with a load error. If none comes, it gives up after 600 frames,
        // ten seconds of game time, and the check below fails instead of the test hanging.
        for (int frame = 0; frame < 600 && world.scenes().loadError().empty(); ++frame)
            world.tick(1.0 / 60.0);
        ASSERT_FALSE(world.scenes().loadError().empty());
        app::showLoadError(world, world.scenes().loadError());
        engine::SceneObject* headline = world.findObject("LoadError/Headline");
        // Stops here if either object is missing, because the headline is dereferenced next.
        ASSERT_TRUE(headline && world.findObject("LoadError/Detail"));
        EXPECT_EQ(headline->get<engine::Text>()->text, "Scene Gameplay cannot be loaded");
        // The detail goes over as many lines as it needs, each short enough for the screen.
        std::string detail;
        // The lines are named "Detail", "Detail 2", "Detail 3" and so on, and the first missing
        // name ends the loop. Joining them with single spaces lets the search below match a
        // message that was wrapped between words.
        for (int n = 1; engine::SceneObject* line = world.findObject(
                            n == 1 ? "LoadError/Detail" : "LoadError/Detail " + std::to_string(n));
             ++n) {
            const std::string& shown = line->get<engine::Text>()->text;
            EXPECT_LE(shown.size(), 100u) << shown;
            detail += (detail.empty() ? "" : " ") + shown;
        }
        EXPECT_NE(detail.find(detailSays), std::string::npos) << detail;
        // This object stands for the boot scene: it must still be there after the unreadable file
        // and be gone after the misspelt gun.
        EXPECT_EQ(world.findObject("Canvas/BarFrame") != nullptr, overBoot);
        EXPECT_EQ(world.findObject("LevelManager"), nullptr) << "nothing of the broken scene plays";
    }
    engine::log::setConsole(true);
}

}  // namespace
}  // namespace reliability
