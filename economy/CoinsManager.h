#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"
#include "engine/ui/Text.h"

// The player's coin wallet. It keeps the balance (saved under "Coin" after every change),
// multiplies every gain by the coin level (1 to 3, saved under "CoinLevel"), and writes the
// balance as a short text with a magnitude suffix ("1.5K", "2.15B") on the coin labels.
// Sums saturate at the largest balance instead of overflowing; a saved balance below 0 or a
// saved coin level outside 1-3 reads as the nearest sound value, with one warning.
class CoinsManager : public engine::Component {
public:
    // The scene's wallet, published at its creation step.
    inline static CoinsManager* instance = nullptr;

    // The balance; its scene value is the balance of the very first run.
    int32_t coins = 0;
    // Price of one step of the coin level.
    int32_t coinsRequired = 0;
    // Preference keys of the balance and of the coin level.
    std::string coinsId = "Coin";
    std::string coinsLevelId = "CoinLevel";
    // Earning multiplier, 1 to 3.
    int32_t coinsLevel = 1;
    // The wallet's own balance label.
    engine::Ref<engine::Text> coinsText;
    // Coins one won level pays, before the reward's multiplier and the coin level.
    int32_t addCoinsCount = 0;
    // The last text ChangeCurrency produced; returned again for an amount it cannot format.
    std::string outputText;

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<CoinsManager> m);

    // Publishes instance.
    void onCreate() override;
    // Reads the saved balance (or saves the first-run one), shows it and loads the coin level.
    void onStart() override;
    void onDestroy() override;

    // Shows an amount on the wallet's label and on the screens' coin label.
    void LoadCoinsAmount(int amount);
    // The saved balance (not the field).
    int GetCoins();
    // Adds amountToIncrease times the coin level (and the difficulty's coin factor: HARD pays
    // half as much again, EASY a quarter less), saves and shows the balance.
    void IncreaseCoins(int amountToIncrease);
    // Takes coins away, never below 0; saves and shows the balance.
    void DecreaseCoins(int decreaseAmount);
    // Saves a balance without touching the field or the labels.
    void SaveLevelProgress(int coinsHere);
    // Empties the wallet (the labels are left as they are).
    void Reset();
    // Loads the coin level (1 on the first run, saved).
    void LoadCoinsLevel();
    void SaveCoinsLevel();
    // Raises the coin level by one step for coinsRequired coins, while below 3 and affordable.
    void BuyBonus();
    // The short text of an amount: "250$" below a thousand, else a suffix ("1.5K", "2.15B").
    std::string ChangeCurrency(double amount);

    // The magnitude thresholds of ChangeCurrency, largest first.
    static constexpr double Novendecillion = 1e60;
    static constexpr double octodecillion = 1e57;
    static constexpr double septendecillion = 1e54;
    static constexpr double sexdecillion = 1e51;
    static constexpr double quinquadecillion = 1e48;
    static constexpr double quattuordecillion = 1e45;
    static constexpr double tredecillion = 1e42;
    static constexpr double duodecillion = 1e39;
    static constexpr double undecillion = 1e36;
    static constexpr double decillion = 1e33;
    static constexpr double nonillion = 1e30;
    static constexpr double octillion = 1e27;
    static constexpr double septillion = 1e24;
    static constexpr double sextillion = 1e21;
    static constexpr uint64_t quintillion = 1000000000000000000ull;
    static constexpr uint64_t quadrillion = 1000000000000000ull;
    static constexpr uint64_t trillion = 1000000000000ull;
    static constexpr uint64_t billion = 1000000000ull;
    static constexpr uint32_t million = 1000000u;

    // The coin level's range.
    static constexpr int kMinCoinLevel = 1;
    static constexpr int kMaxCoinLevel = 3;

private:
    void save();

    inline static engine::StaticReset reset_{[] { instance = nullptr; }};
};
