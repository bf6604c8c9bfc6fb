#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "toolkit/Database.h"
#include "toolkit/Entity.h"
#include "toolkit/EntityModule.h"
#include "toolkit/NumberText.h"
#include "toolkit/PerItemCallbackTiming.h"
#include "toolkit/SavedTree.h"

// An entity's inventory: one amount per kind of thing, in two lists. The true contents carry
// every rule and the save; the displayed contents are what the interface shows and may lag while
// items fly to or from the entity, counting one item at a time and then snapping to the truth.
// Each kind may have a maximum, and the total of all kinds a limit (both apply only above 0).
// Every change of the true contents saves the inventory at once, as one JSON object of
// id -> amount under (owner's id, saveKey()).
template <class TDefinition, class TReference, class TQuantity>
class BaseScriptableTypeInventoryEntityModule : public EntityModule {
public:
    using QuantityPtr = std::shared_ptr<TQuantity>;
    using Callback = std::function<void()>;
    using QuantityCallback = std::function<void(const TQuantity&)>;

    double totalItems() const { return sum(contents); }
    double totalDisplayedItems() const { return sum(displayedContents); }
    double totalItemLimit() const { return totalItemsMax; }
    bool isFull() const { return totalItemsMax > 0.0 && totalItems() >= totalItemsMax; }
    bool isEmpty() const { return totalItems() == 0.0; }

    virtual TReference CreateReference(const std::string& id) { return TReference(id); }
    virtual QuantityPtr CreateQuantity(const TReference& kind, double amount) {
        return std::make_shared<TQuantity>(kind, amount);
    }
    virtual QuantityPtr CreateQuantity(const std::string& id, double amount) {
        return CreateQuantity(CreateReference(id), amount);
    }
    virtual QuantityPtr GetOrAddContent(const TReference& kind) { return getOrAdd(contents, kind); }
    virtual QuantityPtr GetOrAddDisplayedContent(const TReference& kind) {
        return getOrAdd(displayedContents, kind);
    }

    // How much _Add would add, after the total limit and the kind's maximum.
    virtual double VirtualAdd(const TReference& kind, double amount, bool allowOverflow) {
        const double total = totalItems();
        if (!allowOverflow && totalItemsMax > 0.0 && total + amount > totalItemsMax) {
            amount = std::max(totalItemsMax - total, 0.0);
        }
        if (amount == 0.0) return 0.0;
        QuantityPtr entry = GetOrAddContent(kind);
        if (allowOverflow) return amount;
        const double max = entry->maxAmount();
        if (max > 0.0 && amount + entry->amount() > max) return std::max(max - entry->amount(), 0.0);
        return amount;
    }
    // How much can be taken: all that is held when taking amount would go below 0.
    virtual double VirtualSubtract(const TReference& kind, double amount) {
        const double held = GetAmount(kind);
        return held - amount < 0.0 ? held : amount;
    }

    virtual void _AddDisplayed(const TReference& kind, double amount) {
        GetOrAddDisplayedContent(kind)->Add(amount, false, false);
        displayedChanged(onDisplayedItemAdded, kind, amount);
    }
    virtual void _RemoveDisplayed(const TReference& kind, double amount) {
        GetOrAddDisplayedContent(kind)->Subtract(amount, false, false);
        displayedChanged(onDisplayedItemRemoved, kind, amount);
    }
    virtual void _SetDisplayed(const TReference& kind, double amount) {
        GetOrAddDisplayedContent(kind)->Set(amount, true, false);
        displayedChanged(onDisplayedItemRemoved, kind, amount);
    }

    // Changes the true contents and saves; the callbacks fire even when nothing changed.
    virtual double _Add(const TReference& kind, double amount, bool allowOverflow) {
        double v = VirtualAdd(kind, amount, allowOverflow);
        v = std::min(GetOrAddContent(kind)->Add(v, allowOverflow, false), v);
        trueChanged(onItemAdded, kind, v);
        return v;
    }
    virtual double _Consume(const TReference& kind, double amount) {
        double v = VirtualSubtract(kind, amount);
        v = std::min(GetOrAddContent(kind)->Subtract(v, false, false), v);
        trueChanged(onItemRemoved, kind, v);
        return v;
    }

