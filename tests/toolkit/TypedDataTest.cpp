/*
 * Checks typed ids that resolve to definitions held by a database component in the world. A
 * reference holds only an id and asks the database when its data is read, so the result depends on
 * which database exists at that moment. The static calls hand out the shared definition, the
 * member _CreateInstance a separate copy.
 */
#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"
#include "toolkit/BaseScriptableType.h"
#include "toolkit/BaseScriptableTypeDatabase.h"
#include "toolkit/BaseScriptableTypeReference.h"

namespace {

struct Coin : BaseScriptableType {
    int hooks = 0;
    std::string symbol;
    // Counts its runs, so a test can tell a repeated CreateInstance from a plain lookup.
    void OnInstanceInitialized() override { ++hooks; }
};
class CoinDatabase : public BaseScriptableTypeDatabase<Coin> {};
class CoinReference : public BaseScriptableTypeReference<Coin> {
public:
    using BaseScriptableTypeReference::BaseScriptableTypeReference;
    Coin* data() override { return lookUp(); }
};

Coin coin(std::string id, std::string symbol) {
    Coin c;
    c.type = std::move(id);
    c.symbol = std::move(symbol);
    return c;
}

struct Coins {
    engine::test::TestWorld tw;
    CoinDatabase& database = tw.create("Coins").add<CoinDatabase>();
    Coins() {
        // The order matters: \"money\" is defined twice and \"$\" must win over \"second\". The
        // \"NONE\" entry is what an empty id resolves to.
        database.list = {coin("money", "$"), coin("NONE", "-"), coin("money", "second"), coin("gems", "G")};
    }
};

TEST(TypedData, ReferencesDefaultToNoneAndAnEmptyIdReadsAsNone) {
    Coins c;
    EXPECT_EQ(CoinReference().type, "NONE");
    EXPECT_EQ(CoinReference("money").type, "money");
    CoinReference empty("");
    ASSERT_NE(empty.data(), nullptr);
    EXPECT_EQ(empty.data()->symbol, "-");
    // Checked after data(), by which time the empty id has been replaced in the reference, not
    // just in the lookup.
    EXPECT_EQ(empty.type, "NONE") << "the reference itself is normalised";
}

TEST(TypedData, ReferencesCompareByIdOrdinally) {
    CoinReference a("money");
    CoinReference b("money");
    EXPECT_TRUE(a == b);
    // Equal references must hash alike, or a hashed container would miss them.
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_TRUE(a == "money");
    EXPECT_FALSE(a == "Money");
    EXPECT_FALSE(a == CoinReference("gems"));
    EXPECT_FALSE(a.Equals(static_cast<const TypeReference*>(nullptr)));
    // The casts tell a missing reference from a missing string. Two nulls are equal in either
    // form, but null against a real value is not.
    EXPECT_TRUE(sameReference(nullptr, static_cast<const TypeReference*>(nullptr)));
    EXPECT_TRUE(sameReference(nullptr, static_cast<const char*>(nullptr)));
    EXPECT_FALSE(sameReference(nullptr, "money")) << "a string never equals a missing reference";
    EXPECT_FALSE(sameReference(&a, static_cast<const char*>(nullptr)));
}

TEST(TypedData, LookupsTakeTheFirstDefinitionOfAnIdAndCopiesAreFresh) {
    Coins c;
    EXPECT_EQ(CoinDatabase::Get("money")->symbol, "$");
    EXPECT_EQ(CoinDatabase::Get("silver"), nullptr);
    Coin* shared = CoinDatabase::CreateInstance("gems");
    EXPECT_EQ(shared, CoinDatabase::Get("gems"));
    // Called only for its effect: the second run of the hook on the same shared coin takes hooks
    // from 1 to 2.
    CoinDatabase::CreateInstance("gems");
    EXPECT_EQ(shared->hooks, 2) << "the hook runs at every CreateInstance";
    // Each call returns a new object owned by the caller, different from the other copy and from
    // the shared definition.
    auto copy1 = c.database._CreateInstance("gems");
    auto copy2 = c.database._CreateInstance("gems");
    ASSERT_TRUE(copy1 && copy2);
    EXPECT_NE(copy1.get(), copy2.get());
    EXPECT_NE(copy1.get(), shared);
    EXPECT_EQ(c.database._CreateInstance("silver"), nullptr);
}

TEST(TypedData, WithoutADatabaseNothingResolves) {
    // A bare world instead of the Coins fixture, so there is no database to ask and the lookup
    // must give null.
    engine::test::TestWorld tw;
    EXPECT_EQ(CoinReference("money").data(), nullptr);
}

}  // namespace
