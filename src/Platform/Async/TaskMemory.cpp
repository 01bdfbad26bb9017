#include "Platform/Async/Task.h"

#include <cstddef>
#include <new>

namespace Platform {

namespace {

// The sanitizers must see every allocation and free, so they bypass the cache.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool UseBlockCache = false;
#else
constexpr bool UseBlockCache = true;
#endif

constexpr std::size_t BlockGranule = 16;
constexpr std::size_t BlockClasses = 32; // blocks up to 512 bytes
// A thread keeps at most this many free blocks of a size; the rest go back
// to the allocator.
constexpr std::size_t MaxCachedPerClass = 1U << 17;

struct FreeBlock {
    FreeBlock* next;
};

// Trivially destructible, so frees during thread exit (after the closer ran)
// still find it and bypass it.
struct BlockCache {
    FreeBlock* heads[BlockClasses];
    std::size_t counts[BlockClasses];
    bool closed;
};

thread_local BlockCache t_blocks{};

struct BlockCacheCloser {
    ~BlockCacheCloser() {
        t_blocks.closed = true;
        for (std::size_t index = 0; index < BlockClasses; ++index) {
            while (FreeBlock* block = t_blocks.heads[index]) {
                t_blocks.heads[index] = block->next;
                ::operator delete(block);
            }
            t_blocks.counts[index] = 0;
        }
    }
};

thread_local BlockCacheCloser t_blocksCloser;

} // namespace

namespace Detail {

void* AllocateTaskMemory(std::size_t size) {
    std::size_t index = (size + BlockGranule - 1) / BlockGranule - 1;
    if (!UseBlockCache || index >= BlockClasses) {
        return ::operator new(size);
    }
    if (FreeBlock* block = t_blocks.heads[index]) {
        t_blocks.heads[index] = block->next;
        --t_blocks.counts[index];
        return block;
    }
    return ::operator new((index + 1) * BlockGranule);
}

void FreeTaskMemory(void* block, std::size_t size) noexcept {
    std::size_t index = (size + BlockGranule - 1) / BlockGranule - 1;
    if (!UseBlockCache || index >= BlockClasses || t_blocks.closed ||
        t_blocks.counts[index] >= MaxCachedPerClass) {
        ::operator delete(block);
        return;
    }
    // Touching the closer makes this thread free its cache when it ends.
    (void)&t_blocksCloser;
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = t_blocks.heads[index];
    t_blocks.heads[index] = freed;
    ++t_blocks.counts[index];
}

} // namespace Detail

} // namespace Platform
