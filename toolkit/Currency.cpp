/*
 * Joins currency definitions to their text and to inventories. A Currency formats amounts through
 * CurrencyUtil with its own symbol and decimals; a CurrencyReference looks its definition up again
 * on each formatting call and returns empty text when there is none.
 */
#include "toolkit/Currency.h"

#include "toolkit/CurrencyUtil.h"
#include "toolkit/EntityCurrencyInventory.h"

void Currency::reflect(engine::Reflector& r) {
    BaseScriptableType::reflect(r);
    r.field("symbol", symbol);
    r.field("decimalPlaces", decimalPlaces);
    r.field("singularName", singularName);
    r.field("pluralName", pluralName);
    r.field("textColor", textColor);
    r.field("icon", icon);
    r.field("worldModel", worldModel);
    r.field("worldModelPosition", worldModelPosition);
    r.field("worldModelRotation", worldModelRotation);
    r.field("worldModelScale", worldModelScale);
}

std::string Currency::Format(double value) const {
    return CurrencyUtil::Format(value, decimalPlaces, symbol);
}

std::string Currency::example() const { return Format(123456) + " " + pluralName; }

CurrencyQuantity* CurrencyReference::OnEntity(EntityCurrencyInventory* inventory) const {
    return inventory == nullptr ? nullptr : inventory->Get(type);
}

std::string CurrencyReference::Format(double value) {
    const Currency* currency = data();
    return currency ? currency->Format(value) : "";
}

std::string CurrencyReference::FormatName(double value) {
    const Currency* currency = data();
    if (!currency) return "";
    // 0, 0.5 and negative amounts take the singular name too; 1.5 takes the plural.
    return value <= 1.0 ? currency->singularName : currency->pluralName;
}
