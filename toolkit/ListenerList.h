#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

// An ordered list of listeners that all take Args. Invoking calls each listener in the order
// it was added; adding appends; removing takes out the last listener equal to the one given
// (same target object and same operation). A listener added or removed while the list is
// being invoked takes part from the next invocation on. A listener whose target component has
// been destroyed is skipped with a warning instead of being called.
//
//     GameController::onHome.add(this, &UIManager::Home);
//     GameController::onHome.remove(this, &UIManager::Home);
template <class... Args>
class ListenerList {
public:
    // Appends an operation of target; target must outlive the listener or be a component.
    template <class T>
    void add(T* target, void (T::*operation)(Args...)) {
        entries_.push_back(makeEntry(target, operation));
    }

    // Appends a plain function; removable by the same function.
    template <class F>
    requires std::is_same_v<F, void (*)(Args...)>
    void add(F function) { entries_.push_back(makeEntry(function)); }

    // Appends any callable; it has no identity to compare, so only clear() takes it out.
    void add(std::function<void(Args...)> callable) {
        Entry entry;
        entry.call = std::move(callable);
        entries_.push_back(std::move(entry));
    }

    // Takes out the last listener that is this operation of target; false when there is none.
    template <class T>
    bool remove(T* target, void (T::*operation)(Args...)) {
        return removeLast(static_cast<const void*>(target), typeid(operation), &operation);
    }

    // Takes out the last listener that is this plain function; false when there is none.
    bool remove(void (*function)(Args...)) { return removeLast(nullptr, typeid(function), &function); }

    // Calls every listener in the order added, with the listeners present when the call began.
    void invoke(Args... args) const {
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& entry : snapshot) {
            if (entry.watchesTarget && !entry.target) {
                engine::log::warning("WARNING: a listener of a destroyed object was skipped");
                continue;
            }
            entry.call(args...);
        }
    }

    // Calls every listener with the arguments; the same as invoke().
    void operator()(Args... args) const { invoke(args...); }

    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    // Takes out every listener.
    void clear() { entries_.clear(); }

private:
    struct Entry {
        std::function<void(Args...)> call;
        // Identity of a removable listener: the target object and the operation.
        const void* identity = nullptr;
        std::type_index operationType = typeid(void);
        std::shared_ptr<const void> operation;
        bool (*sameOperation)(const void*, const void*) = nullptr;
        // Set for component targets, so that a destroyed target is never called.
        bool watchesTarget = false;
        engine::Ref<engine::Component> target;
    };

    template <class Op>
    static void setIdentity(Entry& entry, const void* identity, Op operation) {
        entry.identity = identity;
        entry.operationType = typeid(Op);
        entry.operation = std::make_shared<const Op>(operation);
        entry.sameOperation = [](const void* a, const void* b) {
            return *static_cast<const Op*>(a) == *static_cast<const Op*>(b);
        };
    }

    template <class T>
    static Entry makeEntry(T* target, void (T::*operation)(Args...)) {
        Entry entry;
        entry.call = [target, operation](Args... args) { (target->*operation)(args...); };
        setIdentity(entry, static_cast<const void*>(target), operation);
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            entry.watchesTarget = true;
            entry.target = static_cast<engine::Component*>(target);
        }
        return entry;
    }

    static Entry makeEntry(void (*function)(Args...)) {
        Entry entry;
        entry.call = function;
        setIdentity(entry, nullptr, function);
        return entry;
    }

    bool removeLast(const void* identity, std::type_index operationType, const void* operation) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (!it->sameOperation || it->identity != identity || it->operationType != operationType)
                continue;
            if (!it->sameOperation(it->operation.get(), operation)) continue;
            entries_.erase(std::next(it).base());
            return true;
        }
        return false;
    }

    std::vector<Entry> entries_;
};
