/*
 * Keeps the text labels below an object in step with one currency amount of an inventory. onStart
 * finds the quantity and hands over to Setup, which either hooks the quantity's change listener
 * for instant display or leaves onUpdate to poll the amount and count toward it. Both ways set
 * displayMoney first and then call Refresh, which writes it to the labels gathered in onCreate.
 * onDestroy puts the earlier listener back.
 */
#include "toolkit/UICurrencyDisplay.h"

#include <algorithm>
#include <array>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "toolkit/EntityCurrencyInventory.h"

std::span<const engine::EnumName> enumNames(NumberBehaviour) {
    static constexpr std::array<engine::EnumName, 4> names = {
        {{"INSTANT", 0}, {"COUNT_WHEN_ADDING", 1}, {"COUNT_WHEN_SPENDING", 2}, {"COUNT_BOTH", 3}}};
    // The span does not own the names, so the array has to be static to outlive the call.
    return names;
}

void UICurrencyDisplay::reflect(engine::Reflector& r) {
    r.field("currency", currency);
    r.field("useLocalPlayer", useLocalPlayer);
    r.field("owner", owner);
    r.field("numberBehaviour", numberBehaviour);
    r.field("countSpeed", countSpeed);
    r.field("decimalPlaces", decimalPlaces);
    r.field("useSymbol", useSymbol);
}

void UICurrencyDisplay::onCreate() {
    text.clear();
    for (engine::Text* label : object().getAllInChildren<engine::Text>(true)) text.emplace_back(label);
}

void UICurrencyDisplay::onStart() {
    if (!owner) {
        engine::log::error("Currency display is missing 'owner'");
        return;
    }
    localCurrency = currency.OnEntity(owner.get());
    // Finds the shared entry behind the raw pointer, so that live_ can tell later whether the
    // quantity still exists.
    for (const auto& entry : owner->contents) {
        if (entry.get() == localCurrency) live_ = entry;
    }
    if (!localCurrency) {
        engine::log::error("Currency display: " + owner->object().name() + " holds no currency " +
                           currency.type + "; add it to the scene's CurrencyDatabase");
        return;
    }
    Setup();
}

void UICurrencyDisplay::onDestroy() {
    if (subscribed_) {
        if (CurrencyQuantity* quantity = liveCurrency()) quantity->onChanged = previousListener_;
    }
    subscribed_ = false;
}

// Null once the owner or the quantity is gone. The lock ends with the call, so callers use the
// pointer at once and do not keep it.
CurrencyQuantity* UICurrencyDisplay::liveCurrency() const { return owner ? live_.lock().get() : nullptr; }

void UICurrencyDisplay::Setup() {
    CurrencyQuantity* quantity = liveCurrency();
    if (!quantity) return;
    if (numberBehaviour == NumberBehaviour::INSTANT) {
        // Keeps the inventory's own saving listener and adds the display after it.
        previousListener_ = quantity->onChanged;
        engine::Ref<UICurrencyDisplay> self(this);
        quantity->onChanged = [previous = previousListener_, self] {
            if (previous) previous();
            if (self) self->RefreshInstant();
        };
        subscribed_ = true;
    }
    // Starts at the real amount, so a counting display does not run up from 0 at the start.
    displayMoney = quantity->amount();
    Refresh();
}

void UICurrencyDisplay::RefreshInstant() {
    if (CurrencyQuantity* quantity = liveCurrency()) displayMoney = quantity->amount();
    Refresh();
}

void UICurrencyDisplay::Refresh() {
    const std::string shown = currency.Format(displayMoney);
    for (const auto& label : text) {
        if (label) label->text = shown;
    }
}

void UICurrencyDisplay::onUpdate() {
    CurrencyQuantity* quantity = liveCurrency();
    if (!quantity || numberBehaviour == NumberBehaviour::INSTANT) return;
    const double amount = quantity->amount();
    // With countSpeed 5 and a 0.02 s frame the step is 0.1: a display at 100 with 200 to reach
    // goes to 110, then 119. On a frame long enough to push the step past 1, the min and max below
    // stop it at the amount.
    const double step = engine::time::deltaTime() * countSpeed;
    const bool countUp = numberBehaviour == NumberBehaviour::COUNT_WHEN_ADDING ||
                         numberBehaviour == NumberBehaviour::COUNT_BOTH;
    const bool countDown = numberBehaviour == NumberBehaviour::COUNT_WHEN_SPENDING ||
                           numberBehaviour == NumberBehaviour::COUNT_BOTH;
    if (displayMoney < amount) {
        displayMoney = countUp ? std::min(displayMoney + (amount - displayMoney) * step, amount) : amount;
    }
    if (displayMoney > amount) {
        displayMoney = countDown ? std::max(displayMoney - (displayMoney - amount) * step, amount) : amount;
    }
    if (displayMoney != lastDisplayMoney) {
        lastDisplayMoney = displayMoney;
        Refresh();
    }
}
