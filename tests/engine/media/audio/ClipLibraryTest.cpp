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
