#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "toolkit/BaseScriptableType.h"
#include "toolkit/BaseScriptableTypeDatabase.h"
#include "toolkit/BaseScriptableTypeQuantity.h"
#include "toolkit/BaseScriptableTypeReference.h"

class EntityCurrencyInventory;

// A currency: its id (`type`), how amounts are written, its colour for floating texts and the
// model its flying coins show.
class Currency : public BaseScriptableType {
public:
    void reflect(engine::Reflector& r) override;

    // The amount with the currency's symbol and decimals ("$123.46k").
    std::string Format(double value) const;
    // Format(123456) and the plural name: "$123.46k Dollars".
    std::string example() const;

    std::string symbol = "$";
    int32_t decimalPlaces = 2;
    std::string singularName = "Dollar";
    std::string pluralName = "Dollars";
    engine::Color textColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::string icon;
    engine::TemplateRef worldModel;
    glm::vec3 worldModelPosition{0.0f};
    glm::vec3 worldModelRotation{0.0f};  // degrees
    float worldModelScale = 1.0f;
};

// The scene's list of currencies.
class CurrencyDatabase : public BaseScriptableTypeDatabase<Currency> {};

class CurrencyQuantity;

// A currency by id; "NONE" when empty.
class CurrencyReference : public BaseScriptableTypeReference<Currency> {
public:
    CurrencyReference() = default;
    explicit CurrencyReference(std::string id) : BaseScriptableTypeReference<Currency>(std::move(id)) {}

    Currency* data() override { return lookUp(); }
    // The inventory's amount of this currency, or nullptr.
    CurrencyQuantity* OnEntity(EntityCurrencyInventory* inventory) const;
    // The amount as the currency writes it ("" when the currency is not defined).
    std::string Format(double value);
    // The singular name for amounts up to 1, the plural name above.
    std::string FormatName(double value);
};

class CurrencyQuantity : public BaseScriptableTypeQuantity<CurrencyReference, Currency> {
public:
    explicit CurrencyQuantity(CurrencyReference kind) : BaseScriptableTypeQuantity(std::move(kind)) {}
    CurrencyQuantity(CurrencyReference kind, double amount)
        : BaseScriptableTypeQuantity(std::move(kind), amount) {}
};
