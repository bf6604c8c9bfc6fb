#pragma once

#include <cmath>
#include <functional>
#include <utility>

#include "toolkit/JsonTree.h"

// An amount of one kind of thing (a definition named by its reference). Every change rounds up to
// whole units; a maximum applies only when above 0; the amount never goes below 0 unless
// overflow is allowed.
template <class TReference, class TDefinition>
class BaseScriptableTypeQuantity {
public:
    explicit BaseScriptableTypeQuantity(TReference kind) : reference_(std::move(kind)) {}
    // The amount is kept exactly as given, without rounding.
    BaseScriptableTypeQuantity(TReference kind, double amount)
        : reference_(std::move(kind)), quantity(amount) {}
    virtual ~BaseScriptableTypeQuantity() = default;

    const TReference& reference() const { return reference_; }
    const std::string& id() const { return reference_.type; }
    // The definition this amount is of, or nullptr when there is none.
    TDefinition* data() { return reference_.data(); }

    virtual double amount() const { return quantity; }
    virtual double maxAmount() const { return maxQuantity; }
    virtual void OnChanged() {
        if (onChanged) onChanged();
    }

    // q as the limits would leave it: cut to the maximum, raised to 0.
    virtual double VirtualQuantityOverflow(bool allowOverflow, double q) const {
        if (allowOverflow) return q;
        if (maxQuantity > 0.0 && q > maxQuantity) q = maxQuantity;
        return q < 0.0 ? 0.0 : q;
    }
    // Applies the limits; returns the part cut off (negative when raised to 0).
    virtual double ManageOverflow(bool allowOverflow) {
        const double before = quantity;
        quantity = VirtualQuantityOverflow(allowOverflow, quantity);
        return before - quantity;
    }
    // How much adding would change the amount, without changing it.
    virtual double VirtualAdd(double addAmount, bool allowOverflow) const {
        return VirtualQuantityOverflow(allowOverflow, quantity + addAmount) - quantity;
    }
    // Adds amount rounded up; returns the size of the change actually made.
    virtual double Add(double amount, bool allowOverflow = false, bool surpressEvent = false) {
        const double step = std::ceil(amount);
        quantity += step;
        const double cut = ManageOverflow(allowOverflow);
        if (!surpressEvent) OnChanged();
        return std::abs(step - cut);
    }
    virtual double Add(const BaseScriptableTypeQuantity& other, bool allowOverflow = false,
                       bool surpressEvent = false) {
        if (other.id() != id()) return 0.0;
        return Add(other.amount(), allowOverflow, surpressEvent);
    }
    virtual double Subtract(double amount, bool allowOverflow = false, bool surpressEvent = false) {
        return Add(-amount, allowOverflow, surpressEvent);
    }
    virtual double Subtract(const BaseScriptableTypeQuantity& other, bool allowOverflow = false,
                            bool surpressEvent = false) {
        if (other.id() != id()) return 0.0;
        return Subtract(other.amount(), allowOverflow, surpressEvent);
    }
    virtual void Set(double amount, bool allowOverflow = false, bool surpressEvent = false) {
        quantity = std::ceil(amount);
        ManageOverflow(allowOverflow);
        if (!surpressEvent) OnChanged();
    }
    virtual bool CanAfford(double amount) const { return quantity >= std::ceil(amount); }
    // Sets the maximum (0 or less: none); returns the part of the amount cut off.
    virtual double SetMaxAmount(double amount, bool allowOverflow = false) {
        maxQuantity = amount;
        return ManageOverflow(allowOverflow);
    }
    virtual double GetMaxAmount() const { return maxQuantity; }

    // {"<id>": amount}
    virtual JsonTree SerializeJSON() const {
        JsonTree data = JsonTree::object();
        data[id()] = amount();
        return data;
    }
    virtual void DeserializeJSON(const JsonTree& data) {
        auto it = data.is_object() ? data.find(id()) : data.end();
        if (it != data.end() && it->is_number()) quantity = it->template get<double>();
    }

    std::function<void()> onChanged;

protected:
    TReference reference_;
    double quantity = 0.0;
    double maxQuantity = -1.0;
};
