#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/media/audio/ClipLibrary.h"
#include "tests/engine/media/audio/AudioContent.h"

namespace engine::audio {
namespace {

TEST(ClipLibrary, LoadsAClipOnceAndKeepsIt) {
    ClipLibrary library(testing::audioContentFolder());
    const ClipRef first = library.load("click");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "click");
    EXPECT_FALSE(first->empty());
    EXPECT_EQ(library.load("click"), first);
}

TEST(ClipLibrary, LoadAllMakesEveryClipOfTheFolderWithItsSamples) {
    ClipLibrary library(testing::audioContentFolder());
    library.setSamplesWanted(false);
    EXPECT_TRUE(library.load("coin")->silent());
    library.setSamplesWanted(true);
    library.loadAll();
    for (const char* name : {"coin", "blast", "plane_engine", "click"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(library.isLoaded(name));
        EXPECT_FALSE(library.load(name)->silent());
        EXPECT_FALSE(library.load(name)->samples.empty());
    }
}

// A batch made on the worker gives every clip of the folder exactly as making it at once does,
// loads wait for the clip they ask for, and a library can go while its batch is under way.
TEST(ClipLibrary, ClipsMadeInTheBackgroundMatchClipsMadeAtOnce) {
    ClipLibrary atOnce(testing::audioContentFolder());
    atOnce.loadAll();
    ClipLibrary background(testing::audioContentFolder());
    background.loadAllInBackground();
    for (const char* name : {"blast", "click", "coin", "plane_engine"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(background.isLoaded(name));
        const ClipRef made = background.load(name);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->samples, atOnce.load(name)->samples);
        EXPECT_EQ(made->loopable, atOnce.load(name)->loopable);
        EXPECT_EQ(background.load(name), made) << "kept after its first load";
    }
    background.loadAllInBackground();  // nothing left to make: no second worker
    background.unloadAll();
    EXPECT_FALSE(background.isLoaded("coin"));
    {
        ClipLibrary leaving(testing::audioContentFolder());
        leaving.loadAllInBackground();
    }
}

TEST(ClipLibrary, MissingClipWarnsOnceAndIsEmpty) {
    ClipLibrary library(testing::audioContentFolder());
    log::Capture capture;
    const ClipRef missing = library.load("no_such_sound");
    library.load("no_such_sound");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->empty());
    EXPECT_EQ(missing->name, "no_such_sound");
    EXPECT_EQ(capture.count("Audio clip not found: no_such_sound"), 1u);
}

}  // namespace
}  // namespace engine::audio
