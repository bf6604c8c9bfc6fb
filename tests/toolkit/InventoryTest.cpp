/*
 * Tests quantities, with their rounding and limits, and the inventory built on them. The inventory
 * keeps two lists: contents holds the true amounts and displayedContents what is shown. An
 * animated change updates the first at once, while the second follows as items land. ItemInventory
 * records such flights instead of showing them, so a test decides when each item lands. Saves go
 * under "<id>.inventory" and are loaded when a holder with the same id is made.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Preferences.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"
#include "toolkit/BaseScriptableType.h"
#include "toolkit/BaseScriptableTypeInventoryEntityModule.h"
#include "toolkit/BaseScriptableTypeQuantity.h"
#include "toolkit/BaseScriptableTypeReference.h"
#include "toolkit/Entity.h"

namespace {

struct Item : BaseScriptableType {};
// No Item is created in these tests; a kind is known by its id alone.
struct ItemReference : BaseScriptableTypeReference<Item> {
    ItemReference() = default;
    explicit ItemReference(std::string id) : BaseScriptableTypeReference<Item>(std::move(id)) {}
    Item* data() override { return lookUp(); }
};
struct ItemQuantity : BaseScriptableTypeQuantity<ItemReference, Item> {
    using BaseScriptableTypeQuantity<ItemReference, Item>::BaseScriptableTypeQuantity;
};

// Flights the test lands by hand: each recorded flight keeps its per-item and end callbacks.
struct Flight {
    int items = 0;
    std::function<void()> perItem, atEnd;
    PerItemCallbackTiming timing{};
    bool render = true;
    // Meant for a flight of which nothing has landed yet, since it makes every per-item call
    // before the end call.
    void landAll() {
        for (int i = 0; i < items; ++i) perItem();
        atEnd();
    }
};

class ItemInventory : public BaseScriptableTypeInventoryEntityModule<Item, ItemReference, ItemQuantity> {
public:
    // Stands in for the real animation and calls nothing itself, so the display stays behind until
    // the test runs the callbacks.
    void MakeTransferAnimation(const ItemQuantity& quantity, engine::Transform&, engine::Transform&, bool,
                               Callback callback, Callback perItemCallback, PerItemCallbackTiming timing,
                               bool render) override {
        // A fractional amount still needs a whole item to fly, so 2.5 would count as 3. Note that
        // perItemCallback is stored before callback, the reverse of the parameter order.
        flights.push_back(
            {static_cast<int>(std::ceil(quantity.amount())), perItemCallback, callback, timing, render});
    }
    // Writes the field directly, without the notifications that SetTotalLimit sends.
    void raiseTotalMax(double max) { totalItemsMax = max; }
    std::vector<Flight> flights;
};

// Plain pointers to components that belong to the world's objects; they must not be used after the
// world is gone.
struct Holder {
    Entity* entity = nullptr;
    ItemInventory* inventory = nullptr;
};

struct InventoryWorld {
    engine::test::TestWorld tw;
    Holder make(const std::string& id) {
        engine::SceneObject& o = tw.create(id);
        Holder h;
        h.entity = &o.add<Entity>();
        // The id has to be set before InitializeModule, which already loads the saved inventory
        // under it.
        h.entity->id = id;
        h.inventory = h.entity->InitializeModule<ItemInventory>();
        return h;
    }
};

const ItemReference money("money");
const ItemReference gems("gems");

TEST(Quantity, RoundsUpMaximumsAndFloorsAtZero) {
    ItemQuantity q(money);
    // -1 means that no maximum is set.
    EXPECT_EQ(q.maxAmount(), -1.0);
    EXPECT_EQ(q.Add(2.5), 3.0);
    EXPECT_EQ(q.amount(), 3.0);
    // Taking 2.5 from 3 leaves 1, not 0.5, and the call returns the change really made, 2.
    EXPECT_EQ(q.Subtract(2.5), 2.0);
    EXPECT_EQ(q.amount(), 1.0);
    EXPECT_FALSE(q.CanAfford(2.5)) << "2.5 needs 3";

    struct Case {
        double start, max, add;
        bool overflow;
        double returned, left;
    };
    // The first two rows add 5 to 5 with a maximum of 8: only 3 fit, unless overflow is allowed,
    // which gives 10. Adding -7 stops at 0 and returns the 5 taken as a positive number. A maximum
    // of 0 limits nothing, just as -1 does.
    const Case cases[] = {{5, 8, 5, false, 3, 8},
                          {5, 8, 5, true, 5, 10},
                          {5, -1, -7, false, 5, 0},
                          {5, 0, 100, false, 100, 105}};
    for (const Case& c : cases) {
        ItemQuantity x(money, c.start);
        x.SetMaxAmount(c.max);
        EXPECT_EQ(x.Add(c.add, c.overflow), c.returned) << c.start << " + " << c.add;
        EXPECT_EQ(x.amount(), c.left) << c.start << " + " << c.add;
    }
    ItemQuantity other(gems, 4);
    EXPECT_EQ(q.Add(other), 0.0) << "another kind adds nothing";
}

TEST(Inventory, TotalLimitAddsOnlyWhatFitsAndUnknownKindsReadZero) {
    InventoryWorld w;
    Holder h = w.make("ship");
    ItemInventory& inv = *h.inventory;
    inv.raiseTotalMax(10);
    inv.AddAmount(money, 8);
    // 8 of the 10 places are taken by money, so only 2 of the 5 gems fit: the limit counts all
    // kinds together.
    EXPECT_EQ(inv._Add(gems, 5, false), 2.0);
    EXPECT_TRUE(inv.isFull());
    EXPECT_EQ(inv._Add(gems, 5, true), 5.0) << "overflow ignores the limit";
    EXPECT_EQ(inv.GetAmount(ItemReference("pearls")), 0.0);
    EXPECT_EQ(inv.contents.size(), 2u) << "reading creates no entry";
    // Unlike reading, setting a limit creates an entry for a kind that is not held.
    inv.SetLimit(ItemReference("pearls"), 3);
    EXPECT_EQ(inv.contents.size(), 3u);
    EXPECT_EQ(inv.ConsumeAmount(money, 100), 8.0) << "takes only what is held";
    EXPECT_EQ(inv.GetAmount(money), 0.0);
}

TEST(Inventory, SavesOneObjectInContentsOrderAndLoadsBothLists) {
    InventoryWorld w;
    {
        // Leaving this block drops only the pointers. The first chest object stays in the world,
        // and the second one gets its contents from the preferences.
        Holder h = w.make("chest");
        h.inventory->AddAmount(money, 150);
        h.inventory->AddAmount(gems, 3);
    }
    const JsonTree saved =
        JsonTree::parse(engine::World::current().preferences().getString("chest.inventory"));
    EXPECT_EQ(saved, (JsonTree{{"money", 150}, {"gems", 3}}));
    // Sorting by key would put "gems" first, so this shows that the order of adding is kept.
    EXPECT_EQ(saved.begin().key(), "money") << "in contents order";
    Holder again = w.make("chest");
    ASSERT_EQ(again.inventory->contents.size(), 2u);
    EXPECT_EQ(again.inventory->contents[0]->id(), "money");
    EXPECT_EQ(again.inventory->GetAmount(gems), 3.0);
    EXPECT_EQ(again.inventory->GetDisplayedAmount(money), 150.0);
    // The lists must hold separate quantity objects, or a change to the true amount would show at
    // once.
    EXPECT_NE(again.inventory->contents[0], again.inventory->displayedContents[0]);

    engine::World::current().preferences().setString("broken.inventory", "[[[");
    Holder broken = w.make("broken");
    EXPECT_TRUE(broken.inventory->isEmpty());
    EXPECT_TRUE(w.tw.log().contains(engine::log::Level::Warning, "broken.inventory"));
}

TEST(Inventory, AnAnimatedAddChangesTheTruthAtOnceAndTheDisplayItemByItem) {
    InventoryWorld w;
    Holder h = w.make("player");
    engine::SceneObject& chest = w.tw.create("chest");
    int done = 0;
    EXPECT_EQ(h.inventory->AddAmount(money, 5, chest.transform(), true, [&] { ++done; }), 5.0);
    EXPECT_EQ(h.inventory->GetAmount(money), 5.0);
    EXPECT_EQ(h.inventory->GetDisplayedAmount(money), 0.0);
    ASSERT_EQ(h.inventory->flights.size(), 1u);
    // This reference points into the flights vector and would dangle if another flight were
    // pushed. The plain add below starts none.
    Flight& f = h.inventory->flights[0];
    EXPECT_EQ(f.timing, PerItemCallbackTiming::ON_FINISH);
    f.perItem();
    f.perItem();
    EXPECT_EQ(h.inventory->GetDisplayedAmount(money), 2.0);
    h.inventory->AddAmount(money, 10);  // a plain add meanwhile
    f.perItem();
    f.perItem();
    f.perItem();
    f.atEnd();
    // The truth is 5 + 10 = 15, although the flight carried only 5 items; the end callback brings
    // the display level with it.
    EXPECT_EQ(h.inventory->GetDisplayedAmount(money), 15.0) << "the display snaps to the truth";
    EXPECT_EQ(done, 1);
    EXPECT_EQ(h.inventory->AddAmount(money, 0, chest.transform(), true, [&] { ++done; }), 0.0);
    EXPECT_EQ(h.inventory->flights.size(), 1u) << "nothing added, nothing flies";
}

TEST(Inventory, TransferMovesOnlyWhatTheSourceHoldsAndTheTargetAccepts) {
    InventoryWorld w;
    Holder source = w.make("source");
    Holder target = w.make("target");
    source.inventory->AddAmount(money, 4);
    target.inventory->SetLimit(money, 3);
    // Of the 10 requested the source holds 4 and the target accepts 3, so 3 move and 1 stays
    // behind.
    EXPECT_EQ(source.inventory->Transfer(*target.inventory, money, 10.0), 3.0);
    EXPECT_EQ(source.inventory->GetAmount(money), 1.0);
    EXPECT_EQ(target.inventory->GetAmount(money), 3.0);
    ASSERT_EQ(source.inventory->flights.size(), 1u);
    EXPECT_FALSE(source.inventory->flights[0].render) << "the source's leg only counts down";
    // ON_BEGIN lets the source's display drop as items leave, whereas a receiving inventory counts
    // them on arrival.
    EXPECT_EQ(source.inventory->flights[0].timing, PerItemCallbackTiming::ON_BEGIN);
    // Three per-item calls take the display from 4 down to 1.
    source.inventory->flights[0].landAll();
    EXPECT_EQ(source.inventory->GetDisplayedAmount(money), 1.0);
}

TEST(Inventory, CallbacksReportChangesAndDebugListsContents) {
    InventoryWorld w;
    Holder h = w.make("bag");
    std::vector<std::string> order;
    h.inventory->onItemAdded = [&](const ItemQuantity& q) {
        order.push_back("added " + std::to_string(int(q.amount())));
    };
    h.inventory->onContentsChanged = [&] { order.push_back("contents"); };
    h.inventory->onDisplayedContentsChanged = [&] { order.push_back("displayed"); };
    h.inventory->onTotalItemsLimitChanged = [&] { order.push_back("limit"); };
    h.inventory->AddAmount(gems, 2);
    h.inventory->SetTotalLimit(1);
    // The first three entries come from AddAmount and the rest from SetTotalLimit, which reports
    // both lists as changed before the limit itself.
    EXPECT_EQ(order, (std::vector<std::string>{"added 2", "contents", "displayed", "contents", "displayed",
                                               "limit"}));
    EXPECT_EQ(h.inventory->GetAmount(gems), 2.0) << "amounts above a new limit stay";
    h.inventory->Clear();
    // The log is emptied so that the single line counted below must come from DebugContents, which
    // prints just its heading for an empty inventory.
    w.tw.log().clear();
    h.inventory->DebugContents();
    ASSERT_EQ(w.tw.log().lines().size(), 1u);
    EXPECT_EQ(w.tw.log().lines()[0].text, "Inventory:");
}

}  // namespace
