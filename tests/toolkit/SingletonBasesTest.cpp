/*
 * Checks how four kinds of shared instance are found, created and kept unique, each through a
 * minimal type derived from one base. A test builds its own world, arranges what the static
 * accessor will meet (two copies, one, none, a file on disk), calls it and compares addresses,
 * handles or log lines. The manager kind makes an object when it has to, while the plain component
 * kind returns null.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "tests/support/TestWorld.h"
#include "toolkit/SafeInstancedComponent.h"
#include "toolkit/SafeInstancedManagerComponent.h"
#include "toolkit/SafeInstancedRecord.h"
#include "toolkit/Singleton.h"

namespace {

class TweenKeeper : public SafeInstancedManagerComponent<TweenKeeper> {};
class EffectsKeeper : public SafeInstancedComponent<EffectsKeeper> {};
class StoreScreen : public Singleton<StoreScreen> {};

struct MissingSettings : SafeInstancedRecord<MissingSettings> {
    void reflect(engine::Reflector&) {}
};

struct FireSettings : SafeInstancedRecord<FireSettings> {
    // The default of 1 differs from the 3 in the file, so reading 3 proves that the file was
    // applied.
    int32_t shotsPerBurst = 1;
    void reflect(engine::Reflector& r) { r.field("shotsPerBurst", shotsPerBurst); }
};

TEST(SingletonBases, DuplicateManagersAreAllDestroyedAndAFreshOneIsMade) {
    engine::test::TestWorld tw;
    // The registry is global and outlives the world, so both manager tests register this name in
    // one run.
    engine::ComponentRegistry::global().add<TweenKeeper>("TweenKeeper");
    engine::SceneObject& a = tw.create("A");
    engine::SceneObject& b = tw.create("B");
    a.add<TweenKeeper>();
    b.add<TweenKeeper>();
    // Handles are taken before the lookup because a and b dangle once their objects are destroyed,
    // while a Ref then tests false.
    engine::Ref<engine::SceneObject> first(a);
    engine::Ref<engine::SceneObject> second(b);

    // One call does everything checked below: it logs the error, destroys both copies and makes a
    // new keeper. No step follows, so the copies must be gone when it returns.
    TweenKeeper& keeper = TweenKeeper::instance();
    EXPECT_TRUE(tw.log().contains(
        engine::log::Level::Error,
        "Class TweenKeeper exists multiple times in violation of singleton pattern. Destroying all copies"));
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(keeper.object().name(), "TweenKeeper");
    EXPECT_TRUE(keeper.object().survivesSceneChanges());
    EXPECT_EQ(&TweenKeeper::instance(), &keeper);
}

TEST(SingletonBases, ALoneManagerInTheSceneIsAdoptedAndRenamed) {
    engine::test::TestWorld tw;
    engine::ComponentRegistry::global().add<TweenKeeper>("TweenKeeper");
    TweenKeeper& placed = tw.create("Managers").add<TweenKeeper>();
    EXPECT_EQ(&TweenKeeper::instance(), &placed);
    EXPECT_EQ(placed.object().name(), "TweenKeeper");
    EXPECT_FALSE(placed.object().survivesSceneChanges()) << "one found in a scene lives with that scene";
}

TEST(SingletonBases, ASceneLookupFindsAComponentOnASwitchedOffObject) {
    engine::test::TestWorld tw;
    engine::SceneObject& holder = tw.create("Effects");
    // Switched off before the component is added, so the keeper is never on an active object and
    // the lookup has to include inactive ones.
    holder.setActive(false);
    EffectsKeeper& keeper = holder.add<EffectsKeeper>();
    EXPECT_EQ(EffectsKeeper::instance(), &keeper);
    // Destruction is immediate, so the next lookup must notice it without a frame in between and
    // not return the old address.
    engine::destroyNow(holder);
    EXPECT_EQ(EffectsKeeper::instance(), nullptr) << "never made when the scene has none";
}

TEST(SingletonBases, ALaterSingletonDestroysItsOwnObject) {
    engine::test::TestWorld tw;
    StoreScreen& first = tw.create("Store").add<StoreScreen>();
    engine::SceneObject& later = tw.create("Store (copy)");
    engine::Ref<engine::SceneObject> laterRef(later);
    StoreScreen& copy = later.add<StoreScreen>();
    // The copy knows it is a duplicate as soon as it is added, but its object goes only during the
    // step, so copy must not be touched after that.
    EXPECT_TRUE(copy.isDuplicate());
    tw.step();
    EXPECT_FALSE(laterRef);
    EXPECT_EQ(StoreScreen::Instance(), &first);
}

TEST(SingletonBases, AMissingRecordIsReportedAtEveryRead) {
    engine::test::TestWorld tw;
    EXPECT_EQ(MissingSettings::instance(), nullptr);
    // The second read must report again: the count of 2 below fails if the first miss is
    // remembered silently.
    EXPECT_EQ(MissingSettings::instance(), nullptr);
    EXPECT_EQ(tw.log().count("No record MissingSettings of type MissingSettings"), 2u);
}

TEST(SingletonBases, ARecordIsLoadedByItsTypesNameOnceForTheRun) {
    // The process id keeps test processes that run side by side out of each other's folder.
    const std::filesystem::path content =
        std::filesystem::path(testing::TempDir()) / ("records-" + std::to_string(::getpid()));
    std::filesystem::create_directories(content / "records");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the world reads it.
    std::ofstream(content / "records" / "FireSettings.json") << R"({"shotsPerBurst": 3})";
    engine::test::TestWorld tw(1, content);
    FireSettings* settings = FireSettings::instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->shotsPerBurst, 3);
    // Changes the record in memory only. A fresh load would bring back 3, so reading 5 shows that
    // the same object is returned.
    settings->shotsPerBurst = 5;
    EXPECT_EQ(FireSettings::instance()->shotsPerBurst, 5) << "the same record, not a fresh load";
    std::filesystem::remove_all(content);
}

}  // namespace
