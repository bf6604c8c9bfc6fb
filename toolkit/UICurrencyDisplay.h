#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "toolkit/Currency.h"

class EntityCurrencyInventory;

// How a currency display follows its amount: at once, or counting toward a new value when it
// grows, shrinks, or both.
enum class NumberBehaviour { INSTANT = 0, COUNT_WHEN_ADDING = 1, COUNT_WHEN_SPENDING = 2, COUNT_BOTH = 3 };
std::span<const engine::EnumName> enumNames(NumberBehaviour);

// Shows one currency of one inventory on every text label among its children. Counting closes
// countSpeed x frame time of the remaining gap each frame (an exponential approach).
class UICurrencyDisplay : public engine::Component {
public:
    void reflect(engine::Reflector& r) override;

    virtual void RefreshInstant();
    virtual void Refresh();
    virtual void Setup();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void onUpdate() override;

    CurrencyReference currency;
    bool useLocalPlayer = true;  // scene setting; nothing reads it
    engine::Ref<EntityCurrencyInventory> owner;
    NumberBehaviour numberBehaviour = NumberBehaviour::INSTANT;
    float countSpeed = 5.0f;
    int32_t decimalPlaces = 2;  // scene setting; the text uses the currency's own decimals
    bool useSymbol = false;     // scene setting; the text always carries the symbol
    std::vector<engine::Ref<engine::Text>> text;
    double displayMoney = 0.0;
    double lastDisplayMoney = -1.0;
    CurrencyQuantity* localCurrency = nullptr;

private:
    // The quantity lives in the owner's list; it is read only while the owner holds it.
    CurrencyQuantity* liveCurrency() const;
    std::weak_ptr<CurrencyQuantity> live_;
    std::function<void()> previousListener_;
    bool subscribed_ = false;
};
