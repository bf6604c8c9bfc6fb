#include "engine/core/detail/Pool.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define SEAGUARD_POOLS_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SEAGUARD_POOLS_OFF 1
#endif
#endif

namespace engine::detail {
namespace {

// Big enough that a block holds many transforms; aligned to its size so that any slot finds
// its block (and so its pool) by masking its address.
constexpr size_t kBlockSize = 64 * 1024;
constexpr size_t kBlocksPerChunk = 32;
constexpr size_t kChunkSize = kBlockSize * kBlocksPerChunk;
constexpr size_t kSizeStep = 16;

struct BlockHeader {
    Pool* pool;
};

// Hands out blocks from large aligned chunks, so that blocks of one pool made one after the
// other are usually next to each other too.
class BlockSource {
public:
    char* take() {
        std::lock_guard lock(mutex_);
        if (next_ == end_) {
            // A chunk on a 2 MB boundary can be one huge page: a frame over many objects then
            // walks memory without a page-table miss every few dozen objects.
            void* chunk = std::aligned_alloc(kChunkSize, kChunkSize);
            if (chunk == nullptr) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
            madvise(chunk, kChunkSize, MADV_HUGEPAGE);
#endif
            next_ = static_cast<char*>(chunk);
            end_ = next_ + kChunkSize;
        }
        char* block = next_;
        next_ += kBlockSize;
        return block;
    }

private:
    std::mutex mutex_;
    char* next_ = nullptr;
    char* end_ = nullptr;
};

BlockSource& blocks() {
    // Never destroyed: objects freed during static destruction still find their pool.
    static auto* source = new BlockSource();
    return *source;
}

size_t roundUp(size_t value, size_t to) { return (value + to - 1) / to * to; }

}  // namespace

bool Pool::pools(size_t size) {
#ifdef SEAGUARD_POOLS_OFF
    (void)size;
    return false;
#else
    return size <= kMaxSlot;
#endif
}

Pool::Pool(size_t size, bool lineAligned) {
    stride_ = roundUp(size < sizeof(FreeSlot) ? sizeof(FreeSlot) : size, lineAligned ? 64 : kSizeStep);
    // Slots start on a cache line, so that a slot of a line's size fills exactly one.
    firstOffset_ = roundUp(sizeof(BlockHeader), 64);
}

void Pool::addBlock() {
    char* block = blocks().take();
    new (block) BlockHeader{this};
    next_ = block + firstOffset_;
    end_ = block + firstOffset_ + (kBlockSize - firstOffset_) / stride_ * stride_;
}

void* Pool::allocate() {
    if (free_ != nullptr) {
        FreeSlot* slot = free_;
        free_ = slot->next;
        return slot;
    }
    if (next_ == end_) addBlock();
    void* slot = next_;
    next_ += stride_;
    return slot;
}

void Pool::release(void* slot) {
    auto address = reinterpret_cast<uintptr_t>(slot);
    auto* header = reinterpret_cast<BlockHeader*>(address & ~(uintptr_t{kBlockSize} - 1));
    Pool& pool = *header->pool;
    auto* freed = static_cast<FreeSlot*>(slot);
    freed->next = pool.free_;
    pool.free_ = freed;
}

Pool& poolForSize(size_t size) {
    static_assert(Pool::kMaxSlot % kSizeStep == 0);
    constexpr size_t kClasses = Pool::kMaxSlot / kSizeStep;
    // Never destroyed, as the block source.
    static auto* pools = [] {
        auto* made = new std::array<Pool*, kClasses>();
        for (size_t i = 0; i < kClasses; ++i) (*made)[i] = new Pool((i + 1) * kSizeStep);
        return made;
    }();
    assert(size > 0 && size <= Pool::kMaxSlot && "poolForSize: size outside the pooled range");
    return *(*pools)[(size - 1) / kSizeStep];
}

void* allocateIn(Pool& pool, size_t size) {
    if (!Pool::pools(size)) return ::operator new(size);
    return pool.allocate();
}

void* allocateSized(size_t size) {
    if (!Pool::pools(size)) return ::operator new(size);
    return poolForSize(size).allocate();
}

void deallocate(void* p, size_t size) {
    if (p == nullptr) return;
    if (!Pool::pools(size)) {
        ::operator delete(p);
        return;
    }
    Pool::release(p);
}

}  // namespace engine::detail
