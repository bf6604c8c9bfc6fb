#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/core/detail/Pool.h"
#include "tests/support/TestWorld.h"

namespace {

// Slots of a pool never overlap, keep the heap's alignment (or a cache line's when asked) across
// many blocks, and a freed slot is the next one handed out.
TEST(Pool, SlotsAreDistinctAlignedAndReused) {
    struct Case {
        const char* name;
        size_t size;
        bool lineAligned;
        size_t alignment;
    };
    const Case cases[] = {
        {"smaller than a pointer", 3, false, 16},
        {"odd size", 40, false, 16},
        {"a cache line and a bit, line-aligned", 72, true, 64},
        {"the largest pooled", engine::detail::Pool::kMaxSlot, false, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::detail::Pool pool(c.size, c.lineAligned);
        std::vector<char*> slots;
        // Enough for several blocks whatever the size.
        for (int i = 0; i < 200; ++i) slots.push_back(static_cast<char*>(pool.allocate()));
        for (char* s : slots) EXPECT_EQ(reinterpret_cast<uintptr_t>(s) % c.alignment, 0u);
        std::vector<char*> sorted = slots;
        std::sort(sorted.begin(), sorted.end());
        for (size_t i = 1; i < sorted.size(); ++i)
            EXPECT_GE(static_cast<size_t>(sorted[i] - sorted[i - 1]), c.size);
        // Writing a whole slot leaves its neighbours alone.
        for (size_t i = 0; i < slots.size(); ++i)
            std::fill(slots[i], slots[i] + c.size, static_cast<char>(i));
        for (size_t i = 0; i < slots.size(); ++i)
            EXPECT_TRUE(
                std::all_of(slots[i], slots[i] + c.size, [&](char b) { return b == static_cast<char>(i); }));
        engine::detail::Pool::release(slots[57]);
        EXPECT_EQ(pool.allocate(), slots[57]);
        for (char* s : slots) engine::detail::Pool::release(s);
    }
}

class Marker : public engine::Component {
public:
    int value = 0;
};

// Objects and components come and go through their pools: a Ref to a destroyed one still reads
// as gone after its memory has been handed to newer ones, and the survivors keep their values.
TEST(Pool, DestroyedComponentsStayGoneWhenTheirMemoryIsReused) {
    engine::test::TestWorld tw;
    std::vector<engine::Ref<Marker>> refs;
    for (int i = 0; i < 300; ++i) {
        Marker& m = tw.create("m" + std::to_string(i)).add<Marker>();
        m.value = i;
        refs.emplace_back(m);
    }
    for (int i = 0; i < 300; i += 2) tw.world().destroy(refs[static_cast<size_t>(i)]->object());
    tw.step();
    for (int i = 0; i < 300; ++i) tw.create("new").add<Marker>().value = -1;
    tw.step();
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        const engine::Ref<Marker>& ref = refs[static_cast<size_t>(i)];
        if (i % 2 == 0) {
            EXPECT_FALSE(ref);
        } else {
            ASSERT_TRUE(ref);
            EXPECT_EQ(ref->value, i);
            EXPECT_EQ(ref->object().name(), "m" + std::to_string(i));
        }
    }
}

}  // namespace
