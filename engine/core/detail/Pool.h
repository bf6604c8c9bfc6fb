#pragma once

#include <cstddef>

namespace engine::detail {

// Fixed-size slots carved from aligned blocks, one pool per kind of object: the transforms
// of a scene sit side by side, so do its movers, and a frame loop over them streams through
// memory instead of hopping between unrelated heap blocks. A slot never moves while it is in
// use (pointers and Refs stay valid); a freed slot is the next one handed out. Blocks are
// kept for the whole run and reused by later scenes. Pools are used from the game thread only,
// as the objects in them (and the counts of their Refs) are.
//
// With AddressSanitizer every allocation goes to the ordinary heap instead, so that a use
// after destruction is still caught.
class Pool {
public:
    // The largest object a pool holds; larger ones take the ordinary heap.
    static constexpr size_t kMaxSlot = 4096;

    // Slots are aligned like the heap's (16 bytes); lineAligned starts each on a cache line,
    // so that fields kept together in an object share as few lines as they can.
    explicit Pool(size_t size, bool lineAligned = false);
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // Room for one object of this pool's size.
    void* allocate();
    // Gives memory from any pool (found from its block) back to it.
    static void release(void* slot);

    // Whether objects of that size are pooled at all.
    static bool pools(size_t size);

private:
    struct FreeSlot {
        FreeSlot* next;
    };
    void addBlock();

    size_t stride_;
    size_t firstOffset_;
    FreeSlot* free_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
};

// The pool of one C++ type.
template <class T>
Pool& poolOf() {
    static_assert(alignof(T) <= alignof(std::max_align_t), "poolOf: over-aligned types take the heap");
    // Never destroyed: objects freed during static destruction still find their pool.
    // Objects start on cache lines where that costs at most an eighth more memory (a transform),
    // and are packed tightly otherwise (a small behaviour).
    static Pool* pool = new Pool(sizeof(T), (sizeof(T) + 63) / 64 * 64 - sizeof(T) <= sizeof(T) / 8);
    return *pool;
}

// The pool shared by objects of about that size (new of a type without its own pool).
Pool& poolForSize(size_t size);

// Memory for an object of size bytes from the pool given (or the heap when it is not pooled).
void* allocateIn(Pool& pool, size_t size);
// Memory for an object of size bytes from the shared pool of its size (or the heap).
void* allocateSized(size_t size);
// Gives back memory from allocateIn or allocateSized, by the size it was made with.
void deallocate(void* p, size_t size);

// The memory of a type with its own pool: `new T` takes a slot of T's pool.
#define SEAGUARD_POOLED(T)                                                        \
    static void* operator new(size_t size) {                                      \
        return ::engine::detail::allocateIn(::engine::detail::poolOf<T>(), size); \
    }                                                                             \
    static void* operator new(size_t, void* place) noexcept { return place; }     \
    static void operator delete(void* p, size_t size) { ::engine::detail::deallocate(p, size); }

}  // namespace engine::detail
