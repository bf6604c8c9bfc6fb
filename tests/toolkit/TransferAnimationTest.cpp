/*
 * Follows items that fly from a chest to a counter, from the request to the last callback. Stage
 * supplies the world, the two ends and a log of callbacks; a test sends an amount, advances time,
 * then reads the log and the instanced batches drawn. Landing order, the cap on items, a moving
 * target and haptic limits are checked this way, and the mesh scale and sine helpers directly.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/media/Graphics.h"
#include "engine/media/Haptics.h"
#include "tests/support/TestWorld.h"
#include "toolkit/TransferAnimation.h"

namespace {

// The same string is the key under which the tests look up renderBatches.
const engine::MeshRef kCoin{{"builtin:cylinder"}};
const PositionRotationScale kPlacement({0, 0, 0}, {1, 0, 0, 0}, {1, 1, 1});

// The world must stay the first member, because the chest and the counter are initialised from it
// in declaration order.
struct Stage {
    engine::test::TestWorld tw;
    engine::SceneObject& chest = tw.create("Chest");
    engine::SceneObject& counter = tw.create("Counter");
    std::vector<std::string> order;
    Stage() {
        counter.transform().setPosition({10, 0, 0});
        tw.step();
    }
    // Both callbacks write to one list, so it shows how many calls came and in which order. They
    // capture this, so the Stage has to stay in place while items fly.
    void send(double amount, PerItemCallbackTiming timing = PerItemCallbackTiming::ON_FINISH) {
        TransferAnimation::CreateAnimation(
            kCoin, {TransferMaterial{}}, kPlacement, amount, chest.transform(), counter.transform(), false,
            [this] { order.push_back("last"); }, [this] { order.push_back("item"); }, timing);
    }
    // Adds up matrices rather than batches, since each item is one matrix and many items share a
    // batch.
    size_t drawn() {
        size_t n = 0;
        for (const auto& batch : engine::Graphics::instancedBatches()) n += batch.matrices.size();
        return n;
    }
};

TEST(TransferAnimation, ThirtyTwoItemsAtMostEachReportedOnceAndTheLastOnceAfterThem) {
    Stage s;
    s.send(1000);
    // Read before any step: the batch is filled by CreateAnimation itself, with 1000 already cut
    // to 32.
    ASSERT_EQ(s.tw.world().findFirst<TransferAnimation>()->renderBatches["builtin:cylinder"].size(), 32u);
    s.tw.advance(4.0);
    // 32 item calls and one final call make 33.
    ASSERT_EQ(s.order.size(), 33u);
    EXPECT_EQ(s.order.back(), "last");
    EXPECT_EQ(std::count(s.order.begin(), s.order.end(), "item"), 32);
    s.tw.step(2);
    EXPECT_EQ(s.drawn(), 0u);
    EXPECT_TRUE(TransferAnimation::instance().renderBatches["builtin:cylinder"].empty())
        << "landed items leave";
}

TEST(TransferAnimation, FractionalAmountsRoundUpAndNothingFliesForZero) {
    Stage s;
    s.send(2.5, PerItemCallbackTiming::ON_BEGIN);
    s.send(0);
    s.send(-3);
    // Two steps are about 0.033 s, less than the stagger of 0.05 s, so of the three items that 2.5
    // rounds up to only the first has begun.
    s.tw.step(2);
    EXPECT_EQ(s.order, (std::vector<std::string>{"item"})) << "starts are staggered by 1.5 / 30 s";
    s.tw.advance(3.0);
    // Exactly one \"last\" appears: the sends of 0 and -3 add neither items nor a final call.
    EXPECT_EQ(s.order, (std::vector<std::string>{"item", "item", "item", "last"}));
}

TEST(TransferAnimation, ItemsAreDrawnAsOneBatchAndLandOnAMovingTarget) {
    Stage s;
    s.send(5);
    s.tw.advance(0.4);
    EXPECT_EQ(engine::Graphics::instancedBatches().size(), 1u);
    EXPECT_EQ(s.drawn(), 5u);
    // Moved in mid-flight, so a path fixed at the start would end near the old place at x = 10.
    s.counter.transform().setPosition({0, 0, 20});
    glm::vec3 lastSeen(0.0f);
    // Six entries are five landings and the final call; the bound of 200 frames ends the loop if
    // they never come.
    for (int frame = 0; frame < 200 && s.order.size() < 6; ++frame) {
        s.tw.step();
        for (const auto& batch : engine::Graphics::instancedBatches()) {
            // Column 3 of the matrix is the translation. Empty batches are skipped, so the last
            // position before landing is kept, hence the tolerance of 0.5.
            if (!batch.matrices.empty()) lastSeen = glm::vec3(batch.matrices.back()[3]);
        }
    }
    EXPECT_EQ(s.order.back(), "last");
    EXPECT_NEAR(glm::distance(lastSeen, glm::vec3(0, 0, 20)), 0.0f, 0.5f) << "the flight follows the target";
}

TEST(TransferAnimation, LandingsTickAtMostOncePerTenthOfASecond) {
    Stage s;
    engine::haptics::setBackend(std::make_unique<engine::haptics::RecorderBackend>());
    // The final true turns on the landing haptics, which send() leaves off.
    TransferAnimation::CreateAnimation(kCoin, {TransferMaterial{}}, kPlacement, 32, s.chest.transform(),
                                       s.counter.transform(), true);
    s.tw.advance(4.0);
    const size_t ticks = engine::haptics::recorder()->played().size();
    // One tick per 0.1 s over 1.2 s gives about 12, far fewer than the 32 landings.
    EXPECT_GE(ticks, 10u);
    EXPECT_LE(ticks, 14u) << "32 landings over 1.2 s";
    engine::haptics::setBackend(nullptr);
}

TEST(TransferAnimation, MeshScaleAndFastSine) {
    EXPECT_NEAR(TransferAnimation::FindMeshScale(engine::MeshRef{{"builtin:box"}}, 0.5f).x, 0.5f, 1e-6);
    // The scale is the wanted size over the mesh's own: 0.5 / 2 = 0.25 here, against 0.5 / 1 for
    // the box.
    EXPECT_NEAR(TransferAnimation::FindMeshScale(engine::MeshRef{{"builtin:cylinder"}}, 0.5f).y, 0.25f, 1e-6)
        << "a cylinder is 2 tall";
    EXPECT_NEAR(TransferAnimation::FastSin(std::numbers::pi_v<float> / 2), 1.0f, 1e-5);
    EXPECT_EQ(TransferAnimation::FastSin(0.0f), 0.0f);
    EXPECT_NEAR(TransferAnimation::FastSin(std::numbers::pi_v<float>), 0.0f, 1e-5);
    // Stays just inside one full turn either way, so negative angles are covered too; 2e-3 is the
    // error allowed to the approximation.
    for (float x = -6.0f; x <= 6.0f; x += 0.1f)
        EXPECT_NEAR(TransferAnimation::FastSin(x), std::sin(x), 2e-3) << x;
}

}  // namespace
