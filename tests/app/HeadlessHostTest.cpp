#include <gtest/gtest.h>

#include "app/HeadlessHost.h"
#include "app/Options.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace app {
namespace {

TEST(HeadlessHost, ARunEndsWhenTheGameAsksToQuit) {
    engine::test::TestWorld tw;
    HeadlessHost host(tw.world());
    host.setBeforeFrame([](engine::World& world, int64_t frame) {
        // As if the player had confirmed quitting in the fifth frame.
        if (frame == 5) world.requestQuit();
    });
    Options options;
    options.headless = true;
    options.frames = 100;
    EXPECT_EQ(host.run(options), kExitOk);
    EXPECT_EQ(tw.world().clock().frameCount, 5);
}

}  // namespace
}  // namespace app
