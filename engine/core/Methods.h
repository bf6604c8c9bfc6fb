#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class Component;
class Sequence;

// The argument a scene binding or an animation event passes to an operation.
using MethodArg = std::variant<std::monostate, int, float, bool, std::string>;

// One operation of a component type that scene data, animation events and delayed calls
// can name.
struct MethodEntry {
    std::string name;
    std::function<void(Component&, const MethodArg&)> call;
};

// The operations of one component type, by name.
class MethodTable {
public:
    void add(MethodEntry entry);
    const MethodEntry* find(std::string_view name) const;
    const std::vector<MethodEntry>& entries() const { return entries_; }

private:
    std::vector<MethodEntry> entries_;
};

// Declares the operations of component type T, in a static member
// `static void methods(engine::Methods<T> m) { m.add("TapToPlay", &UIManager::TapToPlay); }`.
// Operations may take no argument or one int, float, bool or string, or be sequences
// (calling one by name starts it on the component). A derived type without its own list
// inherits its base's; one with its own list calls `Base::methods(m)` to keep them.
template <class T>
class Methods {
public:
    explicit Methods(MethodTable& table) : table_(&table) {}

    template <class B>
    requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>) operator Methods<B>() const {
        return Methods<B>(*table_);
    }

    template <class B>
    requires std::is_base_of_v<B, T> Methods& add(std::string name, void (B::*fn)()) {
        table_->add({std::move(name), [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

    template <class B, class A>
    requires std::is_base_of_v<B, T> Methods& add(std::string name, void (B::*fn)(A)) {
        using Plain = std::remove_cvref_t<A>;
        table_->add({std::move(name), [fn](Component& c, const MethodArg& arg) {
                         (static_cast<T&>(c).*fn)(convertArg<Plain>(arg));
                     }});
        return *this;
    }

    template <class B>
    requires std::is_base_of_v<B, T> Methods& add(std::string name, Sequence (B::*fn)());

private:
    template <class A>
    static A convertArg(const MethodArg& arg) {
        if (const A* exact = std::get_if<A>(&arg)) return *exact;
        if constexpr (std::is_arithmetic_v<A>) {
            if (const int* i = std::get_if<int>(&arg)) return static_cast<A>(*i);
            if (const float* f = std::get_if<float>(&arg)) return static_cast<A>(*f);
            if (const bool* b = std::get_if<bool>(&arg)) return static_cast<A>(*b);
        }
        return A{};
    }

    MethodTable* table_;
};

}  // namespace engine
