#pragma once

#include <cassert>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/core/detail/Pool.h"

namespace engine {

namespace detail {

// The shared "is it still there" cell of one scene object or component. Refs keep it
// alive after their target is gone so that they can tell, without ever dangling.
struct Anchor {
    SEAGUARD_POOLED(Anchor)
    void* target = nullptr;
    uint32_t refs = 1;

    void retain() { ++refs; }
    void release() {
        if (--refs == 0) delete this;
    }
};

// Reports a call through a Ref whose target is gone (a bug in the caller).
void reportDeadRef(const char* typeName);

}  // namespace detail

// A weak reference to a scene object, transform or component. It reads as false once
// the target has been destroyed and never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    Ref(T& target) { reset(&target); }
    Ref(const Ref& other) : anchor_(other.anchor_), ptr_(other.ptr_) {
        if (anchor_) anchor_->retain();
    }
    Ref(Ref&& other) noexcept : anchor_(other.anchor_), ptr_(other.ptr_) {
        other.anchor_ = nullptr;
        other.ptr_ = nullptr;
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { reset(other.get()); }
    ~Ref() {
        if (anchor_) anchor_->release();
    }

    Ref& operator=(const Ref& other) {
        if (this != &other) {
            if (other.anchor_) other.anchor_->retain();
            if (anchor_) anchor_->release();
            anchor_ = other.anchor_;
            ptr_ = other.ptr_;
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            if (anchor_) anchor_->release();
            anchor_ = other.anchor_;
            ptr_ = other.ptr_;
            other.anchor_ = nullptr;
            other.ptr_ = nullptr;
        }
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        reset(nullptr);
        return *this;
    }
    Ref& operator=(T* target) {
        reset(target);
        return *this;
    }

    // True while the target exists.
    explicit operator bool() const { return anchor_ != nullptr && anchor_->target != nullptr; }

    // The target, or nullptr once it has been destroyed.
    T* get() const { return *this ? ptr_ : nullptr; }

    T* operator->() const {
        if (!*this) detail::reportDeadRef(typeid(T).name());
        return get();
    }
    T& operator*() const { return *operator->(); }

    // Two refs are equal when they name the same live target (or are both none).
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    void reset(T* target) {
        detail::Anchor* next = target ? target->anchor() : nullptr;
        if (next) next->retain();
        if (anchor_) anchor_->release();
        anchor_ = next;
        ptr_ = target;
    }

private:
    detail::Anchor* anchor_ = nullptr;
    T* ptr_ = nullptr;
};

}  // namespace engine
