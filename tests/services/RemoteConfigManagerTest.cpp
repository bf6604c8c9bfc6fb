#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ServicesScene.h"
#include "engine/services/FileRemoteConfig.h"
#include "services/RemoteConfigManager.h"

namespace {

using services_test::ServicesScene;

// With no service installed, reads count as answered, so a caller that waits for found is not held
// up. The type of the default selects the kind of read: text, whole number, yes or no, or
// fraction.
TEST(RemoteConfigManager, WithoutAServiceEveryReadIsFoundWithItsDefault) {
    engine::test::TestWorld tw;
    EXPECT_TRUE(RemoteConfigManager::IsRemoteConfigReady());
    const auto text = RemoteConfigManager::GetRemoteParameter("REVIEW_MODE");
    EXPECT_TRUE(text.found);
    EXPECT_EQ(text.text, "");
    EXPECT_EQ(RemoteConfigManager::GetParameter("REVIEW_MODE", "none").value, "none");
    EXPECT_EQ(RemoteConfigManager::GetParameter("INTERSTITIAL_AD_TIME_INTERVAL", 20).value, 20);
    EXPECT_TRUE(RemoteConfigManager::GetParameter("video_active", true).value);
    EXPECT_FLOAT_EQ(RemoteConfigManager::GetParameter("ratio", 0.5f).value, 0.5f);
}

// found says that the service answered, not that the text could be used: "12abc" is found, yet its
// value is the default 3.
TEST(RemoteConfigManager, FoundAndParsedAreIndependent) {
    ServicesScene s;
    // The odd spellings are deliberate: " TRUE " needs its spaces trimmed and its case ignored,
    // and "1,250.5" needs its group comma dropped to give 1250.5.
    s.remote->values = {{"n", "12abc"}, {"b", " TRUE "}, {"f", "1,250.5"}, {"neg", "-7"}};
    const auto letters = RemoteConfigManager::GetParameter("n", 3);
    EXPECT_TRUE(letters.found);
    EXPECT_EQ(letters.value, 3) << "letters after the digits: the default";
    EXPECT_EQ(RemoteConfigManager::GetParameter("neg", 3).value, -7);
    EXPECT_TRUE(RemoteConfigManager::GetParameter("b", false).value);
    EXPECT_FLOAT_EQ(RemoteConfigManager::GetParameter("f", 0.0f).value, 1250.5f);

    // "neg" still holds "-7", but a service that does not answer must yield the default 3 and
    // found as false.
    s.remote->answers = false;
    const auto unanswered = RemoteConfigManager::GetParameter("neg", 3);
    EXPECT_FALSE(unanswered.found);
    EXPECT_EQ(unanswered.value, 3);
}

TEST(RemoteConfigManager, NumbersReadTheSameWhateverThePlayersNumberFormat) {
    ServicesScene s;
    s.remote->values = {{"f", "1,250.5"}, {"comma", "0,5"}};
    // A machine whose own format writes 1.250,5; the publisher's values still read "." "," style.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // Where the locale is not installed, setlocale returns null and changes nothing; the checks
    // still run, and the test is then marked as skipped.
    const bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    // A parser that followed the German format would take the comma as the decimal sign and stop
    // at the point, giving 1.25.
    EXPECT_FLOAT_EQ(RemoteConfigManager::GetParameter("f", 0.0f).value, 1250.5f);
    // Without its comma "0,5" becomes "05", which is 5. The default of 9 shows that the text was
    // really parsed.
    EXPECT_FLOAT_EQ(RemoteConfigManager::GetParameter("comma", 9.0f).value, 5.0f)
        << "\",\" separates groups, never decimals";
    // The locale belongs to the whole process, and GTEST_SKIP returns from the test, so it is
    // restored first.
    std::setlocale(LC_NUMERIC, before.c_str());
    if (!switched) GTEST_SKIP() << "no German number format on this machine; read in the default one";
}

// A negative interval would grant every interstitial (the counted seconds and requests are
// never below it); only such values are refused, 0 and the other edges keep their meaning.
TEST(RemoteConfigManager, ACountNoRuleGivesAMeaningToIsRefusedOnceAndEveryOtherValueKept) {
    struct Case {
        const char* key;
        const char* text;
        int defaultValue;
        int read;
        bool warned;
    };
    // The refusal depends on the key as well as the sign: the two interval counts reject
    // negatives, while the dependency key keeps its -3. The smallest and largest int check that
    // the limits survive parsing.
    const Case cases[] = {
        {"INTERSTITIAL_AD_TIME_INTERVAL", "-5", 20, 20, true},
        {"INTERSTITIAL_AD_TIME_INTERVAL", "-2147483648", 3600, 3600, true},
        {"INTERSTITIAL_AD_TIME_INTERVAL", "0", 20, 0, false},
        {"INTERSTITIAL_AD_TIME_INTERVAL", "2147483647", 20, 2147483647, false},
        {"INTERSTITIAL_AD_FREQUENCY_INTERVAL", "-1", 1, 1, true},
        {"INTERSTITIAL_AD_FREQUENCY_INTERVAL", "0", 2, 0, false},
        {"INTERSTITIAL_AD_INTERVAL_DEPENDENCY", "0", 1, 0, false},
        {"INTERSTITIAL_AD_INTERVAL_DEPENDENCY", "-3", 1, -3, false},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case starts with its own log, so the warning count covers this
        // case alone.
        ServicesScene s;
        s.remote->values = {{c.key, c.text}};
        const std::string what = std::string(c.key) + " = " + c.text;
        EXPECT_EQ(RemoteConfigManager::GetParameter(c.key, c.defaultValue).value, c.read) << what;
        // The second read must give the same value without adding a second warning.
        EXPECT_EQ(RemoteConfigManager::GetParameter(c.key, c.defaultValue).value, c.read) << what;
        EXPECT_EQ(s.tw.log().count(std::string("remote parameter ") + c.key), c.warned ? 1u : 0u)
            << what << ": one warning, however often it is read";
    }
}

TEST(RemoteConfigManager, TheFetchedSignalSetsReadyAndTellsTheListeners) {
    engine::test::TestWorld tw;
    int told = 0;
    RemoteConfigManager::onRemoteConfigFetched.add(std::function<void()>([&] { ++told; }));
    EXPECT_FALSE(RemoteConfigManager::isFirebaseRemoteConfigReady);
    RemoteConfigManager::RemoteConfigFetched();
    EXPECT_TRUE(RemoteConfigManager::isFirebaseRemoteConfigReady);
    EXPECT_EQ(told, 1);
    // Built while the first world still exists: constructing a world is enough to clear the static
    // flag.
    engine::test::TestWorld next;
    EXPECT_FALSE(RemoteConfigManager::isFirebaseRemoteConfigReady) << "a new run starts unfetched";
}

TEST(RemoteConfigManager, AFileAnswersItsKeysAndABadValueIsReportedOnceByFileAndKey) {
    engine::test::TestWorld tw;
    const std::filesystem::path file =
        std::filesystem::path(testing::TempDir()) / ("remote-" + std::to_string(::getpid()) + ".json");
    // The unnamed stream closes at the end of this statement, so the whole text is on disk before
    // FileRemoteConfig opens it.
    std::ofstream(file)
        << R"({"INTERSTITIAL_AD_TIME_INTERVAL": "soon", "video_active": false, "REVIEW_MODE": "1.2"})";
    engine::services::RemoteConfig::setCurrent(std::make_unique<engine::services::FileRemoteConfig>(file));

    EXPECT_EQ(RemoteConfigManager::GetParameter("REVIEW_MODE", "").value, "1.2");
    EXPECT_FALSE(RemoteConfigManager::GetParameter("video_active", true).value);
    const auto missing = RemoteConfigManager::GetRemoteParameter("BANNERS_ACTIVE");
    EXPECT_TRUE(missing.found) << "a key the file leaves out answers, so nothing waits for it";
    EXPECT_EQ(missing.text, "");
    // "soon" is no number, so each of the three reads falls back to 20, yet still counts as found.
    for (int read = 0; read < 3; ++read) {
        const auto bad = RemoteConfigManager::GetParameter("INTERSTITIAL_AD_TIME_INTERVAL", 20);
        EXPECT_TRUE(bad.found);
        EXPECT_EQ(bad.value, 20);
    }
    size_t warnings = 0;
    for (const engine::log::Line& line : tw.log().lines()) {
        // Every warning in the log must name both the file and the key, so an unrelated warning
        // fails the test too.
        if (line.level != engine::log::Level::Warning) continue;
        ++warnings;
        EXPECT_NE(line.text.find(file.string()), std::string::npos) << line.text;
        EXPECT_NE(line.text.find("/INTERSTITIAL_AD_TIME_INTERVAL"), std::string::npos) << line.text;
    }
    EXPECT_EQ(warnings, 1u);
    std::filesystem::remove(file);
}

}  // namespace