    virtual double GetAmount(const TReference& kind) const {
        const TQuantity* entry = find(contents, kind);
        return entry ? entry->amount() : 0.0;
    }
    virtual double GetDisplayedAmount(const TReference& kind) const {
        const TQuantity* entry = find(displayedContents, kind);
        return entry ? std::max(entry->amount(), 0.0) : 0.0;
    }
    virtual bool CanAfford(const TReference& kind, double amount) const { return amount <= GetAmount(kind); }
    virtual void SetLimit(const TReference& kind, double max, bool allowOverflow = false) {
        GetOrAddContent(kind)->SetMaxAmount(max, allowOverflow);
    }
    virtual double GetLimit(const TReference& kind, double = 0.0, bool = false) {
        return GetOrAddContent(kind)->GetMaxAmount();
    }
    // Amounts already held above the new limit stay.
    virtual void SetTotalLimit(double max) {
        totalItemsMax = max;
        call(onContentsChanged);
        call(onDisplayedContentsChanged);
        call(onTotalItemsLimitChanged);
    }

    // Moves up to amount (a double: an int literal would also match the bool of the form below)
    // of a kind to target, flying from this owner to the target's; only what
    // the target accepts leaves this inventory. Returns that amount.
    virtual double Transfer(BaseScriptableTypeInventoryEntityModule& target, const TReference& kind,
                            double amount, bool playHaptics = true, Callback callback = {},
                            std::optional<int> animationAmount = std::nullopt, bool allowOverflow = false) {
        if (!owner() || !target.owner()) return 0.0;
        amount = std::min(amount, GetAmount(kind));
        const double added =
            target.AddAmount(kind, amount, owner()->transferAnimationTransform(), playHaptics,
                             std::move(callback), animationAmount, allowOverflow);
        ConsumeAmount(kind, added, target.owner()->transferAnimationTransform(), false, {}, std::nullopt,
                      false);
        return added;
    }
    virtual double Transfer(BaseScriptableTypeInventoryEntityModule& target, const TReference& kind,
                            bool playHaptics = true, Callback callback = {},
                            std::optional<int> animationAmount = std::nullopt, bool allowOverflow = false) {
        return Transfer(target, kind, GetAmount(kind), playHaptics, std::move(callback), animationAmount,
                        allowOverflow);
    }

    // Adds at once and saves; the display counts up item by item as the flight lands, then snaps.
    virtual double AddAmount(const TReference& kind, double amount, engine::Transform& animateFromPosition,
                             bool playHaptics = true, Callback callback = {},
                             std::optional<int> animationAmount = std::nullopt, bool allowOverflow = false) {
        const double result = _Add(kind, amount, allowOverflow);
        if (!(result > 0.0) || !owner()) return result;
        animate(kind, animationAmount.value_or(0), result, animateFromPosition,
                owner()->transferAnimationTransform(), playHaptics, std::move(callback),
                PerItemCallbackTiming::ON_FINISH, true, true);
        return result;
    }
    virtual double AddAmount(const TReference& kind, double amount, bool allowOverflow = false) {
        const double added = _Add(kind, amount, allowOverflow);
        _AddDisplayed(kind, added);
        return added;
    }
    // Takes at once and saves; the display counts down item by item as the flight leaves.
    virtual double ConsumeAmount(const TReference& kind, double amount, engine::Transform& animateToPosition,
                                 bool playHaptics = true, Callback callback = {},
                                 std::optional<int> animationAmount = std::nullopt, bool render = true) {
        const double result = _Consume(kind, amount);
        if (!(result > 0.0) || !owner()) return result;
        animate(kind, animationAmount.value_or(0), result, owner()->transferAnimationTransform(),
                animateToPosition, playHaptics, std::move(callback), PerItemCallbackTiming::ON_BEGIN, render,
                false);
        return result;
    }
    virtual double ConsumeAmount(const TReference& kind, double amount) {
        const double taken = _Consume(kind, amount);
        _RemoveDisplayed(kind, taken);
        return taken;
    }
    // Consumes every listed amount with its own flight; callback runs once per entry.
    virtual void ConsumeAmount(const std::vector<QuantityPtr>& amounts, engine::Transform& animateToPosition,
                               bool playHaptics = true, Callback callback = {}) {
        for (const QuantityPtr& q : amounts) {
            if (q) ConsumeAmount(q->reference(), q->amount(), animateToPosition, playHaptics, callback);
        }
    }

    virtual void Clear(const std::vector<TReference>& kinds) {
        auto listed = [&kinds](const QuantityPtr& q) {
            return std::any_of(kinds.begin(), kinds.end(),
                               [&q](const TReference& k) { return k.type == q->id(); });
        };
        std::erase_if(contents, listed);
        std::erase_if(displayedContents, listed);
        call(onContentsChanged);
        Save();
    }
    virtual void Clear(const TReference& kind) { Clear(std::vector<TReference>{kind}); }
    virtual void Clear() {
        contents.clear();
        displayedContents.clear();
        call(onContentsChanged);
        Save();
    }

