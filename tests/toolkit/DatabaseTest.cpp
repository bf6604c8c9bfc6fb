/*
 * Checks that values written through Database end up as text in the current world's preferences,
 * and that a read converts this text to whatever type is asked for. Plain values are stored as
 * bare text, records and trees as JSON. The tests build a TestWorld first, because stored() looks
 * up the preferences through World::current().
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Preferences.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"
#include "toolkit/Database.h"

namespace {

// The name given to r.field becomes the JSON key, so Sample{100} is stored as {"test":100}.
struct Sample {
    int32_t test = 0;
    void reflect(engine::Reflector& r) { r.field("test", test); }
};

// Bypasses Database to see the raw text, so it needs the full key, such as "atest.intValue". The
// "<absent>" fallback tells a missing entry from an empty one.
std::string stored(const std::string& key) {
    return engine::World::current().preferences().getString(key, "<absent>");
}

TEST(Database, PlainValuesAreStoredAsTextAndReadBackByTheTextAlone) {
    engine::test::TestWorld tw;
    Database::Write<std::string>("atest", "stringValue", "100");
    Database::Write<int>("atest", "intValue", 100);
    Database::Write<float>("atest", "floatValue", 100.0f);
    Database::Write<double>("atest", "doubleValue", 100.0);
    // Every writer is paired with every reader. 100.0f and 100.0 must be stored without a decimal
    // part, or the text comparison would fail.
    for (const char* key : {"stringValue", "intValue", "floatValue", "doubleValue"}) {
        EXPECT_EQ(stored(std::string("atest.") + key), "100") << key;
        EXPECT_EQ(Database::Read<std::string>("atest", key, ""), "100") << key;
        EXPECT_EQ(Database::Read<int>("atest", key, ""), 100) << key;
        EXPECT_EQ(Database::Read<float>("atest", key, ""), 100.0f) << key;
        EXPECT_EQ(Database::Read<double>("atest", key, ""), 100.0) << key;
    }
    Database::Write<bool>("atest", "flag", true);
    EXPECT_TRUE(Database::Read<bool>("atest", "flag", ""));
    // 0.1 has no exact binary form, so exact equality holds only if the text carries enough digits
    // to restore the same double.
    Database::Write<double>("atest", "fraction", 0.1);
    EXPECT_EQ(Database::Read<double>("atest", "fraction", ""), 0.1) << "doubles survive exactly";
}

TEST(Database, RecordsAndTreesRoundTripAsJson) {
    engine::test::TestWorld tw;
    Database::Write<Sample>("atest", "typeValue", Sample{100});
    EXPECT_EQ(Database::Read<Sample>("atest", "typeValue", "").test, 100);
    EXPECT_EQ(stored("atest.typeValue"), R"({"test":100})");
    Database::Write<JsonTree>("atest", "jsonValue", JsonTree{{"hello", "world"}});
    EXPECT_EQ(Database::Read<JsonTree>("atest", "jsonValue", "")["hello"], "world");
    EXPECT_EQ(Database::Read<nlohmann::json>("atest", "jsonValue", "")["hello"], "world");
}

TEST(Database, MissingKeysGiveEmptyValuesOrTheDefaultConvertedLikeStoredText) {
    engine::test::TestWorld tw;
    EXPECT_EQ(Database::Read<std::string>("atest", "missing value", ""), "");
    EXPECT_EQ(Database::Read<int>("atest", "missing value", ""), 0);
    EXPECT_EQ(Database::Read<float>("atest", "missing value", ""), 0.0f);
    EXPECT_EQ(Database::Read<double>("atest", "missing value", ""), 0.0);
    // An absent tree reads as null rather than raising a conversion error.
    EXPECT_TRUE(Database::Read<JsonTree>("atest", "missing value", "").is_null());
    // The default is given as text and goes through the same conversion: "42" becomes the int 42.
    EXPECT_EQ(Database::Read<int>("atest", "missing value", "42"), 42);
}

TEST(Database, AsyncFormsCallBackBeforeReturningWithSuccess) {
    engine::test::TestWorld tw;
    std::string message;
    Database::WriteAsync<int>("atest", "intValue", 7,
                              [&](bool ok, std::string m) { message = (ok ? "ok " : "no ") + m; });
    EXPECT_EQ(message, "ok success");
    int read = 0;
    // The result starts at 0 and a failure would set -1, so 7 can only come from a successful
    // callback that ran inside the call.
    Database::ReadAsync<int>(
        "atest", "intValue", [&](bool ok, int v) { read = ok ? v : -1; }, "");
    EXPECT_EQ(read, 7);
}

TEST(Database, TextThatDoesNotConvertIsAnErrorForTheCallerAndNothingIsSubstituted) {
    engine::test::TestWorld tw;
    Database::Write<std::string>("atest", "damaged", "1.5");
    Database::Write<std::string>("atest", "words", "lots");
    Database::Write<std::string>("atest", "brokenJson", "{\"a\": [1, 2");
    // 200 nested arrays are well-formed JSON, so the read below is refused for its depth, not its
    // syntax.
    Database::Write<std::string>("atest", "deepJson", std::string(200, '[') + std::string(200, ']'));
    EXPECT_THROW(Database::Read<int>("atest", "damaged", ""), DatabaseConversionError);
    // The text "1.5" that fails as an int reads well as a float: the error depends on the
    // requested type, not on the entry.
    EXPECT_EQ(Database::Read<float>("atest", "damaged", ""), 1.5f);
    EXPECT_THROW(Database::Read<double>("atest", "words", ""), DatabaseConversionError);
    EXPECT_THROW(Database::Read<bool>("atest", "words", ""), DatabaseConversionError);
    EXPECT_THROW(Database::Read<JsonTree>("atest", "brokenJson", ""), DatabaseConversionError);
    EXPECT_THROW(Database::Read<JsonTree>("atest", "deepJson", ""), DatabaseConversionError);
    EXPECT_THROW(Database::Read<Sample>("atest", "words", ""), DatabaseConversionError);
    bool called = false;
    EXPECT_THROW(Database::ReadAsync<int>(
                     "atest", "damaged", [&](bool, int) { called = true; }, ""),
                 DatabaseConversionError);
    EXPECT_FALSE(called) << "a failed read does not call back";
    try {
        // The throw is already checked above; this looks at the key the error carries, with group
        // and key joined by a dot.
        Database::Read<int>("atest", "damaged", "");
    } catch (const DatabaseConversionError& error) {
        EXPECT_EQ(error.key, "atest.damaged");
    }
}

TEST(Database, TheSelfCheckLogsWhatItReadBack) {
    engine::test::TestWorld tw;
    // The checks match literal log text, so rewording the self-check's messages means changing
    // them here too.
    Database::instance().Test();
    EXPECT_TRUE(tw.log().contains("intValue: string \"100\" int 100"));
    EXPECT_TRUE(tw.log().contains("jsonValue: hello world"));
    EXPECT_TRUE(tw.log().contains("WriteAsync: true success"));
}

}  // namespace
