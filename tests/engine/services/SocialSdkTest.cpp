/*
 * Checks that a second initialize() in one TestWorld logs nothing more, and that a world made
 * after the first has gone starts out uninitialised.
 */
#include <gtest/gtest.h>

#include "engine/services/SocialSdk.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::services::SocialSdk;

TEST(SocialSdk, InitialisesOncePerWorld) {
    {
        engine::test::TestWorld tw;
        SocialSdk::current().initialize();
        SocialSdk::current().initialize();
        EXPECT_TRUE(SocialSdk::current().isInitialized());
        EXPECT_EQ(tw.log().count("Social SDK initialised"), 1u);
    }
    engine::test::TestWorld next;
    EXPECT_FALSE(SocialSdk::current().isInitialized());
}

}  // namespace
