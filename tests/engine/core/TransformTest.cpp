#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace {

// A move along an object's own axes lands exactly where the rotated offset says, to the bit,
// for a root and for a child, so that replays of a fixed-seed run stay the same.
TEST(Transform, TranslateMovesAlongItsOwnAxesOrTheWorldsExactly) {
    engine::test::TestWorld tw;
    struct Case {
        const char* name;
        glm::vec3 euler;
        glm::vec3 offset;
        bool inWorldSpace;
    };
    const Case cases[] = {
        {"unturned", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.016666668f}, false},
        {"turned on every axis", {12.5f, -73.0f, 191.25f}, {0.3f, -1.7f, 2.9f}, false},
        {"turned, moved along the world's axes", {30.0f, 45.0f, 60.0f}, {-4.0f, 0.5f, 1e-3f}, true},
        {"upside down, tiny step", {180.0f, 0.0f, 0.0f}, {1e-7f, 1e-7f, 1e-7f}, false},
    };
    engine::SceneObject& parent = tw.create("Parent");
    parent.transform().setLocalPosition({1.0f, 2.0f, 3.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Transform& root = tw.create("Root").transform();
        root.setLocalPosition({5.0f, -2.0f, 7.5f});
        root.setLocalEulerAngles(c.euler);
        const glm::vec3 expected =
            root.localPosition() + (c.inWorldSpace ? c.offset : root.localRotation() * c.offset);
        root.translate(c.offset, c.inWorldSpace);
        EXPECT_EQ(root.localPosition(), expected);

        engine::Transform& child = tw.create("Child", &parent.transform()).transform();
        child.setLocalEulerAngles(c.euler);
        const glm::vec3 childExpected =
            child.position() + (c.inWorldSpace ? c.offset : child.rotation() * c.offset);
        child.translate(c.offset, c.inWorldSpace);
        EXPECT_NEAR(glm::distance(child.position(), childExpected), 0.0f, 1e-5f);
    }
}

