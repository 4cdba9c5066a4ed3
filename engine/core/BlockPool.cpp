#include "engine/core/BlockPool.h"

#include <sys/mman.h>

#include <algorithm>
#include <cassert>
#include <new>

// Blocks freed into the pool and chunk space not yet handed out are poisoned for AddressSanitizer,
// so a use after free or a write past a block is still caught as it would be on the heap.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define AULA_POOL_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define AULA_POOL_ASAN 1
#endif
#ifdef AULA_POOL_ASAN
#include <sanitizer/asan_interface.h>
#define AULA_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define AULA_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define AULA_POISON(p, n) ((void)(p), (void)(n))
#define AULA_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace aula {

namespace {

// Every block is preceded by its pool's address (null for a block from the heap).
constexpr size_t kHeader = sizeof(BlockPool*);
// A heap block keeps the heap's alignment after its header.
constexpr size_t kHeapHeader = alignof(std::max_align_t);
constexpr size_t kFirstChunk = 64 * 1024;
// Chunks grow to this size, aligned to it, and are offered to the kernel as huge pages: a
// scene of 100,000 objects then spans a few dozen translation entries instead of thousands.
constexpr size_t kBigChunk = 2 * 1024 * 1024;

BlockPool*& HeaderOf(void* p) { return *reinterpret_cast<BlockPool**>(static_cast<char*>(p) - kHeader); }

char* AlignUp(char* p, size_t a) {
    auto v = reinterpret_cast<uintptr_t>(p);
    return reinterpret_cast<char*>((v + a - 1) / a * a);
}

}  // namespace

BlockPool::~BlockPool() {
    for (const Chunk& c : chunks_) {
        AULA_UNPOISON(c.base, c.size);  // the addresses may be handed out again for anything
        ::operator delete(c.base, std::align_val_t(c.size >= kBigChunk ? kBigChunk : kLine));
    }
}

BlockPool* BlockPool::MakeShared() {
    auto* pool = new BlockPool();
    pool->shared_ = true;
    return pool;
}

void BlockPool::Release() noexcept {
    released_ = true;
    if (shared_ && live_ == 0) delete this;
}

void* BlockPool::New(size_t size, BlockPool* pool, Kind kind) {
    if (pool && size <= kMaxBlock) return pool->Allocate(size, kind);
    char* base = static_cast<char*>(::operator new(size + kHeapHeader));
    void* p = base + kHeapHeader;
    HeaderOf(p) = nullptr;
    return p;
}

void BlockPool::Delete(void* p, size_t size, Kind kind) noexcept {
    if (!p) return;
    if (BlockPool* pool = HeaderOf(p)) return pool->Free(p, size, kind);
    ::operator delete(static_cast<char*>(p) - kHeapHeader);
}

void BlockPool::Abandon(void* p) noexcept {
    if (!p) return;
    if (BlockPool* pool = HeaderOf(p)) return pool->Forget();
    ::operator delete(static_cast<char*>(p) - kHeapHeader);
}

BlockPool* BlockPool::PoolOf(const void* p) { return HeaderOf(const_cast<void*>(p)); }

void* BlockPool::Allocate(size_t size, Kind kind) {
    const size_t cls = ClassOf(size);
    FreeBlock*& list = free_[kind.index * kClasses + cls];
    if (FreeBlock* b = list) {
        AULA_UNPOISON(reinterpret_cast<char*>(b) - kHeader, kHeader + size);
        list = b->next;
        ++live_;
        return b;
    }
    const size_t reserve = std::max<size_t>(cls * 16, sizeof(FreeBlock));
    for (;;) {
        char* p = cursor_ ? AlignUp(cursor_ + kHeader, kind.align) : nullptr;
        // Keep the hot bytes within one line: move the block up so that they start one.
        if (p && kind.hotEnd > kind.hotBegin) {
            auto first = reinterpret_cast<uintptr_t>(p + kind.hotBegin) / kLine;
            auto last = reinterpret_cast<uintptr_t>(p + kind.hotEnd - 1) / kLine;
            if (first != last) p = AlignUp(AlignUp(p + kind.hotBegin, kLine) - kind.hotBegin, kind.align);
        }
        if (!p || p + reserve > end_) {
            NewChunk(reserve + kLine + kHeader);
            continue;
        }
        cursor_ = p + reserve;
        AULA_UNPOISON(p - kHeader, kHeader + size);
        HeaderOf(p) = this;
        ++live_;
        return p;
    }
}

void BlockPool::Free(void* block, size_t size, Kind kind) noexcept {
    const size_t cls = ClassOf(size);
    FreeBlock*& list = free_[kind.index * kClasses + cls];
    auto* b = static_cast<FreeBlock*>(block);
    b->next = list;
    list = b;
    // Freed blocks stay poisoned while they wait to be given again (the header too: the next
    // owner writes it), so that a use after free is still caught under the address sanitizer.
    AULA_POISON(static_cast<char*>(block) - kHeader, kHeader + cls * 16);
    Forget();
}

void BlockPool::Forget() noexcept {
    --live_;
    if (shared_ && released_ && live_ == 0) delete this;
}

void BlockPool::NewChunk(size_t atLeast) {
    size_t size = chunks_.empty() ? kFirstChunk : std::min(chunks_.back().size * 2, kBigChunk);
    while (size < atLeast) size *= 2;
    const size_t align = size >= kBigChunk ? kBigChunk : kLine;
    char* base = static_cast<char*>(::operator new(size, std::align_val_t(align)));
#ifdef MADV_HUGEPAGE
    if (size >= kBigChunk) madvise(base, size, MADV_HUGEPAGE);
#endif
    AULA_POISON(base, size);
    chunks_.push_back({base, size});
    reserved_ += size;
    cursor_ = base;
    end_ = base + size;
}

}  // namespace aula
