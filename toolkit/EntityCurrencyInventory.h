#pragma once

#include <optional>
#include <string>

#include "toolkit/BaseScriptableTypeInventoryEntityModule.h"
#include "toolkit/Currency.h"

// An entity's money: one amount per currency the scene defines, saved under "currencies" at
// every change. Animated adds and spends fly the currency's model (see CurrencyFlight).
class EntityCurrencyInventory
    : public BaseScriptableTypeInventoryEntityModule<Currency, CurrencyReference, CurrencyQuantity> {
public:
    void Initialize(Entity& entity) override;

    // The entry of this currency id, or nullptr.
    CurrencyQuantity* Get(const std::string& id) const;
    // Every change of an amount: tells the listeners and saves.
    void CurrencyChanged();
    // Sets each saved currency the scene defines; others are ignored.
    void DeserializeJSON(const JsonTree& data) override;
    std::string saveKey() const override { return "currencies"; }

    double AddAmountWithFloatingText(const CurrencyReference& kind, double amount,
                                     engine::Transform& animateFromPosition, bool playHaptics = true,
                                     Callback callback = {},
                                     std::optional<int> animationAmount = std::nullopt,
                                     bool allowOverflow = false);

    void MakeTransferAnimation(const CurrencyQuantity& quantity, engine::Transform& fromPosition,
                               engine::Transform& toPosition, bool playHaptics, Callback callback,
                               Callback perItemCallback, PerItemCallbackTiming timing, bool render) override;

    CurrencyQuantity* money = nullptr;
    CurrencyQuantity* gems = nullptr;
    CurrencyQuantity* energy = nullptr;
};