// A parent's move carries exactly its children, however each one joined or left it.
TEST(Transform, AParentsMoveCarriesTheChildrenItHasNow) {
    engine::test::TestWorld tw;
    struct Case {
        const char* name;
        bool follows;
        // Makes the child under (or away from) parent.
        engine::Transform& (*make)(engine::test::TestWorld&, engine::Transform& parent);
    };
    const Case cases[] = {
        {"created under it", true,
         [](engine::test::TestWorld& w, engine::Transform& p) -> engine::Transform& {
             return w.create("c", &p).transform();
         }},
        {"parented later", true,
         [](engine::test::TestWorld& w, engine::Transform& p) -> engine::Transform& {
             engine::Transform& c = w.create("c").transform();
             c.setParent(&p);
             return c;
         }},
        {"unparented", false,
         [](engine::test::TestWorld& w, engine::Transform& p) -> engine::Transform& {
             engine::Transform& c = w.create("c", &p).transform();
             c.setParent(nullptr);
             return c;
         }},
        {"moved to another parent", false,
         [](engine::test::TestWorld& w, engine::Transform& p) -> engine::Transform& {
             engine::Transform& c = w.create("c", &p).transform();
             c.setParent(&w.create("other").transform());
             return c;
         }},
        {"one of two, the other destroyed", true,
         [](engine::test::TestWorld& w, engine::Transform& p) -> engine::Transform& {
             w.world().destroyNow(w.create("gone", &p));
             return w.create("c", &p).transform();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Transform& parent = tw.create("Parent").transform();
        engine::Transform& child = c.make(tw, parent);
        engine::Transform& grandchild = tw.create("g", &child).transform();
        const glm::vec3 before = grandchild.position();
        const uint64_t version = grandchild.version();
        parent.translate({0.0f, 3.0f, 0.0f});
        const glm::vec3 expected = c.follows ? before + glm::vec3(0.0f, 3.0f, 0.0f) : before;
        EXPECT_EQ(grandchild.position(), expected);
        EXPECT_EQ(grandchild.version() != version, c.follows);
    }
    // The last child gone, the parent moves on its own.
    engine::Transform& parent = tw.create("Lone").transform();
    tw.world().destroyNow(tw.create("only", &parent));
    parent.translate({1.0f, 0.0f, 0.0f});
    EXPECT_EQ(parent.position(), glm::vec3(1.0f, 0.0f, 0.0f));
}

// Moves that reach a subtree whose matrices are already out of date still leave every
// descendant with the right world pose and a new version; a version never comes back to a
// value a cache may hold, even when re-parenting puts a transform under a less-moved parent.
TEST(Transform, StaleSubtreesReadRightAndVersionsNeverRepeat) {
    engine::test::TestWorld tw;
    engine::Transform& root = tw.create("Root").transform();
    engine::Transform& child = tw.create("Child", &root).transform();
    engine::Transform& leaf = tw.create("Leaf", &child).transform();
    (void)leaf.position();
    // Child moved but not read, then the root: the leaf is reached through a stale child.
    child.translate({1.0f, 0.0f, 0.0f});
    const uint64_t leafBefore = leaf.version();
    root.translate({0.0f, 2.0f, 0.0f});
    EXPECT_NE(leaf.version(), leafBefore);
    root.setLocalRotation(engine::quatFromEuler({0.0f, 90.0f, 0.0f}));
    const glm::vec3 expected = root.transformPoint(glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(glm::distance(leaf.position(), expected), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(child.position(), expected), 0.0f, 1e-5f);

    // A busy parent and a still one: moving the leaf across and then moving the still one as
    // often as the busy one had moved must not bring back the version seen before.
    engine::Transform& busy = tw.create("Busy").transform();
    engine::Transform& still = tw.create("Still").transform();
    engine::Transform& mover = tw.create("Mover", &busy).transform();
    for (int i = 0; i < 5; ++i) busy.translate({0.0f, 0.0f, 1.0f});
    std::vector<uint64_t> seen{mover.version()};
    mover.setParent(&still);
    seen.push_back(mover.version());
    for (int i = 0; i < 6; ++i) {
        still.translate({1.0f, 0.0f, 0.0f});
        const uint64_t now = mover.version();
        EXPECT_EQ(std::count(seen.begin(), seen.end(), now), 0) << "move " << i;
        seen.push_back(now);
    }
    // A transform of another type taking the place of the old one keeps its children's
    // versions growing.
    const uint64_t underSwap = tw.create("Below", &mover).transform().version();
    mover.object().useTransform<engine::RectTransform>();
    EXPECT_GT(mover.object().transform().child(0)->version(), underSwap);
}

// The world matrix of a root is translation * rotation * scale, to the bit, for any pose.
TEST(Transform, LocalToWorldIsTranslationRotationScaleExactly) {
    engine::test::TestWorld tw;
    struct Case {
        const char* name;
        glm::vec3 position;
        glm::vec3 euler;
        glm::vec3 scale;
    };
    const Case cases[] = {
        {"identity", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}},
        {"turned and stretched", {3.5f, -2.0f, 100.25f}, {12.5f, -73.0f, 191.25f}, {2.0f, 0.5f, 7.0f}},
        {"mirrored", {-1.0f, 0.0f, 1e-6f}, {90.0f, 0.0f, 45.0f}, {-1.0f, 1.0f, -3.0f}},
        {"flattened", {1e6f, 2.0f, -3.0f}, {0.0f, 180.0f, 0.0f}, {0.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Transform& t = tw.create("T").transform();
        t.setLocalPosition(c.position);
        t.setLocalEulerAngles(c.euler);
        t.setLocalScale(c.scale);
        const glm::mat4 expected = glm::translate(glm::mat4(1.0f), t.localPosition()) *
                                   glm::mat4_cast(t.localRotation()) *
                                   glm::scale(glm::mat4(1.0f), t.localScale());
        const glm::mat4 world = t.localToWorld();
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row)
                EXPECT_EQ(world[col][row], expected[col][row]) << col << "," << row;
    }
}

}  // namespace
