/*
 * Runs animators on clips and controllers written as JSON and checks state changes, keyframes,
 * events and the reporting of bad content. The fixture writes clips to a temporary content folder,
 * gun() builds a scene around a given controller, and frames() advances it at a fixed 60 frames a
 * second, so times in the tests follow from frame counts. Clip events call methods on EventLog by
 * name, and its list of marks shows which fired and in what order. The last test loads the gun's
 * clips from the default content instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AnimationClip.h"
#include "engine/media/Animator.h"
#include "engine/media/SoundAndAnimation.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Animator;
using engine::SceneObject;

// Notes the animation events that reach it by name, as the gun's components would.
class EventLog : public engine::Component {
public:
    std::vector<std::string> marks;
    void mark(std::string label) { marks.push_back(std::move(label)); }
    // Changes the state from inside an event, while the animator is still working through the
    // events of the clip that called it.
    void stopHere() { get<Animator>()->play("idle"); }
    // The names given here are what a clip's "function" field is matched against; Mark also
    // receives the event's "argument".
    static void methods(engine::Methods<EventLog> m) {
        m.add("Mark", &EventLog::mark);
        m.add("StopHere", &EventLog::stopHere);
    }
};

constexpr double kFrame = 1.0 / 60.0;

struct AnimatorTest : ::testing::Test {
    void SetUp() override {
        engine::media::registerSoundAndAnimation(engine::ComponentRegistry::global());
        engine::ComponentRegistry::global().add<EventLog>("EventLog");
        // The test's name is part of the path, so tests running side by side do not overwrite or
        // delete each other's clips.
        root = std::filesystem::temp_directory_path() /
               ("seaguard-animator-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        content = root / "content";
        std::filesystem::create_directories(content / "animations");
        // raise: lifts the child Rifle by 2 over one second.
        write("raise", R"({"length": 1.0, "tracks": [
            {"path": "Rifle", "property": "localPosition.y", "keys": [[0, 0], [1, 2]]}],
            "events": [{"time": 0, "function": "Mark", "argument": "raise start"},
                       {"time": 1.0, "function": "Mark", "argument": "raise end"}]})");
        // spin: a half-second loop that turns the object itself.
        write("spin", R"({"length": 0.5, "loop": true, "tracks": [
            {"property": "localEulerAngles.y", "keys": [[0, 0], [0.5, 90]]}],
            "events": [{"time": 0, "function": "Mark", "argument": "loop"},
                       {"time": 0.25, "function": "Mark", "argument": "half"}]})");
        // Both events share the time 0.1, so the first one switches state while the second is
        // still due in the same frame.
        write("halt", R"({"length": 1.0, "events": [{"time": 0.1, "function": "StopHere"},
            {"time": 0.1, "function": "Mark", "argument": "after halt"}]})");
        tw = std::make_unique<engine::test::TestWorld>(1, content);
    }
    void TearDown() override {
        // The world goes first, so nothing in it still uses the content folder when that is
        // deleted.
        tw.reset();
        std::filesystem::remove_all(root);
    }
    void write(const std::string& clip, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the clip is fully on disk
        // before an animator loads it.
        std::ofstream(content / "animations" / (clip + ".json")) << text;
    }
    // A gun with a Rifle child, an event log and an animator of the given controller.
    Animator& gun(const std::string& controller) {
        // The controller text is spliced in as bare JSON members of the Animator component, so it
        // must come without braces of its own.
        tw->buildScene(R"({"objects": [{"name": "Gun", "children": [{"name": "Rifle"}], "components": [
            {"type": "EventLog"}, {"type": "Animator", )" +
                       controller + "}]}]}");
        SceneObject* object = tw->world().findObject("Gun");
        log = object->get<EventLog>();
        return *object->get<Animator>();
    }
    void frames(int count) { tw->step(count, kFrame); }

    std::filesystem::path root, content;
    std::unique_ptr<engine::test::TestWorld> tw;
    // Points at the component owned by the scene; null until gun() has run.
    EventLog* log = nullptr;
};

// Exit times are in clip lengths, not seconds: 0.5 of the half-second spin is 0.25 s. The way from
// idle to aim needs both its condition and its exit time, while the way back needs the condition
// alone.
const char* kGunController = R"(
    "states": [{"name": "idle", "clip": "spin"}, {"name": "fire", "clip": "raise"},
               {"name": "aim", "clip": "raise", "speed": 2}],
    "transitions": [
        {"from": "*", "to": "fire", "conditions": [{"parameter": "Fire", "mode": "trigger"}]},
        {"from": "fire", "to": "idle", "hasExitTime": true, "exitTime": 1.0},
        {"from": "idle", "to": "aim", "conditions": [{"parameter": "Aim", "mode": "true"}],
         "hasExitTime": true, "exitTime": 0.5},
        {"from": "aim", "to": "idle", "conditions": [{"parameter": "Aim", "mode": "false"}]}])";

TEST_F(AnimatorTest, ATriggerSwitchesStateOnceAndTheExitTimeLeadsBack) {
    Animator& animator = gun(kGunController);
    frames(1);
    EXPECT_EQ(animator.currentStateName(), "idle") << "the first state is the default";

    animator.setTrigger("Fire");
    frames(1);
    EXPECT_EQ(animator.currentStateName(), "fire");
    // Half of the one-second clip. Had the trigger stayed set, the "*" transition would have
    // entered fire again and the time would be near zero.
    frames(30);
    EXPECT_NEAR(animator.normalizedTime(), 0.5f, 0.02f);
    EXPECT_EQ(animator.currentStateName(), "fire") << "the trigger was used up, nothing restarted the state";

    // Together with the frames above this passes 60 frames, the full second of the clip, so the
    // exit time of 1 is reached.
    frames(31);
    EXPECT_EQ(animator.currentStateName(), "idle") << "left at exit time 1";
}

TEST_F(AnimatorTest, BoolConditionsWaitForTheExitTimeOfALoopingState) {
    Animator& animator = gun(kGunController);
    frames(18);  // 0.3 s into the half-second loop: normalized 0.6, its 0.5 mark just passed
    animator.setBool("Aim", true);
    EXPECT_TRUE(animator.getBool("Aim"));
    // 39 frames are 0.65 s, or 1.3 loops. The mark at 0.5 was passed before Aim was set and must
    // not count afterwards.
    frames(21);  // normalized 1.3
    EXPECT_EQ(animator.currentStateName(), "idle") << "waits for the loop's next 0.5 mark";
    // 47 frames are 0.78 s, or 1.57 loops, just past the mark at 1.5.
    frames(8);  // normalized 1.57
    EXPECT_EQ(animator.currentStateName(), "aim");

    animator.setBool("Aim", false);
    frames(1);
    EXPECT_EQ(animator.currentStateName(), "idle") << "a false condition without exit time switches at once";
}

TEST_F(AnimatorTest, KeyframesMoveTheChildAndPlayRestartsTheState) {
    Animator& animator = gun(kGunController);
    auto& rifle = tw->world().findObject("Gun/Rifle")->transform();
    // X is set to a value no clip writes, so any change to it would show.
    rifle.setLocalPosition({0.5f, 0.0f, 0.0f});

    animator.play("fire");
    frames(30);
    EXPECT_NEAR(rifle.localPosition().y, 1.0f, 0.05f) << "linear between the keys";
    EXPECT_FLOAT_EQ(rifle.localPosition().x, 0.5f) << "axes no track moves stay";

    // Fire is already playing, so this checks that play() rewinds instead of ignoring a request
    // for the current state.
    animator.play("fire");
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.0f);
    frames(6);
    // 6 frames are 0.1 s, and a rise of 2 per second gives 0.2. Without the restart it would be
    // about 1.2.
    EXPECT_NEAR(rifle.localPosition().y, 0.2f, 0.05f) << "play() started the state over";
    // The event at time 0 fires at each start, once for each play() call.
    EXPECT_EQ(std::count(log->marks.begin(), log->marks.end(), "raise start"), 2);

    animator.play("idle");
    frames(1);
    EXPECT_FLOAT_EQ(rifle.localPosition().y, 0.0f) << "a state that does not move the rifle puts it back";
}

TEST_F(AnimatorTest, EventsFireOncePerPassAndAgainOnEveryLoop) {
    Animator& animator =
        gun(R"("states": [{"name": "idle", "clip": "spin"}, {"name": "fire", "clip": "raise"},
                                           {"name": "halt", "clip": "halt"}])");
    // The events fall at 0, 0.25, 0.5 and 0.75 s; the next would come at 1.0 s, which is not
    // reached.
    frames(55);  // 0.92 s of a 0.5 s loop
    EXPECT_EQ(log->marks, (std::vector<std::string>{"loop", "half", "loop", "half"}));

    log->marks.clear();
    animator.play("fire");
    // 70 frames are 1.17 s, past the end of the clip, so the event placed exactly at its length
    // must fire, and just once.
    frames(70);
    EXPECT_EQ(log->marks, (std::vector<std::string>{"raise start", "raise end"}))
        << "a clip that does not loop fires each event once";

    log->marks.clear();
    animator.play("halt");
    // A third of a second, well past the events at 0.1 s.
    frames(20);
    EXPECT_EQ(animator.currentStateName(), "idle");
    // Searches for the one mark instead of comparing the whole list, because idle's own loop
    // events add marks after the switch.
    EXPECT_TRUE(std::find(log->marks.begin(), log->marks.end(), "after halt") == log->marks.end())
        << "an event that switches state ends the old state's events";
}

TEST_F(AnimatorTest, BadContentIsReportedAndTheRestStillPlays) {
    // Breaks one thing per part: a negative length, an unknown property, a key that is not a
    // number and an event without a function. The second key and the Reload event are well formed,
    // so they must survive.
    write("broken", R"({"length": -1, "loop": true, "tracks": [
        {"property": "localPositon.x", "keys": [[0, 1]]},
        {"property": "localScale.x", "keys": [[0, "big"], [1, 2]]}],
        "events": [{"time": 0}, {"time": 0.5, "function": "Reload"}]})");
    Animator& animator =
        gun(R"("states": [{"name": "broken", "clip": "broken"}, {"name": "lost", "clip": "nowhere"}],
        "transitions": [{"from": "broken", "to": "gone", "hasExitTime": true},
                        {"from": "broken", "to": "lost"}])");
    // 130 frames are 2.17 s, so Reload at 0.5 s comes due twice, which the count of one message
    // below relies on.
    frames(130);  // two passes of the 1 s clip
    animator.setTrigger("Nope");
    animator.play("missing");

    // Problems inside a clip are reported as the file followed by the path of the faulty JSON
    // value, so an author can find the exact entry.
    const std::string file = "content/animations/broken.json: ";
    for (const std::string& expected :
         {file + "/tracks/0/property", file + "/tracks/1/keys/0", file + "/events/0/function",
          file + "/length", std::string("Animation clip not found: content/animations/nowhere.json"),
          std::string("(broken -> gone)"),
          std::string("(broken -> lost) has neither conditions nor an exit time"),
          std::string("has no trigger \"Nope\""), std::string("has no state named \"missing\"")}) {
        EXPECT_TRUE(tw->log().contains(engine::log::Level::Warning, expected)) << expected;
    }
    EXPECT_EQ(tw->log().count("Animation event Reload of clip broken has no receiver"), 1u)
        << "logged once, not on every loop";
    // With the key "big" dropped, the key [1, 2] is the only one left and sets the scale to 2.
    EXPECT_FLOAT_EQ(tw->world().findObject("Gun")->transform().localScale().x, 2.0f)
        << "the good key of the bad track still plays";
}

TEST(AnimationClips, TheGunClipsLoadCleanlyWithTheirEvents) {
    // Made without a content folder, unlike the fixture's world, so the clips written by the tests
    // above are not involved.
    engine::test::TestWorld tw;
    struct Case {
        const char* name;
        bool loop;
        float length;
        // Null means that the clip must have no events; otherwise it must have exactly this one.
        const char* event;
        float eventTime;
    };
    for (const Case& c :
         {Case{"gun_idle", true, 2.0f, nullptr, 0.0f}, Case{"gun_aim_up", false, 0.2f, nullptr, 0.0f},
          Case{"gun_fire", false, 0.15f, "Fire", 0.0f}, Case{"gun_fire_loop", true, 0.08f, "Fire", 0.0f},
          Case{"gun_reload", false, 2.0f, "AllowReloadingGun", 2.0f}}) {
        engine::AnimationClip clip = engine::AnimationClip::load(tw.world(), c.name);
        EXPECT_EQ(clip.loop, c.loop) << c.name;
        EXPECT_FLOAT_EQ(clip.length, c.length) << c.name;
        EXPECT_FALSE(clip.tracks.empty()) << c.name;
        if (c.event == nullptr) {
            EXPECT_TRUE(clip.events.empty()) << c.name;
            continue;
        }
        // An assertion and not an expectation, because the lines below read the first event and
        // must not run on an empty list.
        ASSERT_EQ(clip.events.size(), 1u) << c.name;
        EXPECT_EQ(clip.events[0].function, c.event);
        EXPECT_FLOAT_EQ(clip.events[0].time, c.eventTime);
    }
    // A clean load logs nothing. The message after << is evaluated on failure alone, so front() is
    // not called on an empty list.
    EXPECT_TRUE(tw.log().lines().empty()) << tw.log().lines().front().text;
}

}  // namespace
