/*
 * Checks that world positions and rotations written through a kept parent inverse end in the same
 * local values as writes through the transform. One inverse object lives through a whole list of
 * changes to the hierarchy, so a value it failed to renew after a move, turn, scale or reparent
 * would show as a mismatch between the two siblings.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/core/Transform.h"
#include "engine/tween/detail/ParentInverse.h"
#include "tests/support/TestWorld.h"

namespace engine::tween::detail {
namespace {

template <class T>
bool sameBits(const T& a, const T& b) {
    // Comparing bytes is stricter than ==: -0 and +0 differ here, so even a small change in the
    // arithmetic can show.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Two children of the same parent take the same world writes, one through the kept inverses and
// one through the transform itself; after every change above them they must agree to the bit.
TEST(ParentInverse, WritesWhatTheTransformWouldAfterEveryChangeAbove) {
    test::TestWorld w;
    Transform& grand = w.create("grand").transform();
    Transform& parent = w.create("parent", &grand).transform();
    Transform& other = w.create("other").transform();
    Transform& kept = w.create("kept", &parent).transform();
    Transform& plain = w.create("plain", &parent).transform();
    grand.setPosition({1, 2, 3});
    parent.setLocalPosition({-4, 0.5f, 7});
    parent.setLocalEulerAngles({10, 20, 30});
    parent.setLocalScale({2, 0.5f, 1.5f});
    other.setPosition({9, -3, 1});
    other.setEulerAngles({0, 95, 0});

    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // Both siblings move together, since equal world targets give equal local values only under
    // the same parent.
    auto reparent = [&](Transform* to) {
        kept.setParent(to);
        plain.setParent(to);
    };
    // The changes pile up: each row starts from the hierarchy the rows before it left, so
    // reordering them changes what the later ones test.
    const Change changes[] = {
        {"first write", [] {}},
        {"nothing changed", [] {}},
        {"parent moved",
         [&] {
             parent.setLocalPosition({3, 3, 3});
         }},
        {"grandparent turned",
         [&] {
             grand.setEulerAngles({0, 0, 45});
         }},
        {"parent scaled",
         [&] {
             parent.setLocalScale({1, 3, 1});
         }},
        {"nothing changed again", [] {}},
        {"another parent", [&] { reparent(&other); }},
        {"other parent turned",
         [&] {
             other.setEulerAngles({5, 95, 0});
         }},
        {"a root", [&] { reparent(nullptr); }},
        {"back under the first", [&] { reparent(&parent); }},
    };
    ParentInverse inverse;
    float step = 0.0f;
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply();
        // The targets differ each round, such as position (2, -4, 0.5) in the second, so a skipped
        // write could not pass on the last round's values.
        step += 1.0f;
        const glm::vec3 position{step, -2.0f * step, 0.5f};
        const glm::quat rotation = quatFromEuler({7.0f * step, 3.0f, -11.0f * step});
        inverse.setPosition(kept, position);
        inverse.setRotation(kept, rotation);
        plain.setPosition(position);
        plain.setRotation(rotation);
        EXPECT_TRUE(sameBits(kept.localPosition(), plain.localPosition()));
        EXPECT_TRUE(sameBits(kept.localRotation(), plain.localRotation()));
    }
}

}  // namespace
}  // namespace engine::tween::detail
