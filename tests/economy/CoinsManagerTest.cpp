/*
 * Tests the coin wallet: how amounts are shortened to text, how gains and spending change the
 * balance, and how both balance and coin level are saved and restored. Most tests put values into
 * the preferences first and then call wallet(), whose step lets the component load them. After
 * that they call the wallet directly and compare its fields, its label and the preferences.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "economy/CoinsManager.h"
#include "economy/Registration.h"
#include "engine/Registration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Preferences.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace {

struct CoinsManagerTest : ::testing::Test {
    void SetUp() override {
        engine::registerEngineComponents(engine::ComponentRegistry::global());
        registerEconomyComponents(engine::ComponentRegistry::global());
    }

    // Makes a running wallet whose bonus costs 100 coins. The scene's values are set before the
    // step, because the component settles its balance during that first frame: a saved one
    // replaces sceneCoins, otherwise sceneCoins is saved. Anything a test wants loaded must
    // therefore be in the preferences before this call.
    CoinsManager& wallet(int sceneCoins = 0) {
        auto& made = tw.create("Wallet").add<CoinsManager>();
        made.coins = sceneCoins;
        made.coinsRequired = 100;
        made.coinsText = &tw.create("Label").add<engine::Text>();
        tw.step();
        return made;
    }

    engine::Preferences& saved() { return tw.world().preferences(); }

    // The test framework builds a new fixture for each test, so each one starts with a world of
    // its own.
    engine::test::TestWorld tw;
};

TEST_F(CoinsManagerTest, AmountsReadShortWithTheirMagnitude) {
    CoinsManager& coins = wallet();
    struct Case {
        double amount;
        const char* text;
    };
    // At most two decimals are kept, without trailing zeros. 1.125 and 1.375 are exact in binary,
    // and such ties go to the even digit: 1.12 and 1.38. The unit is chosen before rounding, so
    // 999999 becomes 999.999 and then 1000K, not 1M.
    const Case cases[] = {
        {0, "0$"},         {999, "999$"},   {250.5, "250.5$"},     {1000, "1K"},
        {1500, "1.5K"},    {1234, "1.23K"}, {1125, "1.12K"},       {1375, "1.38K"},
        {999999, "1000K"}, {1000000, "1M"}, {2147483647, "2.15B"}, {1e12, "1t"},
        {1e15, "1q"},      {1e18, "1Q"},    {1e21, "1s"},          {4.2e42, "4.2T"},
        {1e60, "1N"},
    };
    for (const Case& c : cases) EXPECT_EQ(coins.ChangeCurrency(c.amount), c.text) << c.amount;

    // An amount it cannot format gives back the last text.
    EXPECT_EQ(coins.ChangeCurrency(-5), "1N");
    EXPECT_EQ(coins.ChangeCurrency(std::nan("")), "1N");
    // The last text belongs to one component: a new one has formatted nothing yet and gives back
    // an empty text.
    CoinsManager& fresh = tw.create("Other").add<CoinsManager>();
    EXPECT_EQ(fresh.ChangeCurrency(-1), "");
}

TEST_F(CoinsManagerTest, TheFirstRunSavesTheStartingBalanceAndCoinLevelOne) {
    CoinsManager& coins = wallet(250);
    EXPECT_EQ(saved().getInt("Coin", -1), 250);
    EXPECT_EQ(saved().getInt("CoinLevel", -1), 1);
    EXPECT_EQ(coins.coinsText->text, "250$");
}

TEST_F(CoinsManagerTest, GainsFollowTheCoinLevelAndTheBalanceStaysBetweenZeroAndTheLargest) {
    saved().setInt("Coin", 100);
    saved().setInt("CoinLevel", 2);
    CoinsManager& coins = wallet();
    EXPECT_EQ(coins.coins, 100) << "a saved balance wins over the scene's";
    // The coin level multiplies the gain: at level 2, 10 coins count as 20, and 100 + 20 = 120.
    coins.IncreaseCoins(10);
    EXPECT_EQ(coins.coins, 120);
    coins.DecreaseCoins(500);
    EXPECT_EQ(coins.coins, 0);
    EXPECT_EQ(saved().getInt("Coin", -1), 0);

    // At level 2 the doubled gain alone exceeds 32 bits, so the multiplication must not wrap round
    // either.
    coins.IncreaseCoins(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(coins.coins, std::numeric_limits<int32_t>::max()) << "the sum saturates";
    coins.IncreaseCoins(1);
    EXPECT_EQ(coins.coins, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(coins.coinsText->text, "2.15B");
}

TEST_F(CoinsManagerTest, TheCoinLevelIsBoughtOneStepAtATimeUpToThree) {
    saved().setInt("Coin", 250);
    CoinsManager& coins = wallet();
    // Each step costs the 100 coins set in wallet(): 250 falls to 150, then to 50.
    coins.BuyBonus();
    EXPECT_EQ(coins.coinsLevel, 2);
    EXPECT_EQ(coins.coins, 150);
    coins.BuyBonus();
    EXPECT_EQ(coins.coinsLevel, 3);
    coins.BuyBonus();
    EXPECT_EQ(coins.coinsLevel, 3) << "never past 3";
    EXPECT_EQ(coins.coins, 50);
    // At level 3 the gain is tripled: 50 + 3 * 10 = 80.
    coins.IncreaseCoins(10);
    EXPECT_EQ(coins.coins, 80);
    EXPECT_EQ(saved().getInt("CoinLevel", -1), 3);

    // Back at level 1 the upper limit cannot be what stops the purchase, which leaves the price as
    // the reason.
    coins.coinsLevel = 1;
    coins.BuyBonus();
    EXPECT_EQ(coins.coinsLevel, 1) << "80 saved coins do not pay 100";
}

TEST_F(CoinsManagerTest, DamagedSavedValuesReadAsTheNearestSoundOnes) {
    struct Case {
        int coin;
        int level;
        int expectedCoins;
        int expectedLevel;
    };
    // Each row damages one value and keeps the other sound: a negative balance becomes 0, and a
    // level is pulled into 1..3, so 9 reads as 3 and -3 as 1.
    const Case cases[] = {{-40, 2, 0, 2}, {70, 0, 70, 1}, {70, 9, 70, 3}, {70, -3, 70, 1}};
    for (const Case& c : cases) {
        // A world for each row gives it its own preferences and log, so a warning from an earlier
        // row cannot satisfy the check below.
        engine::test::TestWorld world;
        world.world().preferences().setInt("Coin", c.coin);
        world.world().preferences().setInt("CoinLevel", c.level);
        auto& coins = world.create("Wallet").add<CoinsManager>();
        world.step();
        EXPECT_EQ(coins.coins, c.expectedCoins) << c.coin;
        EXPECT_EQ(coins.coinsLevel, c.expectedLevel) << c.level;
        // The corrected level must also be written back, not just held in the field.
        EXPECT_EQ(world.world().preferences().getInt("CoinLevel", 0), c.expectedLevel);
        EXPECT_TRUE(world.log().contains(engine::log::Level::Warning, "WARNING: the saved coin"));
    }
}

}  // namespace
