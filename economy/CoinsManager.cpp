/*
 * Keeps the wallet's balance in a field that is changed first and then written to the preferences
 * and to the labels. Gains and costs are summed in 64 bits, clamped by saturated, saved by save
 * and shown by LoadCoinsAmount, which gets its text from ChangeCurrency. onStart must run before a
 * gain or a cost, because it replaces the scene's starting values with the saved balance and coin
 * level. GetCoins reads the preferences instead of the field.
 */
#include "economy/CoinsManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "flow/UIManager.h"
#include "settings/PlayerSettings.h"

namespace {

// Held as 64 bits so that sums are compared with 2,147,483,647 before they are narrowed to the
// 32-bit balance.
constexpr int64_t kMaxBalance = std::numeric_limits<int32_t>::max();

// A balance that a sum or a product of whole coins would carry past the largest one stops there.
int32_t saturated(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, 0, kMaxBalance)); }

// Two decimals, halves to the even neighbour.
double roundToCents(double value) { return std::nearbyint(value * 100.0) / 100.0; }

// The shortest plain decimal of a rounded amount: no group separators, no trailing zeros, and
// always "." as the decimal point, whatever the machine's language.
std::string plainDecimal(double value) {
    char text[64];
    // Fifteen significant digits hide the binary error of a double: 2.15 prints as "2.15", not as
    // 2.1499999999999999.
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

struct Magnitude {
    double threshold;
    const char* suffix;
};

// Must stay in descending order, because ChangeCurrency takes the first band that the amount
// reaches. Suffixes differ by case: "Q" is 1e18 and "q" is 1e15.
constexpr Magnitude kMagnitudes[] = {
    {CoinsManager::Novendecillion, "N"},
    {CoinsManager::octodecillion, "O"},
    {CoinsManager::septendecillion, "St"},
    {CoinsManager::sexdecillion, "Sd"},
    {CoinsManager::quinquadecillion, "Qd"},
    {CoinsManager::quattuordecillion, "Qt"},
    {CoinsManager::tredecillion, "T"},
    {CoinsManager::duodecillion, "D"},
    {CoinsManager::undecillion, "U"},
    {CoinsManager::decillion, "d"},
    {CoinsManager::nonillion, "n"},
    {CoinsManager::octillion, "o"},
    {CoinsManager::septillion, "S"},
    {CoinsManager::sextillion, "s"},
    {static_cast<double>(CoinsManager::quintillion), "Q"},
    {static_cast<double>(CoinsManager::quadrillion), "q"},
    {static_cast<double>(CoinsManager::trillion), "t"},
    {static_cast<double>(CoinsManager::billion), "B"},
    {static_cast<double>(CoinsManager::million), "M"},
    {1000.0, "K"},
};

}  // namespace

// coinsLevel is not listed here; it comes from the preferences through LoadCoinsLevel.
void CoinsManager::reflect(engine::Reflector& r) {
    r.field("coins", coins);
    r.field("coinsRequired", coinsRequired);
    r.field("coinsId", coinsId);
    r.field("coinsLevelId", coinsLevelId);
    r.field("coinsText", coinsText);
    r.field("addCoinsCount", addCoinsCount);
}

void CoinsManager::methods(engine::Methods<CoinsManager> m) {
    m.add("IncreaseCoins", &CoinsManager::IncreaseCoins);
    m.add("DecreaseCoins", &CoinsManager::DecreaseCoins);
    m.add("SaveLevelProgress", &CoinsManager::SaveLevelProgress);
    m.add("Reset", &CoinsManager::Reset);
    m.add("LoadCoinsLevel", &CoinsManager::LoadCoinsLevel);
    m.add("SaveCoinsLevel", &CoinsManager::SaveCoinsLevel);
    m.add("BuyBonus", &CoinsManager::BuyBonus);
}

void CoinsManager::onCreate() { instance = this; }

void CoinsManager::onDestroy() {
    // A wallet created later has already taken over instance, so an older one must not clear it.
    if (instance == this) instance = nullptr;
}

