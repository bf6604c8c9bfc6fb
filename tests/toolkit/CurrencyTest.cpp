/*
 * Checks the currency toolkit from number formatting up to the on-screen counter. CurrencyWorld
 * defines two currencies, money and gems, and builds wallets against them. The inventory tests
 * follow an amount from saved preferences through changes and back into the save, and compare the
 * true amount with the displayed one during an animated add. The display tests bind a counter to a
 * wallet and watch its text. The currencies must be defined before a wallet is built.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Preferences.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"
#include "toolkit/Currency.h"
#include "toolkit/CurrencyUtil.h"
#include "toolkit/Entity.h"
#include "toolkit/EntityCurrencyInventory.h"
#include "toolkit/UICurrencyDisplay.h"

namespace {

TEST(CurrencyUtil, FormatTable) {
    struct Case {
        double value;
        double decimals;
        const char* symbol;
        const char* text;
    };
    // 123456 is divided by 1000 and rounded to 123.46. The suffix is chosen before rounding, so
    // 999999 stays in thousands as $1000k. Ties go to the even digit: 0.125 gives 0.12, and 2.5
    // without decimals gives 2. The negative value is not shortened, and its sign follows the
    // symbol.
    const Case cases[] = {{123456, 2, "$", "$123.46k"}, {999, 2, "$", "$999"},      {1000, 2, "$", "$1k"},
                          {1500, 2, "$", "$1.5k"},      {999999, 2, "$", "$1000k"}, {-1500, 2, "$", "$-1500"},
                          {1500, 2, "", "1.5k"},        {2.5e15, 0, "$", "$2Qd"},   {0.125, 2, "$", "$0.12"},
                          {1e60, 2, "", "1Nod"}};
    for (const Case& c : cases)
        EXPECT_EQ(CurrencyUtil::Format(c.value, c.decimals, c.symbol), c.text) << c.value;
    EXPECT_EQ(CurrencyUtil::GetSuffix(999), "");
    EXPECT_EQ(CurrencyUtil::GetSuffix(1e60), "Nod");
    EXPECT_EQ(CurrencyUtil::GetSuffixMultiplier("Qd"), 1e15);
    // Suffixes are case-sensitive, and an unknown one counts as a multiplier of 1.
    EXPECT_EQ(CurrencyUtil::GetSuffixMultiplier("qd"), 1.0);
    EXPECT_EQ(CurrencyUtil::FormatNumber(5, 2, "x", " pts"), "x5 pts");
    // Once a number is shortened, its own suffix takes the place of the trailing text.
    EXPECT_EQ(CurrencyUtil::FormatNumber(5000, 2, "x", " pts"), "x5k");
}

struct CurrencyWorld {
    engine::test::TestWorld tw;
    CurrencyDatabase* database = nullptr;
    CurrencyWorld() {
        database = &tw.create("Currencies").add<CurrencyDatabase>();
        // Only the type is set for money; the symbol, decimals and names are left at their
        // defaults, which the example text below relies on.
        Currency money;
        money.type = "money";
        Currency gems;
        gems.type = "gems";
        gems.symbol = "";
        gems.decimalPlaces = 0;
        gems.singularName = "Gem";
        gems.pluralName = "Gems";
        database->list = {money, gems};
    }
    EntityCurrencyInventory* wallet(const std::string& id) {
        engine::SceneObject& o = tw.create(id);
        auto& entity = o.add<Entity>();
        // The id is set before the module starts, because the inventory's save key is built from
        // it, as in "player.currencies".
        entity.id = id;
        return entity.InitializeModule<EntityCurrencyInventory>();
    }
};

TEST(Currency, NamesAndExampleFollowTheDefinition) {
    CurrencyWorld w;
    EXPECT_EQ(w.database->list[0].example(), "$123.46k Dollars");
    CurrencyReference gems("gems");
    EXPECT_EQ(gems.FormatName(1), "Gem");
    // Zero takes the singular name, like one.
    EXPECT_EQ(gems.FormatName(0), "Gem");
    EXPECT_EQ(gems.FormatName(2), "Gems");
    EXPECT_EQ(gems.Format(1500), "2k") << "no decimals: 1.5 rounds half to even";
}

TEST(EntityCurrencyInventory, LoadsDefinedCurrenciesOnlyAndSavesEveryChange) {
    CurrencyWorld w;
    // Stored before the wallet is created, since the inventory loads when its module is
    // initialised.
    engine::World::current().preferences().setString("player.currencies", R"({"money": 150, "energy": 20})");
    EntityCurrencyInventory* inv = w.wallet("player");
    ASSERT_NE(inv->money, nullptr);
    ASSERT_NE(inv->gems, nullptr);
    EXPECT_EQ(inv->energy, nullptr);
    EXPECT_EQ(inv->money->amount(), 150.0);
    EXPECT_EQ(inv->gems->amount(), 0.0);
    EXPECT_EQ(inv->contents.size(), 2u);
    inv->gems->Add(3);
    // Comparing parsed trees ignores the layout of the text. The undefined energy entry is gone
    // after the save.
    EXPECT_EQ(JsonTree::parse(engine::World::current().preferences().getString("player.currencies")),
              (JsonTree{{"money", 150}, {"gems", 3}}));
}

TEST(EntityCurrencyInventory, AnAnimatedAddFliesItemByItemThenSnapsAndCallsBack) {
    CurrencyWorld w;
    EntityCurrencyInventory* inv = w.wallet("player");
    engine::SceneObject& chest = w.tw.create("Chest");
    int done = 0;
    std::vector<double> shown;
    inv->onDisplayedItemAdded = [&](const CurrencyQuantity&) {
        // The displayed amount is read inside the hook, so the list keeps the value as it stood at
        // each arrival.
        shown.push_back(inv->GetDisplayedAmount(CurrencyReference("money")));
    };
    inv->AddAmountWithFloatingText(CurrencyReference("money"), 40, chest.transform(), false, [&] { ++done; });
    EXPECT_EQ(inv->money->amount(), 40.0) << "the truth changes at once";
    w.tw.advance(4.0);
    EXPECT_EQ(done, 1);
    // The 40 coins fly as 32 items, so the items alone need not add up to the total; the final
    // snap covers any difference.
    ASSERT_EQ(shown.size(), 32u) << "one displayed step per flying item";
    EXPECT_EQ(shown.front(), 1.0);
    EXPECT_EQ(inv->GetDisplayedAmount(CurrencyReference("money")), 40.0) << "then it snaps to the truth";
}

TEST(UICurrencyDisplay, CountsTowardTheAmountByAFixedShareOfTheGapEachFrame) {
    CurrencyWorld w;
    EntityCurrencyInventory* inv = w.wallet("player");
    engine::SceneObject& panel = w.tw.create("Counter");
    engine::SceneObject& label = w.tw.create("Label", &panel.transform());
    auto& text = label.add<engine::Text>();
    auto& display = panel.add<UICurrencyDisplay>();
    display.currency = CurrencyReference("money");
    display.owner = inv;
    display.numberBehaviour = NumberBehaviour::COUNT_BOTH;
    // The first frame connects the display to the wallet while it is empty, so the count starts
    // from 0.
    w.tw.step();
    EXPECT_EQ(text.text, "$0");
    inv->money->Add(120);
    w.tw.step(1, 1.0 / 60.0);
    EXPECT_NEAR(display.displayMoney, 10.0, 1e-6) << "one twelfth of the gap at 60 fps";
    // Each frame leaves eleven twelfths of the gap, so it shrinks without ever jumping; after 600
    // frames almost nothing remains of the 110 still to go.
    w.tw.step(600);
    EXPECT_NEAR(display.displayMoney, 120.0, 1e-3);
    EXPECT_EQ(text.text, "$120");
}

TEST(UICurrencyDisplay, InstantFollowsAtOnceAndAMissingOwnerIsReportedOnce) {
    CurrencyWorld w;
    EntityCurrencyInventory* inv = w.wallet("player");
    engine::SceneObject& panel = w.tw.create("Counter");
    auto& text = panel.add<engine::Text>();
    auto& display = panel.add<UICurrencyDisplay>();
    display.currency = CurrencyReference("gems");
    display.owner = inv;
    w.tw.step();
    inv->gems->Add(7);
    // No frame is run between the add and this check, so the text must change through the
    // inventory's notification, not in an update.
    EXPECT_EQ(text.text, "7");
    EXPECT_NE(engine::World::current().preferences().getString("player.currencies"), "")
        << "the inventory still saves beside the display";

    engine::SceneObject& orphan = w.tw.create("Orphan");
    orphan.add<UICurrencyDisplay>();
    // Three frames give a report that is repeated per frame the chance to show up more than once.
    w.tw.step(3);
    int reports = 0;
    // The comparison adds 1 for a matching line and 0 for any other.
    for (const auto& line : w.tw.log().lines()) reports += line.text == "Currency display is missing 'owner'";
    EXPECT_EQ(reports, 1);
}

}  // namespace
