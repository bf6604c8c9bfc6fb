/*
 * Holds one amount for each currency listed in the scene's currency database and stores the
 * amounts when one changes. Initialize must run first: it creates the entries, hooks their
 * onChanged to CurrencyChanged, loads, and only then looks up the three shortcut pointers.
 */
#include "toolkit/EntityCurrencyInventory.h"

#include "toolkit/CurrencyFlight.h"

void EntityCurrencyInventory::Initialize(Entity& entity) {
    BaseScriptableTypeInventoryEntityModule::Initialize(entity);
    if (auto* database = BaseScriptableDatabase<Currency>::instance()) {
        for (const Currency& currency : database->list) {
            // A type already held is skipped, so a duplicate in the list or a second Initialize
            // adds no second entry.
            if (Get(currency.type)) continue;
            auto entry = std::make_shared<CurrencyQuantity>(CurrencyReference(currency.type), 0.0);
            entry->onChanged = [this] { CurrencyChanged(); };
            contents.push_back(entry);
        }
    }
    // Loading has to follow the loop, because DeserializeJSON fills only entries that already
    // exist.
    Load();
    // Each shortcut points at an entry owned by contents, and is null when the scene does not
    // define that currency.
    money = Get("money");
    gems = Get("gems");
    energy = Get("energy");
}

CurrencyQuantity* EntityCurrencyInventory::Get(const std::string& id) const {
    for (const auto& entry : contents) {
        if (entry->id() == id) return entry.get();
    }
    return nullptr;
}

void EntityCurrencyInventory::CurrencyChanged() {
    // Listeners run before the save, so they must not expect the new amount to be stored yet.
    if (onContentsChanged) onContentsChanged();
    Save();
}

void EntityCurrencyInventory::DeserializeJSON(const JsonTree& data) {
    if (!data.is_object()) return;
    for (auto it = data.begin(); it != data.end(); ++it) {
        CurrencyQuantity* entry = Get(it.key());
        // Values that are not numbers are skipped: with gems and money defined, {"gems": 5,
        // "money": "9"} sets gems to 5 and leaves money alone.
        if (entry && it->is_number()) entry->Set(it->get<double>(), true, false);
    }
}

double EntityCurrencyInventory::AddAmountWithFloatingText(const CurrencyReference& kind, double amount,
                                                          engine::Transform& animateFromPosition,
                                                          bool playHaptics, Callback callback,
                                                          std::optional<int> animationAmount,
                                                          bool allowOverflow) {
    return AddAmount(
        kind, amount, animateFromPosition, playHaptics,
        [callback = std::move(callback)] {
            // The wrapper itself is never empty, so AddAmount receives something callable even
            // when the caller passed no callback.
            if (callback) callback();
        },
        animationAmount, allowOverflow);
}

void EntityCurrencyInventory::MakeTransferAnimation(const CurrencyQuantity& quantity,
                                                    engine::Transform& fromPosition,
                                                    engine::Transform& toPosition, bool playHaptics,
                                                    Callback callback, Callback perItemCallback,
                                                    PerItemCallbackTiming timing, bool render) {
    CurrencyReference kind(quantity.id());
    startCurrencyFlight(kind, quantity.amount(), fromPosition, toPosition, playHaptics, std::move(callback),
                        std::move(perItemCallback), timing, render);
}