void CoinsManager::onStart() {
    engine::Preferences& preferences = world().preferences();
    // The key's presence, not its value, marks a first run: a player who has spent everything
    // keeps 0 and does not get the scene's starting coins again.
    if (preferences.hasKey(coinsId)) {
        coins = preferences.getInt(coinsId, 0);
        if (coins < 0) {
            engine::log::warning("WARNING: the saved coin balance \"" + coinsId + "\" is " +
                                 std::to_string(coins) + "; the wallet starts from 0");
            coins = 0;
            save();
        }
    } else {
        coins = saturated(coins);
        save();
    }
    LoadCoinsAmount(coins);
    LoadCoinsLevel();
}

void CoinsManager::LoadCoinsAmount(int amount) {
    const std::string shown = ChangeCurrency(amount);
    if (coinsText) coinsText->text = shown;
    if (UIManager::instance != nullptr && UIManager::instance->UICoinsText)
        UIManager::instance->UICoinsText->text = shown;
}

int CoinsManager::GetCoins() { return world().preferences().getInt(coinsId, 0); }

void CoinsManager::IncreaseCoins(int amountToIncrease) {
    // The player's difficulty pays more for HARD and less for EASY, on every gain alike.
    const double gain = static_cast<double>(amountToIncrease) * coinsLevel *
                        static_cast<double>(FactorsOf(currentSettings().difficulty).coins);
    // llround takes halves away from zero: 10 coins at level 1 with a factor of 0.75 give 7.5, so
    // 8 are added.
    coins = saturated(static_cast<int64_t>(coins) + static_cast<int64_t>(std::llround(gain)));
    save();
    LoadCoinsAmount(coins);
}

void CoinsManager::DecreaseCoins(int decreaseAmount) {
    // Widened before the subtraction, so 30 coins less 50 gives -20, which is stored as 0.
    coins = saturated(static_cast<int64_t>(coins) - decreaseAmount);
    save();
    LoadCoinsAmount(coins);
}

// The field keeps its old value, and the next save writes that over coinsHere.
void CoinsManager::SaveLevelProgress(int coinsHere) { world().preferences().setInt(coinsId, coinsHere); }

void CoinsManager::Reset() {
    coins = 0;
    save();
}

void CoinsManager::LoadCoinsLevel() {
    engine::Preferences& preferences = world().preferences();
    if (!preferences.hasKey(coinsLevelId)) {
        coinsLevel = kMinCoinLevel;
        SaveCoinsLevel();
        return;
    }
    const int saved = preferences.getInt(coinsLevelId, kMinCoinLevel);
    coinsLevel = std::clamp(saved, kMinCoinLevel, kMaxCoinLevel);
    if (coinsLevel != saved) {
        engine::log::warning("WARNING: the saved coin level \"" + coinsLevelId + "\" is " +
                             std::to_string(saved) + ", outside 1-3; using " + std::to_string(coinsLevel));
        // Writing the clamped level back keeps the warning from returning at the next load: a
        // saved 7 becomes 3.
        SaveCoinsLevel();
    }
}

void CoinsManager::SaveCoinsLevel() { world().preferences().setInt(coinsLevelId, coinsLevel); }

void CoinsManager::BuyBonus() {
    // Affordability is tested before paying, since DecreaseCoins would stop at 0 and hide a
    // shortfall. Level 3 is the top, so nothing is charged there.
    if (GetCoins() < coinsRequired || coinsLevel > 2) return;
    DecreaseCoins(coinsRequired);
    coinsLevel += 1;
    SaveCoinsLevel();
    LoadCoinsLevel();
}

std::string CoinsManager::ChangeCurrency(double amount) {
    // A negative amount or a NaN matches no band: the last text stands.
    if (!(amount >= 0.0)) return outputText;
    // 2,150,000,000 skips the bands down to a trillion, then divides by a billion to give "2.15B";
    // exactly 1000 gives "1K".
    for (const Magnitude& band : kMagnitudes) {
        if (amount < band.threshold) continue;
        outputText = plainDecimal(roundToCents(amount / band.threshold)) + band.suffix;
        return outputText;
    }
    outputText = plainDecimal(roundToCents(amount)) + "$";
    return outputText;
}

void CoinsManager::save() { world().preferences().setInt(coinsId, coins); }