    virtual void DebugContents() const {
        engine::log::info("Inventory:");
        for (const QuantityPtr& q : contents)
            engine::log::info(q->id() + ": " + defaultNumberText(q->amount()));
    }

    // Starts the flying items of quantity's kind and count; must call perItemCallback once per item
    // at the given timing and callback once at the end.
    virtual void MakeTransferAnimation(const TQuantity& quantity, engine::Transform& fromPosition,
                                       engine::Transform& toPosition, bool playHaptics, Callback callback,
                                       Callback perItemCallback, PerItemCallbackTiming timing,
                                       bool render) = 0;

    virtual std::string saveKey() const { return "inventory"; }

    void Initialize(Entity& entity) override {
        EntityModule::Initialize(entity);
        Load();
    }
    JsonTree SerializeJSON() override {
        JsonTree data = JsonTree::object();
        for (const QuantityPtr& q : contents) data[q->id()] = q->amount();
        return data;
    }
    void DeserializeJSON(const JsonTree& data) override {
        if (!data.is_object()) return;
        contents.clear();
        displayedContents.clear();
        for (auto* list : {&contents, &displayedContents}) {
            for (auto it = data.begin(); it != data.end(); ++it) {
                if (it->is_number()) list->push_back(CreateQuantity(it.key(), it->template get<double>()));
            }
        }
    }
    void Save() override {
        if (!owner()) return;
        Database::WriteAsync<std::string>(owner()->id, saveKey(), SerializeJSON().dump(), {});
    }
    void Load() override {
        if (!owner()) return;
        if (std::optional<JsonTree> data = readSavedTree(owner()->id, saveKey())) DeserializeJSON(*data);
    }

    Callback onDisplayedContentsChanged;
    QuantityCallback onDisplayedItemAdded;
    QuantityCallback onDisplayedItemRemoved;
    Callback onContentsChanged;
    QuantityCallback onItemAdded;
    QuantityCallback onItemRemoved;
    Callback onTotalItemsLimitChanged;
    std::vector<QuantityPtr> contents;
    std::vector<QuantityPtr> displayedContents;

protected:
    double totalItemsMax = 0.0;

private:
    static double sum(const std::vector<QuantityPtr>& list) {
        double total = 0.0;
        for (const QuantityPtr& q : list) total += q->amount();
        return total;
    }
    static const TQuantity* find(const std::vector<QuantityPtr>& list, const TReference& kind) {
        for (const QuantityPtr& q : list) {
            if (q->id() == kind.type) return q.get();
        }
        return nullptr;
    }
    QuantityPtr getOrAdd(std::vector<QuantityPtr>& list, const TReference& kind) {
        for (const QuantityPtr& q : list) {
            if (q->id() == kind.type) return q;
        }
        list.push_back(CreateQuantity(kind, 0.0));
        return list.back();
    }
    static void call(const Callback& callback) {
        if (callback) callback();
    }
    void displayedChanged(const QuantityCallback& itemCallback, const TReference& kind, double amount) {
        call(onDisplayedContentsChanged);
        if (itemCallback) itemCallback(*CreateQuantity(kind, amount));
    }
    void trueChanged(const QuantityCallback& itemCallback, const TReference& kind, double amount) {
        if (itemCallback) itemCallback(*CreateQuantity(kind, amount));
        call(onContentsChanged);
        Save();
    }
    // The flight of an animated add or consume: the display moves one item per flying item, then
    // snaps to the true amount and the caller's callback runs.
    void animate(const TReference& kind, int animationAmount, double result, engine::Transform& from,
                 engine::Transform& to, bool playHaptics, Callback callback, PerItemCallbackTiming timing,
                 bool render, bool adding) {
        const double count = animationAmount > 0 ? animationAmount : result;
        QuantityPtr flying = CreateQuantity(kind, count);
        engine::Ref<EntityModule> self(this);
        auto perItem = [self, this, kind, adding] {
            if (!self) return;
            if (adding) {
                _AddDisplayed(kind, 1.0);
            } else {
                _RemoveDisplayed(kind, 1.0);
            }
        };
        auto atEnd = [self, this, kind, callback = std::move(callback)] {
            if (self) _SetDisplayed(kind, GetAmount(kind));
            if (callback) callback();
        };
        MakeTransferAnimation(*flying, from, to, playHaptics, atEnd, perItem, timing, render);
    }
};
