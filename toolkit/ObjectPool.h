#pragma once

#include <functional>
#include <utility>
#include <vector>

// A pool of reusable items made by a factory: Get hands out a free item (making one when none is
// free), Release takes it back for the next Get. Items made in advance are ready before play.
template <class T>
class ObjectPool {
public:
    ObjectPool(std::function<T()> factory, int madeInAdvance = 0) : factory_(std::move(factory)) {
        for (int i = 0; i < madeInAdvance; ++i) free_.push_back(factory_());
    }

    T Get() {
        if (free_.empty()) return factory_();
        T item = std::move(free_.back());
        free_.pop_back();
        return item;
    }

    void Release(T item) { free_.push_back(std::move(item)); }

    // Items waiting for a Get.
    size_t countInactive() const { return free_.size(); }

private:
    std::function<T()> factory_;
    std::vector<T> free_;
};
